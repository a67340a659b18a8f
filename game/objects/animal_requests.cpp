// CAnimal: choosing, starting, waiting for, serving and losing requests,
// and the animal's day (the whole Update).
#include <cstdio>
#include <initializer_list>

#include "engine/gr/load_sprite.h"
#include "engine/snd/snd.h"
#include "engine/ui/uiwnd.h"
#include "engine/util/text_format.h"
#include "game/level/request_table.h"
#include "game/objects/animal.h"
#include "game/objects/building.h"

namespace {

// Runs a request from choice to end, and the animal's day around it. PushRequest puts a kind at
// the queue's front, StartNextRequest and SetRequest make it current, and Update then lets
// StartRunningRequest draw its wait and start the timer. It ends through RequestServed, or through
// UpdateDeadline and EndRequest when time runs out; both call CountUse, which releases the animal
// for another choice. Finished kinds stay in the queue, so the front is the latest request even
// when currentRequest is 0. For timers, a duration of -1 means unset.
enum { kNoUseCount = 30591, kMaxQueue = 16 };

// Trips to the cage or the house are not paid, do not use up requestsLeft when served, and are
// fined rather than lost when late.
bool isPlaceRequest(int k) { return k == (int)ObjectKind::Cage || k == (int)ObjectKind::House; }

// An unset timer with duration -1 also counts as run out once the clock has reached its start;
// callers that care must test for -1 themselves.
bool timerRunOut(const TimedFraction& t, int32_t now) { return now >= t.start + t.duration; }

// Hint kinds of a freshly popped bubble, by request kind.
int bubbleHintKind(int requestKind, int subType) {
    // The listed kinds win over the subtype; 0 means that SendBubbleHint sends nothing.
    switch (requestKind) {
        case 1: return 2;
        case 14: return 1;
        case 15: return 5;
        case 16: return 3;
        case 39: return 9;
        case 44: return 7;
        default: return subType == 1 ? 4 : 0;
    }
}

}  // namespace

int CAnimal::RequestSubType(int requestKind) const {
    return requestTable ? requestTable->GetSubTypeByType(requestKind) : 0;
}

bool CAnimal::IsMiniGameRequest(int requestKind) const { return RequestSubType(requestKind) == 3; }

// The class code is checked before the cast, so an object of another class with this name gives
// null.
CBuilding* CAnimal::FindBuilding(const char* buildingName) {
    CGameObject* o = FindByName(buildingName);
    return (o && o->classCode == OBJ_CLASS_BUILDING) ? static_cast<CBuilding*>(o) : nullptr;
}

// ---------------------------------------------------------------- readiness and choice

bool CAnimal::IsReadyForRequest(int ignoreReserved) {
    // In bad weather the service, animation and post-request waits below are bypassed, so the trip
    // home is not held up by them.
    if (badWeather) return pausing || requestQueue.count == 0 || currentRequest == 0;
    if (currentBuilding && currentBuilding->serviceState != SERVICE_PLACED &&
        currentBuilding->serviceState != SERVICE_FINISHED)
        return false;
    if (requestRunning || inService) return false;
    // A current request blocks a new one even before its timer runs, unless the animal is pausing.
    if (!pausing && requestQueue.count > 0 && currentRequest) return false;
    if (postRequestWait.duration != -1 && clock < postRequestWait.start + postRequestWait.duration) return false;
    if (status == (int)AnimalStatus::Joy || status == (int)AnimalStatus::Eat) return false;
    return ignoreReserved || !reserved;
}

// Picks a kind without queueing it: filter the usable kinds, keep the least used, then draw by
// priority. A result other than 0 leaves the animal reserved; 0 means it is at home or nothing is
// free.
int CAnimal::ChooseNextRequest() {
    if (IsAtHome()) return 0;
    // Snow or broken boards come first.
    if (const int tool = TrashToolRequest()) {
        reserved = 1;
        return tool;
    }

    int candidates[ANIMAL_KINDS];
    int n = 0;
    // This is the previous request, so the filter below avoids asking for the same kind twice in a
    // row.
    const int front = QueueFront();
    for (int k = 0; k < ANIMAL_KINDS && requestTable; ++k) {
        if (!requestTable->IsUsable(k)) continue;
        if (IsInCage()) {
            if (!IsRequestKind(k) || GetRequestPriority(k) == 0 || k == (int)ObjectKind::Cage || k == front) continue;
            // After a trip the front is only Cage or House, so the request before it is compared
            // as well.
            if (requestQueue.count >= 2 && isPlaceRequest(front) && k == requestQueue[1]) continue;
            if (IsFoodKind(k) && IsFoodKind(front)) continue;
        }
        CGameObject* b = FindByKind(k);
        // A kind with a building must find it unreserved and not needed by the table; a kind
        // without one is free.
        const bool free = !b || b->classCode != OBJ_CLASS_BUILDING ||
                          (!static_cast<CBuilding*>(b)->reserved && requestTable->GetNeededByType(k) == 0);
        if (free) candidates[n++] = k;
    }

    int least = kNoUseCount;
    for (int i = 0; i < n; ++i)
        if (useCounts[candidates[i]] < least) least = useCounts[candidates[i]];
    int kept = 0;
    // Compacts the array in place; kept never passes i, so no unread entry is overwritten. Use
    // counts 2, 1, 1 leave the last two.
    for (int i = 0; i < n; ++i)
        if (useCounts[candidates[i]] <= least) candidates[kept++] = candidates[i];
    n = kept;

    if (n == 0) {
        // Without a candidate the reservation is dropped, so a later attempt is not blocked.
        reserved = 0;
        return 0;
    }
    int chosen = candidates[0];
    if (n > 1) {
        // n draws with replacement; each adds the drawn kind's priority.
        int weights[ANIMAL_KINDS] = {};
        // With priorities 5, 1, 1 and draws 0, 2, 2 the weights are 5, 0, 2 and the first
        // candidate wins. A candidate that is never drawn keeps 0; on a tie the lower kind stays.
        // The draw is used as an index, so it must stay below n.
        for (int i = 0; i < n; ++i) {
            const int d = RandomRange(0, n);
            weights[d] += GetRequestPriority(candidates[d]);
        }
        int best = 0;
        for (int i = 1; i < n; ++i)
            if (weights[i] > weights[best]) best = i;  // candidates are in rising kind order
        chosen = candidates[best];
    }
    CGameObject* b = FindByKind(chosen);
    // Keeps other animals from choosing the same building while this request is open.
    if (b && b->classCode == OBJ_CLASS_BUILDING) static_cast<CBuilding*>(b)->reserved = 1;
    reserved = 1;
    return chosen;
}

// ---------------------------------------------------------------- start and set

void CAnimal::StartNextRequest() {
    if (requestQueue.count == 0) {
        SetRequest(0);
        return;
    }
    const int front = QueueFront();
    inService = 1;
    // Leaves requestRunning at 0; the timer starts when Update reaches StartRunningRequest.
    SetRequest(front);
    bubbleScale = 0.0f;
    if (requestTable) requestTable->DecNeededByType(front);
    if (isPlaceRequest(front) || front == (int)ObjectKind::Hospital) return;
    // The entries are values of requestsLeft: an entry of 3 causes a pause when three requests
    // remain.
    for (int32_t p : pausePositions) {
        if (p != requestsLeft) continue;
        if (kind == (int)ObjectKind::Monkey) {
            // The monkey gets pauseState but not pausing, so its request timer is not held as it
            // is for other animals.
            pauseState = 1;
            pauseTimer = {clock, RandomRange(2000, 4000)};
        } else {
            pausing = 1;
            pauseTimer = {clock, RandomRange(3000, 5000)};
        }
    }
}

// Replaces the current request and resets its running state. The arrow messages depend on the old
// currentRequest, so they must go out before it is overwritten. With 0 it clears the request but
// leaves the queue and inService to the caller.
void CAnimal::SetRequest(int requestKind) {
    if (requestKind == 0 && currentRequest == (int)ObjectKind::House)
        Broadcast((int)ObjectMessage::ArrowOff, (intptr_t)houseName);
    if (requestKind == 0 && currentRequest == (int)ObjectKind::Cage)
        Broadcast((int)ObjectMessage::ArrowOff, (intptr_t)cageName);
    ClearPlaceFlags();
    currentRequest = requestKind;
    keeperWorking = 0;
    newRequest = 1;
    requestRunning = 0;
    postRequestWait.duration = -1;
    bubbleTimer.duration = -1;
    CBuilding* house = FindBuilding(houseName);
    if (requestKind == (int)ObjectKind::Hammer) {
        // The house stays broken while the Hammer request is set; the early return keeps the
        // repair below from undoing it.
        if (house) house->brokenHouse = 1;
        inService = 1;
        return;
    }
    // Clearing the request leaves Hammer at the front, which is how its end is recognised and the
    // house mended.
    if (QueueFront() == (int)ObjectKind::Hammer && house) house->brokenHouse = 0;
    if (requestKind) inService = 1;
}

// The newest kind goes to index 0. Nothing is removed when a request ends; at 16 entries the
// oldest, at index 15, makes room.
void CAnimal::PushRequest(int requestKind) {
    // Only the front, the entry behind it and the count are ever read.
    if (requestQueue.count >= kMaxQueue) requestQueue.RemoveAt(requestQueue.count - 1);
    if (requestQueue.count == 0) requestQueue.PushBack(requestKind);
    else requestQueue.InsertAt(requestKind, 0);
}

// Gives 0 while pausing, so callers see no request then. With mapFood a Hungry request is answered
// with the animal's own food kind.
int CAnimal::GetRequestKind(int mapFood, int preferQueued) {
    if (pausing || requestQueue.count == 0) return 0;
    int k = (inService && preferQueued) ? QueueFront() : currentRequest;
    if (mapFood && k == (int)ObjectKind::Hungry && requestTable) k = requestTable->GetTypeByName(name_food);
    return k;
}

// The fraction at which the pulse part begins: with 2000 of 10000 it is 0.8.
float CAnimal::PulseThresholdFor(int32_t length) const {
    // A zero length (no wait, no pulse part) would divide by zero.
    return length > 0 ? 1.0f - (float)time_pulse_request / (float)length : 0.0f;
}

bool CAnimal::RequestTimerSet() const {
    return requestTimer.duration != -1 && requestTimer.start != TIMER_IDLE_START;
}

void CAnimal::StartRunningRequest() {
    if (IsBaby() && currentRequest == (int)ObjectKind::Hungry) {
        currentRequest = (int)ObjectKind::Bottle;
        // The queue front is changed too, because payment and use counts go by the front, not by
        // currentRequest.
        if (requestQueue.count > 0) requestQueue[0] = currentRequest;
    }
    arrowState = 0;
    if (badWeather) pulseDirection = 0;
    impatience = 0.0f;
    impatienceAtTrash = 0.0f;
    // Stops Update from starting the same request again on the next tick.
    requestRunning = 1;
    NotifyGame(GameEvent::RequestChanged, 0);
    postRequestWait.duration = -1;
    if (CBuilding* house = FindBuilding(houseName)) house->cleaning = 0;
    if (currentBuilding) currentBuilding->cleaning = 0;
    arrowOffset = 0.0f;
    arrowAlpha = 0.0f;
    arrowBounce = -1;
    if (currentRequest == (int)ObjectKind::Cage) {
        actionTime = 0;
    } else {
        // A kind without a balance entry keeps the actionTime of an earlier request.
        for (const RequestBalance& b : balance)
            if (b.kind == currentRequest) actionTime = RandomRangeInclusive(b.actionMin, b.actionMax);
    }
    if (currentRequest == (int)ObjectKind::Hospital && !pausing) {
        // A status already waiting is replaced by Sick, so the current animation can still finish.
        // During a pause UpdatePause does this instead.
        if (pendingStatus != -1) pendingStatus = (int)AnimalStatus::Sick;
        else SetStatus((int)AnimalStatus::Sick);
    }
    // In fine weather a started request cancels a weather trip still waiting to be armed; in bad
    // weather it must survive.
    if (!badWeather) weatherHomePending = 0;
    miniGameValue = 0;
    wait = RandomRangeInclusive(time_request);
    // The pulse part is added to the wait: 8000 and 2000 give a deadline 10000 after the clock.
    requestTimer = {clock, time_pulse_request + wait};
    pulseThreshold = PulseThresholdFor(requestTimer.duration);
    Broadcast((int)ObjectMessage::RequestStarted, currentRequest);
    bubbleTimer = {clock, time_draw_request};
    bubbleScale = 0.0f;
}

// ---------------------------------------------------------------- serving and ending

void CAnimal::CountUse() {
    const int front = QueueFront();
    // Food counts both as its own kind and as Hungry, so choosing by least use spreads meals as a
    // whole.
    if (IsFoodKind(front)) ++useCounts[(int)ObjectKind::Hungry];
    if (front >= 0 && front < ANIMAL_KINDS) ++useCounts[front];
    reserved = 0;
}

// Pays for the request and decides where the animal goes next. The payment needs impatience before
// it is reset, and CountUse needs the old front before a follow-up is pushed.
void CAnimal::RequestServed(int mode) {
    arrowState = 0;
    NotifyGame(GameEvent::RequestChanged, 0);
    if (mode == 2) eatState = 2;
    else ShowSmile(mode);
    // Has effect only if no follow-up starts below, since SetRequest clears this wait.
    postRequestWait = {clock, 500};
    const int front = QueueFront();
    FreeTrashOf(front);

    if (!isPlaceRequest(front)) {
        quickBonusPending = 0;
        int pay = 0;
        // With basePay 100 and quickBonus 20, an impatience of 0.2 pays 120, 0.5 pays 100 and 0.8
        // pays 75.
        if (impatience >= 0.0f && impatience <= 0.25f) {
            quickBonusPending = quickBonus;
            pay = basePay + quickBonus;
            NotifyGame(GameEvent::PopupPlus, uiPackPos(headX, headY));
            NotifyGame(GameEvent::AddCounter, quickBonus);
            NotifyGame(GameEvent::GoodWork, 1);
        } else {
            NotifyGame(GameEvent::GoodWork, 0);
        }
        if (IsMiniGameRequest(front)) {
            // A mini game is paid by its value, rounded down to tens: value 87 with basePay 100
            // gives 80, plus the bonus if it was quick.
            const float v = (float)((double)miniGameValue / 100.0 * (double)basePay);
            pay = quickBonusPending + 10 * (int)(v / 10.0f);
        } else if (impatience > 0.25f && impatience <= 0.75f) {
            pay = basePay;
        } else if (impatience > 0.75f) {
            pay = (int)((float)basePay * 0.75f);
        }
        AddScore(pay);
        // Must be lowered before the choice below, which lets an animal at home rest when none are
        // left.
        if (requestsLeft > 0) --requestsLeft;
    }

    pulseThreshold = 0.0f;
    impatience = 0.0f;
    vipShowMode = 0;
    requestTimer.duration = -1;
    requestRunning = 0;
    nextTimer.duration = -1;
    pulseDirection = -1;
    vipState = 0;
    CountUse();

    CGameObject* dryer = FindByKind((int)ObjectKind::Dryer);
    if (front == (int)ObjectKind::Shower && dryer && dryer->mouseState == OBJ_MOUSE_NORMAL) {
        // CountUse has just released the animal; it is reserved again because the dryer follows
        // the shower directly.
        reserved = 1;
        PushRequest((int)ObjectKind::Dryer);
        StartNextRequest();
    } else if (IsInCage()) {
        inService = 0;
    } else if (badWeather) {
        if (IsAtHome()) {
            inService = 0;
        } else {
            // In bad weather an animal served elsewhere goes home instead of back to the cage.
            PushRequest((int)ObjectKind::House);
            StartNextRequest();
        }
    } else if (IsAtHome() && requestsLeft == 0) {
        inService = 0;
    } else {
        PushRequest((int)ObjectKind::Cage);
        StartNextRequest();
    }
    // Also drops a pause that StartNextRequest may have just set, so the follow-up begins without
    // one.
    pausing = 0;
    pauseState = 0;
    if (QueueFront() == (int)ObjectKind::Cage) Broadcast((int)ObjectMessage::HighlightOff, (intptr_t)cageName);
}

// Shows the points at the animal and books them as cash. A pending bonus is already contained in
// points: 120 with bonus 20 is shown as 100+20 and booked as 120.
void CAnimal::AddScore(int points) {
    if (points == 0) return;
    if (points > 0 && quickBonusPending) {
        const sFormatArg args[2] = {sFormatArg::Num(points - quickBonusPending), sFormatArg::Num(quickBonusPending)};
        strFormatW(scoreText, ANIMAL_SCORE_TEXT_SIZE, u"%d+%d", args, 2);
    } else {
        strFormatIntW(scoreText, ANIMAL_SCORE_TEXT_SIZE, u"%d", points);
    }
    // Cleared once shown, so the next payment does not split off the same bonus.
    if (points > 0) quickBonusPending = 0;
    const ObjectStatus& st = StatusAt(status);
    scoreX = x + xs / 2 + st.offset_x;
    scoreY = y + st.offset_y;
    scoreCountdown = ANIMAL_SCORE_STEPS;
    NotifyGame(GameEvent::AddCash, points);
}

// Has three uses: finished 0 fines a late trip that goes on, finished and served calls a request
// off without cost, and finished without served loses it. For the finished forms the callers here
// run SetRequest(0) first.
void CAnimal::EndRequest(int finished, int served) {
    const int front = QueueFront();
    // The trash the request left fades out in a second.
    if (IsCageCleaningRequest(front) || front == (int)ObjectKind::Hammer) {
        FreeTrashOf(front);
        for (CBuilding* b : {FindBuilding(cageName), FindBuilding(houseName)})
            if (b) b->StartCleaning(1000, front);
    }
    if (!finished) {
        NotifyGame(GameEvent::PopupMinus, uiPackPos(headX, headY));
        AddScore(overduePenalty);
    } else {
        arrowState = 0;
        postRequestWait = {clock, RandomRangeInclusive(postRequestRange)};
        NotifyGame(GameEvent::RequestChanged, 0);
        pulseThreshold = 0.0f;
        requestTimer.duration = -1;
        requestRunning = 0;
        if (!served) {
            // A lost request uses up one of the day's requests just as a served one does.
            if (requestsLeft > 0) --requestsLeft;
            AddScore(lossPenalty);
            NotifyGame(GameEvent::PopupMinus, uiPackPos(headX, headY));
            PlayNamed("query_lost");
        }
        if (front == (int)ObjectKind::Cage) Broadcast((int)ObjectMessage::HighlightOff, (intptr_t)cageName);
        NotifyGame(GameEvent::RequestChanged, 0);
        inService = 0;
        pulseDirection = -1;
        NotifyGame(GameEvent::RequestEnded, 0);
        vipShowMode = 0;
        vipState = 0;
    }
    CountUse();
    CGameObject* b = FindByKind(front);
    // Makes the building available again to ChooseNextRequest.
    if (b && b->classCode == OBJ_CLASS_BUILDING) static_cast<CBuilding*>(b)->reserved = 0;
    // If the request ends during a drag, the animal is put back at the building that still names
    // it as its animal.
    if (finished && dragged) {
        EndDrag();
        for (CGameObject* o = Oldest(); o; o = o->prev)
            if (o->classCode == OBJ_CLASS_BUILDING && static_cast<CBuilding*>(o)->animal == this)
                PlaceAtBuilding(this, static_cast<CBuilding*>(o));
    }
    if (!served) {
        EmitBurst(ANIMAL_BURST_LOST);
        PlayNamed("smile_sad");
    }
    vipState = 0;
    pausing = 0;
    pauseState = 0;
    // Unset counts as run out, so UpdateDay need not wait for an old timer.
    nextTimer.duration = -1;
}

// Starts the last stay in the cage. stayFlag tells UpdateDay, once the timer is out, to send the
// animal home rather than start another stay.
void CAnimal::StartCageTimer() {
    nextTimer = {clock, RandomRangeInclusive(time_to_Cageanimal)};
    stayFlag = 1;
    currentRequest = 0;
}

void CAnimal::StartHeroCleaning() {
    // Holds back impatience and the deadline, so the request cannot be lost while it is being
    // dealt with.
    keeperWorking = 1;
    const int active = ActiveRequest();
    if (IsCageCleaningRequest(currentRequest) && currentBuilding) currentBuilding->StartCleaning(actionTime, active);
    if (currentRequest == (int)ObjectKind::Hammer) {
        if (CBuilding* house = FindBuilding(houseName)) house->StartCleaning(actionTime, active);
    }
    if (status == (int)AnimalStatus::AngryStart || status == (int)AnimalStatus::AngryLoop)
        PlayStatusThen((int)AnimalStatus::Idle1, (int)AnimalStatus::AngryStop);
    else if (status == (int)AnimalStatus::AngryStop)
        PlayStatusThen((int)AnimalStatus::Idle1, (int)AnimalStatus::Idle1);
}

// ---------------------------------------------------------------- the update

void CAnimal::UpdatePause() {
    // Outside the cage a pause is not ended here, even when its timer has run out.
    if (!IsInCage() || !timerRunOut(pauseTimer, clock)) return;
    if (pausing) {
        pausing = 0;
        if (currentRequest == (int)ObjectKind::Hospital) {
            if (pendingStatus != -1) pendingStatus = (int)AnimalStatus::Sick;
            else SetStatus((int)AnimalStatus::Sick);
        }
    }
    // Stage 1 is followed by a stage 2 of another random length, then by 0; a current Hammer
    // request skips the second stage.
    if (pauseState == 1) {
        if (!pausing && requestQueue.count > 0 && currentRequest == (int)ObjectKind::Hammer) {
            pauseState = 0;
        } else {
            pauseState = 2;
            pauseTimer = {clock, RandomRange(3000, 5000)};
        }
    } else if (pauseState == 2) {
        pauseState = 0;
    }
}

void CAnimal::UpdateDay() {
    // Out of the house.
    if (IsReadyForRequest(0) && !IsInCage() && !(IsAtHome() && requestsLeft == 0)) {
        // A duration of 0 asks for a random wait to be drawn first, while -1 lets the animal leave
        // at once.
        if (nextTimer.duration == 0) nextTimer = {clock, RandomRangeInclusive(leaveHouseTime)};
        if (timerRunOut(nextTimer, clock)) {
            if (badWeather) {
                // Bad weather draws a new wait, so the animal tries again later instead of
                // leaving.
                nextTimer = {clock, RandomRangeInclusive(leaveHouseTime)};
            } else {
                nextTimer.duration = -1;
                PushRequest((int)ObjectKind::Cage);
                StartNextRequest();
            }
        }
    }
    // After the last request.
    if (IsInCage() && requestsLeft == 0 && (nextTimer.duration == -1 || timerRunOut(nextTimer, clock))) {
        if (IsBaby()) {
            NotifyGame(GameEvent::BabyGrownUp, 0);
            // The long timer keeps the grown-up message from being sent again on the following
            // ticks.
            nextTimer = {clock, 65535};
            stayFlag = 1;
        } else if (!stayFlag) {
            // The first pass starts the stay; a later one, with the timer out and stayFlag set,
            // queues House. The check on currentRequest keeps that trip from being queued twice.
            StartCageTimer();
        } else if (currentRequest != (int)ObjectKind::House) {
            PushRequest((int)ObjectKind::House);
            StartNextRequest();
        }
    }
}

void CAnimal::UpdatePlaceStatus() {
    int s;
    switch (placeKind) {
        case 50: s = (int)AnimalStatus::Dryer; break;
        case 51: s = (int)AnimalStatus::CutNail; break;
        case 57: s = (int)AnimalStatus::Puzzle; break;
        case 58: s = (int)AnimalStatus::Music; break;
        case 1: s = (int)AnimalStatus::Shower; break;
        case 4: s = (int)AnimalStatus::Hospital; break;
        case 15: s = (int)AnimalStatus::House; break;
        case 44: s = (int)AnimalStatus::HouseRun; break;
        default: return;
    }
    // Set only on a change, so the place's status is not set anew on every tick.
    if (status != s) SetStatus(s);
}

void CAnimal::UpdateIdle2() {
    if (!IsInCage()) {
        // Here 0 means unset, and the test below skips it until the timer is started again.
        idleTimer.duration = 0;
        return;
    }
    if (pendingStatus == -1 && !dragged && idleTimer.duration != 0 && timerRunOut(idleTimer, clock) &&
        StatusAt((int)AnimalStatus::Idle2).normal && !keeperWorking && currentRequest != (int)ObjectKind::Hospital) {
        idlePlayed = 1;
        PlayStatusThen((int)AnimalStatus::Idle1, (int)AnimalStatus::Idle2);
        idleTimer.duration = 0;
    }
}

void CAnimal::SendBubbleHint() {
    if (pausing) return;
    const int front = QueueFront();
    const int hint = bubbleHintKind(front, RequestSubType(front));
    if (hint) NotifyGame(GameEvent::ShowHint, hint);
}

void CAnimal::UpdateDeadline(int) {
    // While the keeper works the last value stays, so the payment reflects the patience at that
    // moment; a running VIP show counts as no impatience.
    if (requestRunning && !keeperWorking) impatience = vipState == 1 ? 0.0f : requestTimer.Fraction(clock);
    if (vipState == 1 || keeperWorking || !RequestTimerSet()) return;
    const int32_t deadline = requestTimer.start + requestTimer.duration;
    if (clock < deadline) return;
    if (!isPlaceRequest(currentRequest)) {
        bubbleScale = 1.0f;
        orderFlag = 0;
        SetRequest(0);
        EndRequest(1, 0);
        return;
    }
    // An animal that has arrived is not fined. The second test also guards the division below
    // against zero.
    if (placeKind == currentRequest || time_pulse_request <= 0) return;
    const int32_t late = clock - deadline;
    // With a pulse part of 2000 and a deadline of 50000, fines fall at 52000, 54000 and so on, not
    // at the deadline itself. The trip stays current.
    if (late > 0 && late % time_pulse_request == 0) EndRequest(0, 0);
}

void CAnimal::UpdateSadMood() {
    if (!IsInCage() || keeperWorking || smiles.AnyAlive() || currentRequest == 0 || impatience < 0.6f) return;
    // Waiting for the end of an animation cycle keeps the sad burst from firing on every tick
    // above 0.6.
    if (!AnimCycleEnded(GetStateSprite(-1), clock, animPhase, animStart)) return;
    EmitBurst(ANIMAL_BURST_SAD);
    PlayNamed("smile_sad");
    if (!dragged && currentRequest != (int)ObjectKind::Hospital)
        PlayStatusThen((int)AnimalStatus::Idle1, (int)AnimalStatus::AngryStart);
}

// Runs one tick; the order matters. Timers are shifted before anything reads them, weather comes
// before the day plan, and a request set along the way is started near the end.
void CAnimal::Update(int dt) {
    // The rest of the chain is updated first, so the early returns below stop this animal only.
    if (next) next->Update(dt);
    if (paused && bubbleTimer.duration == -1 && animPhase != -1 && vipState != 1) return;

    StepMovement(dt);
    StepPraise();
    // Moving start by the same dt as the tick keeps the elapsed time constant, so the deadline
    // moves away with the clock.
    if ((pausing || frozen || vipState == 1) && currentRequest) requestTimer.start += dt;
    if (frozen && timerRunOut(freezeTimer, clock)) frozen = 0;
    StepBlink();
    if (shakeCounter != 0 && ++shakeCounter > ANIMAL_SHAKE_STEPS) shakeCounter = 0;

    // The status animation and its pending status.
    if (animPhase == -1) SetStatus(status);
    // A waiting status replaces the current one only at the end of a cycle, and only if
    // OnStatusAnimEnd agrees.
    if (pendingStatus != -1 && AnimCycleEnded(GetStateSprite(-1), clock, animPhase, animStart) &&
        OnStatusAnimEnd(status)) {
        SetStatus(pendingStatus);
        pendingStatus = -1;
    }
    UpdateHippoSounds();
    UpdatePause();
    UpdateVipShow();
    idlePlayed = 0;
    if (eatState == 2) {
        eatState = 0;
        PlayStatusThen((int)AnimalStatus::Idle1, (int)AnimalStatus::Eat);
    }
    // The trip home has just been set; its timer is started on a later tick.
    if (UpdateWeather()) return;
    UpdateDay();
    UpdatePlaceStatus();
    if (scoreCountdown > 0) --scoreCountdown;
    smiles.Update(dt);
    UpdateIdle2();
    if (StepBubblePopUp()) SendBubbleHint();
    // The arrow for a trip appears after a fifth of the time has passed without the animal being
    // dragged.
    if (arrowState == 0 && arrowBounce == -1 && !dragged && RequestTimerSet() && requestTimer.Fraction(clock) > 0.2f &&
        isPlaceRequest(currentRequest))
        arrowState = 1;
    StepBubblePulse();
    UpdateDeadline(dt);
    if (!pausing) UpdateTrash();
    UpdateSadMood();
    // Comes after UpdateDay and UpdateDeadline, so a trip queued in this tick gets its timer now
    // and is not judged by the previous one.
    if (currentRequest && !requestRunning) StartRunningRequest();
    UpdateCrowPressure();
    StepArrow();
}

// CAnimal: what the park does to an animal's mood.  Bad weather sends the
// animals home one after another and brings them back; the freeze bonus
// stops the wait, the heart restarts it; the crow's raid shortens it; and
// the VIP lion must be calmed by holding the mouse on it.
#include <cstdint>

#include "engine/ui/game_cursor.h"
#include "engine/ui/uiwnd.h"
#include "game/objects/animal.h"
#include "game/objects/crow.h"

namespace {

// Changes an animal's running request from outside: weather, freeze and heart bonuses, the crow
// and the VIP show. OnMessage receives the weather and bonus messages, while Update polls
// UpdateWeather, UpdateCrowPressure and UpdateVipShow on its ticks. They share requestTimer and
// the pulse fields with the request code, so a change to the timer's length has to keep the
// elapsed fraction and pulseThreshold in step. Where a request is called off or lost here,
// SetRequest(0) comes first and EndRequest second, because EndRequest takes the kind from the
// queue, which SetRequest leaves alone.
enum { kWeatherLeaveStagger = 750, kWeatherReturnStagger = 1500, kVipAngryPeriod = 5000 };
enum { kHintVipRunning = 10, kHintVipShow = 11 };
enum { kCursorNormal = 0, kCursorHover = 2, kCursorPressed = 3 };

// The end is inclusive: a timer started at 1000 for 750 has run out from 1750 on.
bool timerRunOut(const TimedFraction& t, int32_t now) { return now >= t.start + t.duration; }

void setCursor(int kindOfCursor) {
    if (g_cursor) g_cursor->SetKind(kindOfCursor);
}

}  // namespace

int CAnimal::OnMessage(CGameObject*, int message, intptr_t param) {
    switch ((ObjectMessage)message) {
        // For both weather messages param points to a counter shared by the animals; each handler
        // adds its step to it, so the next receiver gets a longer delay.
        case ObjectMessage::WeatherStart: StartWeather(reinterpret_cast<int*>(param)); break;
        case ObjectMessage::WeatherEnd: EndWeather(reinterpret_cast<int*>(param)); break;
        case ObjectMessage::FreezeBonus:
            // While frozen is set, Update moves requestTimer.start along with the clock, so the
            // elapsed share stands still until freezeTimer runs out.
            frozen = 1;
            freezeTimer = {clock, (int32_t)param};
            break;
        case ObjectMessage::HeartBonus: TakeHeart(); break;
        default: break;
    }
    return 0;
}

// Gives the timer a new length but keeps the elapsed fraction, so impatience does not jump. At
// clock 10000, half elapsed and length 8000, start becomes 6000 and the deadline 14000. The length
// is a divisor and must not be zero; both callers check that b is above zero first.
void CAnimal::StretchRequestTimer(int32_t length) {
    const float f = requestTimer.Fraction(clock);
    requestTimer.duration = length;
    requestTimer.start = clock - (int32_t)(f * (float)length);
    pulseThreshold = 1.0f - (float)time_pulse_request / (float)length;
}

// ---------------------------------------------------------------- weather

void CAnimal::StartWeather(int* sharedStagger) {
    badWeather = 1;
    if (IsAtHome() && currentRequest == (int)ObjectKind::Cage) {
        SetRequest(0);
        EndRequest(1, 1);  // the way out is called off
    } else if (currentRequest && !IsAtHome()) {
        // The elapsed share of the wait is kept and the rest scaled. With f 0.25, wait 8000, pulse
        // part 2000 and weatherFactor 0.5, a is 2000, b is 4000 and the new length 8000 instead of
        // 10000.
        const float f = requestTimer.Fraction(clock);
        const int32_t a = (int32_t)(f * (float)wait);
        const int32_t b = (int32_t)((float)(requestTimer.duration - a) * weatherFactor);
        if (b > 0) {
            StretchRequestTimer(time_pulse_request + a + b);
            impatience = requestTimer.Fraction(clock);
        } else {
            // Nothing remains after scaling, so the request ends as lost, with the penalty.
            SetRequest(0);
            EndRequest(1, 0);
        }
    }
    // An animal still on its way to the cage has its trip called off; served is 1, so it costs
    // neither money nor one of the day's requests.
    if (currentRequest == (int)ObjectKind::Cage) {
        SetRequest(0);
        EndRequest(1, 1);
    }
    // UpdateWeather arms its timer only for an unreserved animal, so a leftover reservation would
    // hold up the trip home.
    if (!currentRequest && (IsInCage() || IsAtHome())) reserved = 0;
    if (sharedStagger) {
        *sharedStagger += kWeatherLeaveStagger;
        // Read after the addition: from a counter of 0 the first animal waits 750, the second
        // 1500.
        stagger = *sharedStagger;
    }
    bubbleScale = 1.0f;
    weatherHomePending = 1;
    weatherPhase = 1;
    pulseDirection = 0;
}

void CAnimal::EndWeather(int* sharedStagger) {
    badWeather = 0;
    bool comeOut = false;
    // Finished requests stay in the queue, so a House front can also mean that the animal has
    // already arrived home.
    if (QueueFront() == (int)ObjectKind::House) {
        SetRequest(0);
        EndRequest(1, 1);
        if (!IsInCage()) {
            // Phase 0 makes UpdateWeather put the stagger into nextTimer, the timer UpdateDay
            // waits for before sending the animal out.
            weatherPhase = 0;
            comeOut = true;
        }
    } else if (requestsLeft > 0 && IsAtHome()) {
        weatherPhase = 1;
        comeOut = true;
    }
    if (comeOut) {
        PushRequest((int)ObjectKind::Cage);  // asked for once the stagger has run
        if (sharedStagger) {
            *sharedStagger += kWeatherReturnStagger;
            stagger = *sharedStagger;
        }
        weatherHomePending = 1;
    }
    pulseDirection = -1;
    bubbleScale = 1.0f;
}

// Works in two steps: a pending flag first arms a timer with the stagger, and a later tick sends
// the animal home when that timer runs out in bad weather. True means a request was started, and
// Update then skips the rest of its tick.
bool CAnimal::UpdateWeather() {
    if (weatherHomePending && IsReadyForRequest(0) && !reserved) {
        if (weatherPhase == 1) weatherTimer = {clock, stagger};
        else if (weatherPhase == 0) nextTimer = {clock, stagger};
        weatherHomePending = 0;
        return false;
    }
    if (IsReadyForRequest(1) && !weatherHomePending && badWeather && timerRunOut(weatherTimer, clock) &&
        !IsAtHome()) {
        // Set again so that the stagger is armed anew once this request is over.
        weatherHomePending = 1;
        PushRequest((int)ObjectKind::House);
        StartNextRequest();
        return true;
    }
    return false;
}

// ---------------------------------------------------------------- bonuses

void CAnimal::TakeHeart() {
    if (!currentRequest) return;
    requestTimer = {clock, wait + time_pulse_request};
    // Marks the request as started, otherwise Update would call StartRunningRequest and draw a new
    // wait over this timer.
    requestRunning = 1;
    pulseDirection = -1;
    // No wait and no pulse part: nothing to pulse for.
    const int32_t length = requestTimer.duration;
    pulseThreshold = length > 0 ? 1.0f - (float)time_pulse_request / (float)length : 1.0f;
    impatience = 0.0f;
    bubbleScale = 1.0f;
    if (!smiles.AnyAlive()) EmitBurst(ANIMAL_BURST_HEART);
}

// ---------------------------------------------------------------- the crow

void CAnimal::UpdateCrowPressure() {
    // The lookup is repeated until a crow is found, then the pointer is kept.
    if (!crowObject) crowObject = FindByName("Crow");
    // crowContact limits a raid to one shortening; CrowLeft clears it.
    if (crowContact || pulseDirection != -1 || pausing || requestQueue.count == 0) return;
    if (GetRequestKind(1, 1) == 0) return;
    if (!crowObject || crowObject->classCode != OBJ_CLASS_CROW) return;
    const CCrow* crow = static_cast<const CCrow*>(crowObject);
    if (crow->stepsLeft == -1 && crow->target == this && crow->attacking) ApplyCrowPressure();
}

// Halves what is left and, unlike the weather, does not add the elapsed part back. With f 0.25,
// wait 8000 and duration 10000, b is 4000 and the new length 6000, so 4500 remain instead of 7500.
void CAnimal::ApplyCrowPressure() {
    if (!IsInCage()) return;
    const float f = requestTimer.Fraction(clock);
    const int32_t a = (int32_t)(f * (float)wait);
    const int32_t b = (int32_t)((float)(requestTimer.duration - a) * 0.5f);
    if (b > 0) {
        StretchRequestTimer(time_pulse_request + b);
        bubbleScale = 1.0f;
        pulseDirection = 0;  // the bubble pulses at once
        crowContact = 1;
    } else if (currentRequest) {
        SetRequest(0);
        EndRequest(1, 0);
        crowContact = 0;
    }
}

void CAnimal::ScaredByCrow() {
    if (!IsInCage()) return;
    EmitBurst(ANIMAL_BURST_CROW);
    AddScore(crowPenalty);
    NotifyGame(GameEvent::PopupMinus, uiPackPos(headX, headY));
    shakeCounter = 1;
    if (status != (int)AnimalStatus::Sick) PlayStatusThen((int)AnimalStatus::Idle1, (int)AnimalStatus::AngryStart);
}

// Lets a later raid press again; the time already taken from the request is not given back.
void CAnimal::CrowLeft() {
    pulseDirection = -1;
    bubbleScale = 1.0f;
    crowContact = 0;
}

// ---------------------------------------------------------------- the VIP lion

void CAnimal::StartVipShow() {
    vipShowMode = 1;
    vipState = 0;
    NotifyGame(GameEvent::ShowHint, kHintVipShow);
}

// Moves the show from state 0 to running, state 1. State 2 is a finished show, which stays
// finished until vipState is reset.
void CAnimal::ShowVipHint() {
    if (vipState == 2) return;
    vipState = 1;
    NotifyGame(GameEvent::ShowHint, kHintVipRunning);
}

void CAnimal::EndVipShow() {
    vipGauge = vipGaugeStart;  // for the next show
    vipShowMode = 0;
    vipState = 2;
    // If the request is still set, Update sees it as unstarted and gives it a fresh timer.
    requestRunning = 0;
    pulseDirection = -1;
    setCursor(kCursorNormal);
    NotifyGame(GameEvent::ShowHint, kHintVipRunning);
}

void CAnimal::UpdateVipShow() {
    if (vipState != 1) return;
    // The exact comparison works because the gauge is clamped to 0 below; the end is therefore
    // noticed on the call after it empties.
    if (vipPressState == 2 && vipGauge == 0.0f) {
        EndVipShow();
    } else {
        if (clock % kVipAngryPeriod == 0) PlayStatusThen((int)AnimalStatus::Idle1, (int)AnimalStatus::AngryStart);
        // Without a pulse part the lion charges nothing.
        if (time_pulse_request > 0 && clock % time_pulse_request == 0) {
            NotifyGame(GameEvent::PopupMinus, uiPackPos(headX, headY));
            AddScore(overduePenalty);
        }
    }
    if (vipPressState == 2) {
        vipGauge -= vipGaugeRate;
        if (vipGauge < 0.0f) vipGauge = 0.0f;
    } else {
        // Refills at a sixth of the draining rate: one tick of holding takes six ticks without
        // holding to undo.
        vipGauge = (float)((double)vipGauge + (double)vipGaugeRate / 6.0);
        if (vipGauge > 1.0f) vipGauge = 1.0f;
    }
}

void CAnimal::UpdateVipHover() {
    if (vipState != 1) {
        vipPressState = 0;
        return;
    }
    // The lion's box is tested at the pointer of the previous move.
    if (PointInRect(x + xs / 2 - 65, y + ys / 2 - 90, 180, 180, pointerX, pointerY)) {
        // A press in state 2 is left alone, so the hold goes on while the pointer stays in the
        // box.
        if (vipPressState == 0) {
            vipPressState = 1;
            setCursor(kCursorHover);
        }
    } else {
        // Leaving the box breaks the hold; the pointer must hover again before a new press counts.
        vipPressState = 0;
        setCursor(kCursorNormal);
    }
}

void CAnimal::OnMouseDown(int button, intptr_t xy, int direct) {
    CGameObject::OnMouseDown(button, xy, direct);
    if (vipState != 1) return;
    // A press counts only from the hover state, so a second press during a hold cancels it.
    if (vipPressState == 1) {
        vipPressState = 2;
        setCursor(kCursorPressed);
    } else {
        vipPressState = 0;
        setCursor(kCursorNormal);
    }
}

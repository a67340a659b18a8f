// CAnimal: everything the animal draws (body, patch, request bubble, smile
// bursts, score and praise texts, the blink) and the per-step animation of
// the bubble, the praise text and the blink.
#include <cmath>

#include "engine/gr/blit.h"
#include "engine/gr/draw_scaled.h"
#include "engine/gr/font.h"
#include "engine/gr/load_sprite.h"
#include "engine/gr/material.h"
#include "engine/gr/sprite.h"
#include "engine/util/front_rand.h"
#include "engine/util/str.h"
#include "game/level/request_table.h"
#include "game/objects/animal.h"
#include "game/objects/building.h"

namespace {

constexpr sMaterial kTinted(4, 4, 1, 30);
constexpr sMaterial kModulated(2, 4, 1, 30);
constexpr sMaterial kTextMaterial(4, 2, 1, 30);
constexpr sColor kWhite(0xFFFFFFFFu);
// The greyed park: colour modulation by 160 with the alpha map.
constexpr sColor kGrey(0x0FA0A0A0u);

int capAlpha(int a) { return a > 255 ? 255 : a; }

// A sprite of size (w, h) with its top left at (x, y).
void drawSized(sMaterial m, int x, int y, int w, int h, CSprite* s, sColor c, int frame) {
    // A missing sprite draws nothing, so callers may pass null.
    if (s) grDrawMatStretch(m, x, y, w, h, s, 0, 0, s->width, s->height, c, frame);
}

// c x g / 255, channel by channel.
sColor multiply(sColor c, sColor g) {
    // White leaves a colour as it is (200 * 255 / 255 is 200), so the same call serves the normal
    // and the greyed park.
    return sColor(c.r * g.r / 255, c.g * g.g / 255, c.b * g.b / 255, c.a * g.a / 255);
}

// One step of a shrink-and-grow beat of the bubble (direction 0 shrinking
// to 0.8, 1 growing back to 1.0); true when the growing has arrived.
bool beat(float& scale, int32_t& direction) {
    // The shrink overshoots slightly, to about 0.79, and turning round takes a step of its own
    // without a change of scale.
    if (direction == 0) {
        if (scale > 0.8f) scale -= 0.03f;
        else direction = 1;
        return false;
    }
    if (scale < 1.0f) {
        scale += 0.03f;
        return false;
    }
    // The direction is still 1 here; the caller must set it to 0 for another beat or to -1 to
    // stop.
    return true;
}

// The bar's colour: green through yellow to red as f goes from 0 to 1.
sColor AnimalBarColour(float f, int pausing, int vipRunning) {
    if (pausing) return kWhite;
    if (vipRunning || f >= 0.42f) {
        // At f 0.71 fall is 127 and the colour is (255, 128, 0). During a VIP show f may lie below
        // 0.42, which makes fall negative; the cap at 255 then leaves plain yellow.
        const int fall = (int)((f - 0.42) * 255 / 0.58);
        return sColor(255, 255 - fall > 255 ? 255 : 255 - fall, 0, 255);
    }
    // Halfway through this part, at f 0.21, rise is 127 and the colour is (127, 255, 0).
    const int rise = (int)(f * 255 / 0.42);
    return sColor(rise > 255 ? 255 : rise, 255, 0, 255);
}

// The bar's frame for f: the last 19 frames are never shown, and a bar of
// fewer frames shows its first.
int AnimalBarFrame(float f, int frameCount) {
    // A bar of 119 frames shows frame 50 at f 0.5. With fewer than 19 frames the product is zero
    // or negative, hence the floor at 0.
    const int frame = (int)(f * (float)(frameCount - 19));
    return frame < 0 ? 0 : frame;
}

// The bubble's sideways shake for the shake counter.
int AnimalShakeOffset(int c) {
    // The terms add up where the multiples meet: counter 3 gives 2, 6 gives 0, 9 gives 5 and 12
    // gives -3. Counter 0 meets every test and the terms cancel, so a bubble at rest is not
    // shifted.
    int dx = 0;
    if (c % 3 == 0) dx += 2;
    if (c % 6 == 0) dx -= 2;
    if (c % 9 == 0) dx += 3;
    if (c % 12 == 0) dx -= 3;
    if (c % 15 == 0) dx += 2;
    if (c % 18 == 0) dx -= 2;
    return dx;
}

}  // namespace

// ---------------------------------------------------------------- the body

void CAnimal::ArmIdleAfterDraw(int frameTime) {
    // The pause until the next idle variation is counted from the end of the one just played, so
    // the timer is armed only when its animation cycle has finished.
    if (idlePlayed && AnimCycleEnded(GetStateSprite(-1), clock, animPhase, animStart)) {
        idlePlayed = 0;
        idleTimer = {frameTime, RandomRangeInclusive(range_Idle1)};
    }
    if (idleTimer.duration == -1) idleTimer = {frameTime, RandomRangeInclusive(range_Idle1)};
}

void CAnimal::Draw(int direct) {
    const int frameTime = clock + animPhase;
    if (drawPass == 9 && praiseState != 0)
        grDrawTextScaled(kTextMaterial, praiseFont, praiseX, praiseY, 1.0f, 1.0f, praiseText,
                         sColor(255, 255, 255, capAlpha(praiseAlpha)), 0, 0, 0);
    // The icon is fetched again only when newRequest is set, so it must not outlive its request.
    if (currentRequest == 0) bubbleIcon = nullptr;

    // Inside a building the building draws the animal (direct); through the
    // list only a dragged one shows, as its drag view.
    const bool bodyPass = (drawPass == 4 && (placeKind == 0 || direct)) || (drawPass == 2 && dragged);
    if (bodyPass && mouseState != OBJ_MOUSE_INACTIVE) {
        if (animPhase != -1) {
            const ObjectStatus& st = StatusAt(status);
            CSprite* s = GetStateSprite(-1);
            // The blink picture is drawn at full strength and the normal body over it at 255 -
            // blinkAlpha. At blinkAlpha 80 the body has alpha 175, and at 255 only the blink
            // picture is left.
            if (blinkState != -1 && s) {
                DrawSpriteScaledMat(sMaterial(2, 7, 1, 30), x + st.offset_x, y + st.offset_y, s, 1.0f, kWhite,
                                    frameTime, st.flip_x, st.flip_y, 1, 1);
                DrawSprite(frameTime, 255 - blinkAlpha);
            } else if (!dragged) {
                DrawSprite(frameTime, 255);
            }
        }
        // The building's patch is drawn after the body so that it covers the animal. Patches are
        // indexed by the building's status, and a status without a patch picture is skipped.
        if (currentBuilding) {
            CBuilding* b = currentBuilding;
            const ObjectStatus& bst = b->StatusAt(b->status);
            const int ps = b->status;
            if (ps >= 0 && ps < b->patches.count && b->patches[ps].spr) {
                const ObjectPatch& p = b->patches[ps];
                const sPoint at = bst.flip_x ? p.posFlip : p.posNor;
                DrawSpriteScaledMat(greyed ? kModulated : kTinted, b->x + at.x, b->y + at.y, p.spr, 1.0f,
                                    greyed ? kGrey : kWhite, clock, bst.flip_x, bst.flip_y, 1, 1);
            }
        }
    }
    // Runs in each pass, not just the body pass; after the first call has armed the timer, the
    // later ones find nothing to do.
    ArmIdleAfterDraw(frameTime);

    // Bursts and score text belong to pass 1, but move to pass 2 with the animal while it is
    // dragged.
    if ((drawPass == 1 && !dragged) || (drawPass == 2 && dragged)) {
        smiles.Draw();
        if (scoreCountdown > 0) {
            // The countdown drives both fade and rise: at 200 the text is opaque at scoreY, at 100
            // it has alpha 127 and stands 100 pixels higher.
            const int alpha = capAlpha((int)(scoreCountdown / 200.0 * 255.0));
            const int w = grGetTextWidth(scoreFont, scoreText, -1);
            if (scoreX - w < 10) scoreX = w + 10;
            grDrawTextScaled(kTextMaterial, scoreFont, scoreX, scoreY + scoreCountdown - ANIMAL_SCORE_STEPS, 1.0f,
                             1.0f, scoreText, sColor(255, 0, 0, alpha), 0, 0, 0);
        }
    }

    // The drag view waits for bubbleIcon, which DrawRequestBubble sets when it first shows a
    // request.
    if (drawPass == 2 && dragged && bubbleIcon && sprBarTimeSquare && sprBarTimeCircle) {
        int32_t w = 0, h = 0;
        GetSize(&w, &h);
        const ObjectStatus& st = StatusAt(status);
        DrawSpriteScaledMat(greyed ? kModulated : kTinted, x + offset_x, y + offset_y, st.move, 1.0f,
                            greyed ? kGrey : kWhite, frameTime, st.flip_x, st.flip_y, 1, 1);
        CSprite* bar = IsMiniGameRequest(currentRequest) ? sprBarTimeCircle : sprBarTimeSquare;
        // Half the bar's scaled height plus 15 pixels lifts the bubble clear of the animal's top
        // edge.
        DrawRequestBubble(x + w / 2, y - (int)(scale_sprTimeBar * (float)bar->height) / 2 - 15);
    }

    if (!direct && next) next->Draw(0);
}

// ---------------------------------------------------------------- the bubble

CSprite* CAnimal::BubbleIconFor(int requestKind) {
    if (!requestTable) return nullptr;
    auto variant = [&](const char* name, int i) -> CSprite* {
        // House variants come from data: a number past the record's
        // pictures shows none.
        return (i >= 0 && i < REQUEST_SPRITES) ? requestTable->GetSpriteByName(name, i) : nullptr;
    };
    switch (requestKind) {
        case (int)ObjectKind::Hungry:
            // A hungry baby shows the bottle picture, an adult the food named in name_food.
            return IsBaby() ? requestTable->GetFirstSpriteByType((int)ObjectKind::Bottle)
                            : requestTable->GetSpriteByName(name_food, 0);
        case (int)ObjectKind::Cage:
            // The cage request has two pictures: leaving the house shows the house's own variant,
            // coming from elsewhere the common one.
            return IsAtHome() ? variant("house_out", houseOutVariant) : requestTable->GetSpriteByName("home", 0);
        case (int)ObjectKind::House: return variant("house_in", houseInVariant);
        default: return requestTable->GetFirstSpriteByType(requestKind);
    }
}

void CAnimal::DrawRequestBubble(int bx, int by) {
    if (currentRequest == 0 || keeperWorking) return;
    // Once an item is ordered the frame, bar and tail stay at full size, while the icon goes on
    // following bubbleScale.
    const float s = orderFlag == 2 ? 1.0f : bubbleScale;

    bool tail = true;
    // During a pause or a VIP show the bubble stays at the point passed in, even for a cleaning or
    // hammer request. At a building's point it has no tail, as it does not hang at the animal's
    // head.
    if (!pausing && vipState != 1) {
        if (IsCageCleaningRequest(currentRequest)) {
            bx = posRequestCleanService.x;
            by = posRequestCleanService.y;
            tail = false;
        } else if (currentRequest == (int)ObjectKind::Hammer) {
            bx = posRequestHammer.x;
            by = posRequestHammer.y;
            tail = false;
        }
    }
    // Stored before the shake is added, so bubbleX and bubbleY give a steady position while the
    // drawn bubble jitters.
    bubbleX = bx;
    bubbleY = by;
    bx += AnimalShakeOffset(shakeCounter);

    // The sound and the icon lookup happen once, at the first drawing of a new request. While
    // keeperWorking is set the early return puts them off.
    if (newRequest) {
        PlayNamed("query_found");
        newRequest = 0;
        bubbleIcon = BubbleIconFor(currentRequest);
    }

    const sMaterial material = greyed ? kModulated : kTinted;
    const sColor colour = greyed ? kGrey : kWhite;
    const bool miniGame = IsMiniGameRequest(currentRequest);

    if (tail) {
        const float dx = (float)(headX - bx), dy = (float)(headY - by);
        const float distance = std::sqrt(dx * dx + dy * dy);
        // A head point on the bubble point has no direction: the tail points right.
        float c = distance > 0.0f ? dx / distance : 1.0f;
        // Rounding could push the quotient just past 1, and acos would then return NaN.
        if (c < -1.0f) c = -1.0f;
        if (c > 1.0f) c = 1.0f;
        float theta = std::acos(c);
        // acos covers only half a turn, so a head above the bubble needs the mirrored angle. A
        // head straight above gives 6.28 - 1.57 = 4.71, whose sine is about -1, which is up on the
        // screen.
        if (headY < by) theta = 6.28f - theta;
        const float r = 81.0f * s;
        // At scale 1 the two tail pieces sit about 36 and 26 pixels from the bubble's centre, on
        // the line to the head.
        DrawSpriteScaledMat(material, (int)((float)bx + 0.45f * r * std::cos(theta)),
                            (int)((float)by + 0.45f * r * std::sin(theta)) + 2, sprTimeBarSmall2, s, colour, clock, 0,
                            0, 0, 0);
        DrawSpriteScaledMat(material, (int)((float)bx + 0.33f * r * std::cos(theta)),
                            (int)((float)by + 0.33f * r * std::sin(theta)) + 3, sprTimeBarSmall1, s, colour, clock, 0,
                            0, 0, 0);
    }

    const int d = miniGame ? 0 : 1;
    if (!dragged && bubbleHover == 2 && sprBarTimeCircle_A && sprBarTimeSquare_A) {
        CSprite* a = miniGame ? sprBarTimeCircle_A : sprBarTimeSquare_A;
        const int w = (int)((float)a->width * s), h = (int)((float)a->height * s);
        drawSized(kModulated, bx - w / 2 - 1, by - h / 2 + d, w, h, a, kWhite, 0);
    }

    if (sprBarTimeSquare && sprBarTimeCircle) {
        CSprite* bar = miniGame ? sprBarTimeCircle : sprBarTimeSquare;
        CSprite* back = miniGame ? sprBarTimeCircle_N : sprBarTimeSquare_N;
        if (back) DrawSpriteScaledMat(material, bx - 1, by + 1, back, s, colour, 0, 0, 0, 0, 0);
        // A pause takes precedence over the VIP gauge and the impatience: its bar is full, and
        // AnimalBarColour makes it white.
        float f = impatience;
        if (vipState == 1) f = vipGauge;
        if (pausing) f = 1.0f;
        // The bar is drawn with the same material whether or not the park is grey, so the grey has
        // to be worked into its colour.
        const sColor barColour = multiply(AnimalBarColour(f, pausing, vipState == 1), colour);
        const int bw = (int)((float)bar->width * scale_sprTimeBar * s);
        const int bh = (int)((float)bar->height * scale_sprTimeBar * s);
        const int frame = AnimalBarFrame(f, grGetFrameCount(bar));
        // A black copy two pixels larger goes underneath as an outline. With bw 60 it starts at bx
        // - 33 and the coloured bar at bx - 32, leaving one pixel on each side.
        drawSized(kModulated, bx - (bw + 2) / 2 - 2, by - (bh + 2) / 2 - 1 + d, bw + 2, bh + 2, bar,
                  sColor(0, 0, 0, 255), frame);
        drawSized(kModulated, bx - bw / 2 - 2, by - bh / 2 - 1 + d, bw, bh, bar, barColour, frame);
    }

    if (bubbleIcon && (vipState == 0 || vipState == 2)) {
        // A pause hides what the animal wants behind sprQuest, and pauseState 2 keeps it hidden
        // although pausing may be off.
        CSprite* icon = (pausing || pauseState == 2) ? sprQuest : bubbleIcon;
        if (icon) {
            const int w = (int)((float)icon->width * bubbleScale), h = (int)((float)icon->height * bubbleScale);
            drawSized(material, bx - w / 2 - 2, by - h / 2 - 1, w, h, icon, colour, clock);
        }
    }

    if (currentRequest != (int)ObjectKind::Cage && currentRequest != (int)ObjectKind::House) {
        if (vipState == 1 && sprWarning) {
            const int w = (int)((float)sprWarning->width * bubbleScale);
            const int h = (int)((float)sprWarning->height * bubbleScale);
            drawSized(material, bx - w / 2 - 2, by - h / 2 - 1, w, h, sprWarning, colour, clock);
        }
        if (vipShowMode && vipSprite)
            DrawSpriteScaledMat(material, bx + vipX, by + vipY, vipSprite, bubbleScale, colour, clock, 0, 0, 0, 0);
    }

    // The ice goes over the finished bubble: one picture fits the round or square frame, and a
    // second lies over either.
    if (frozen) {
        if (miniGame) DrawSpriteScaledMat(material, bx - 1, by, sprEffectFreezing[2], bubbleScale, colour, clock, 0, 0, 0, 0);
        else DrawSpriteScaledMat(material, bx - 2, by - 1, sprEffectFreezing[1], bubbleScale, colour, clock, 0, 0, 0, 0);
        DrawSpriteScaledMat(material, bx, by, sprEffectFreezing[0], bubbleScale, colour, clock, 0, 0, 0, 0);
    }

    // The arrow has its own scene position but is drawn from here, so it vanishes whenever the
    // bubble's early return is taken.
    if (arrowBounce != -1 && sprArrow) {
        sColor c = colour;
        c.a = (uint8_t)capAlpha((int)arrowAlpha);
        DrawSpriteScaledMat(kTinted, arrowX, arrowY + (int)std::nearbyint(arrowOffset), sprArrow, 1.0f, c, clock, 0, 0,
                            0, 0);
    }
}

// ---------------------------------------------------------------- bubble animation

bool CAnimal::StepBubblePopUp() {
    // A duration of -1 means that the pop-up is over, so true is returned in just one step.
    if (bubbleTimer.duration == -1) return false;
    if (clock >= bubbleTimer.start + bubbleTimer.duration) {
        bubbleScale = 1.0f;
        bubbleTimer.duration = -1;
        return true;
    }
    const float f = bubbleTimer.Fraction(clock);
    // The scale grows to 1.5 over the first 80 percent of the time and settles to 1.0 over the
    // rest: fraction 0.4 gives 0.75 and 0.9 gives 1.25.
    if (bubbleScale < 1.5f && f < 0.8f) bubbleScale = f * 1.5f / 0.8f;
    else if (bubbleScale > 1.0f) bubbleScale = 1.5f - (f - 0.8f) * 0.5f / 0.2f;
    return false;
}

void CAnimal::StepBubblePulse() {
    // The steady pulse starts once the request has used up more than pulseThreshold of its time,
    // or while the VIP show runs.
    if (pulseDirection == -1 &&
        ((RequestTimerSet() && requestTimer.Fraction(clock) > pulseThreshold && currentRequest) || vipState == 1)) {
        bubbleScale = 1.0f;
        pulseDirection = 0;
    }
    // Setting the direction back to 0 on arrival makes the beat repeat until something sets it to
    // -1. A wobble has priority, since both change bubbleScale.
    if (pulseDirection != -1 && wobbleState == 0 && beat(bubbleScale, pulseDirection)) pulseDirection = 0;

    if (!keeperWorking && wobbleState == 0 && currentRequest) {
        const float t = pulseThreshold;
        // Two short windows give early warning before the steady pulse: with a threshold of 0.8
        // they are 0.6 to 0.65 and 0.7 to 0.75. Impatience that stays inside a window starts
        // another wobble when one ends.
        if ((impatience > t - 0.2f && impatience < t - 0.15f) || (impatience >= t - 0.1f && impatience < t - 0.05f))
            wobbleState = 1;
    }
    // State 1 lasts only within this call: it gives a small push and hands over to state 2, which
    // plays one beat and then resets scale, direction and state.
    if (wobbleState == 1) {
        bubbleScale += 0.03f;
        wobbleState = 2;
        pulseDirection = 0;
    } else if (wobbleState == 2 && beat(bubbleScale, pulseDirection)) {
        wobbleState = 0;
        bubbleScale = 1.0f;
        pulseDirection = -1;
    }
}

// ---------------------------------------------------------------- bursts

void CAnimal::EmitBurst(AnimalBurst burst) {
    // These three bursts are dropped, sound included, while earlier smiles are still alive; the
    // crow and lost bursts come out regardless.
    const bool waits = burst == ANIMAL_BURST_SERVED || burst == ANIMAL_BURST_HEART || burst == ANIMAL_BURST_SAD;
    if (waits && smiles.AnyAlive()) return;
    ParticleEmitterDesc& d = smileEmitter;
    d.Reset();
    d.flags = 7;
    d.x = (int16_t)headX;
    d.y = (int16_t)headY;
    d.spreadX = 15;
    d.spreadY = 0;
    d.speed = d.speedRange = 4096;
    d.angle = 768;
    d.angleRange = 1;
    d.damping = 4096;
    d.lifetimeRange = 0;
    d.hidden = 0;
    d.scaleX = d.scaleY = 2048;
    d.scaleXStep = d.scaleYStep = 40;
    d.pending = 0;
    d.jitter = 8192;
    d.fall = 0;
    d.material = kTextMaterial;
    const char* sound = "smile_sad";
    int rate = 15, range = 5;
    switch (burst) {
        case ANIMAL_BURST_SERVED: {
            // The smile is happy if less than half of the request's time has passed, so the
            // request timer must still hold this request's values when the burst is emitted.
            const bool happy = requestTimer.Fraction(clock) < 0.5f;
            d.sprite = happy ? sprSmileHappy : sprSmileNormal;
            d.lifetime = 1000;
            sound = happy ? "smile_happy" : "smile_normal";
            break;
        }
        case ANIMAL_BURST_HEART:
            d.sprite = sprSmileHappy;
            d.lifetime = 2000;
            sound = "smile_happy";
            break;
        case ANIMAL_BURST_SAD:
        case ANIMAL_BURST_CROW:
            d.sprite = sprSmileSad;
            d.lifetime = 1700;
            rate = 7;
            range = 1;
            break;
        case ANIMAL_BURST_LOST: {
            // A lost request bursts from the middle of the body's top edge instead of from the
            // head point.
            int32_t w = 0, h = 0;
            GetSize(&w, &h);
            d.x = (int16_t)(x + w / 2);
            d.y = (int16_t)y;
            d.sprite = sprSmileSad;
            d.lifetime = 1000;
            break;
        }
    }
    d.rate = rate * 4096;
    d.rateRange = range * 4096;
    smiles.Emit(&d);
    PlayNamed(sound);
}

void CAnimal::ShowSmile(int mode) {
    // Joy is played first and idle follows; outside the cage, or with mode 0, the status is left
    // alone and only the burst is tried.
    if (IsInCage() && mode) PlayStatusThen((int)AnimalStatus::Idle1, (int)AnimalStatus::Joy);
    EmitBurst(ANIMAL_BURST_SERVED);
}

// ---------------------------------------------------------------- praise and blink

void CAnimal::ShowPraise(const char16_t* wideText) {
    // A null text becomes an empty one. A call during an earlier praise replaces it and restarts
    // the fade, and the bubble's shake is stopped.
    strCopyW(praiseText, wideText ? wideText : u"", ANIMAL_PRAISE_TEXT_SIZE);
    praiseState = 1;
    praiseAlpha = 1;
    praiseHold = 0;
    shakeCounter = 0;
}

void CAnimal::StepPraise() {
    switch (praiseState) {
        case 1:
            // From alpha 1 the fade-in takes 13 steps, the hold 21 and the fade-out from 255
            // another 15.
            praiseAlpha += 20;
            if (praiseAlpha > 255) {
                praiseAlpha = 255;
                praiseState = 2;
            }
            break;
        case 2:
            if (++praiseHold > 20) {
                praiseHold = 0;
                praiseState = 3;
            }
            break;
        case 3:
            praiseAlpha -= 17;
            if (praiseAlpha < 1) {
                praiseAlpha = 1;
                praiseState = 0;
            }
            break;
        default: break;
    }
    // The position is worked out only when the clock is a multiple of 15, so the text trembles at
    // intervals and not in every step.
    if (praiseState == 0 || clock % 15 != 0) return;
    int r = FrontRand() - 1;
    // Turns the random number into a shift around x: 16384 * 6 / 32767 is 3, which lands exactly
    // on x, while values of 0 or less give x - 3.
    praiseX = x - 3 + (r < 0 ? 0 : r) * 6 / 32767;
    r = FrontRand() - 2;
    praiseY = y - 3 + (r < 0 ? 0 : r) * 6 / 32767;
    const int w = grGetTextWidth(praiseFont, praiseText, -1);
    const int h = grGetLineHeight(praiseFont);
    // Keeps 30 pixels free at each edge of an 800 by 600 screen, taking praiseX as the text's
    // middle and praiseY as its top. A text 200 wide stays between 130 and 670.
    if (praiseX - w / 2 < 30) praiseX = w / 2 + 30;
    if (praiseY < 30) praiseY = 30;
    if (praiseX + w / 2 + 30 >= 800) praiseX = 770 - w / 2;
    if (praiseY + h + 30 >= 600) praiseY = 570 - h;
}

void CAnimal::StartBlink() {
    // Starting again during a blink restarts the whole series, because the count is cleared too.
    blinkState = 1;
    blinkAlpha = 0;
    blinkCount = 0;
}

void CAnimal::StepBlink() {
    // A rise takes 32 steps and a fall 26. The count allows three repeats, so the picture swells
    // four times before the state becomes -1, which also lets OnPlaceChanged set statuses again.
    if (blinkState == 1) {
        blinkAlpha += 8;
        if (blinkAlpha > 255) {
            blinkAlpha = 255;
            blinkState = 0;
        }
    } else if (blinkState == 0) {
        blinkAlpha -= 10;
        if (blinkAlpha < 0) {
            blinkAlpha = 0;
            if (blinkCount < 3) {
                ++blinkCount;
                blinkState = 1;
            } else {
                blinkState = -1;
                blinkCount = 0;
            }
        }
    }
}

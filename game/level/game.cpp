// CGame: construction, destruction, the 25 ms step and the drawing layers.
#include "game/level/game.h"

#include "engine/gr/draw_scaled.h"
#include "engine/gr/fill.h"
#include "engine/gr/font.h"
#include "engine/ini/ini.h"
#include "engine/profile/profile.h"
#include "engine/snd/snd.h"
#include "engine/ui/child_helpers.h"
#include "engine/ui/widgets.h"
#include "engine/util/str.h"
#include "engine/util/text_format.h"
#include "game/game_progress.h"
#include "game/hud/hud_bar.h"
#include "game/hud/interface_panel.h"
#include "game/level/game_screens.h"
#include "game/level/level_balance.h"
#include "game/level/static_images.h"
#include "game/level/mini_game.h"
#include "game/level/request_table.h"
#include "game/music_playlist.h"
#include "game/objects/game_object.h"
#include "game/objects/hero.h"
#include "game/objects/path_graph.h"

// Set by the constructor before the HUD is built; the destructor clears it just when it still
// points to the object being destroyed.
CGame* g_game = nullptr;

namespace {

constexpr const char* kMenuGame = "data/menu/menu_game.ini";
// The HUD widgets, in the order they are added.
constexpr const char* kHudOrder[] = {"escape", "Cash", "Goal", "Expert", "Day", "DayCount", "GoalNumber",
                                     "CashNumber"};
// Nearly black and opaque; CoverColour replaces the alpha.
constexpr sColor kCover(0xFF010101u);

// The clamp comes before the cast because a byte would wrap: 300 would turn into 44, a faint cover
// in place of a full one.
sColor CoverColour(int alpha) {
    sColor c = kCover;
    c.a = (uint8_t)(alpha > 255 ? 255 : (alpha < 0 ? 0 : alpha));
    return c;
}

void FillScene(int alpha) { grFillRect(0, 0, 800, 600, CoverColour(alpha)); }

}  // namespace

// ------------------------------------------------------------ construction

CGame::CGame() {
    InitStaticImages();
    balance = new sLevelBalance();
    moneyBar = new HudBar();
    timeBar = new HudBar();
    if (!g_progress.HasMoreLevels()) {
        // The campaign is complete: the player stays on the last level.
        g_progress.level = PROGRESS_LAST_LEVEL;
        // A lost stage makes Update go to RunBetweenLevels while no level runs. The level and this
        // state also go to the profile, so the stored progress agrees with the one in memory.
        g_progress.stageWin = STAGE_LOST;
        profileSetInt("CUR", "LEVEL", PROGRESS_LAST_LEVEL);
        char key[24];
        ProgressLevelKey(key, PROGRESS_LAST_LEVEL);
        profileSetInt(key, "stageWin", STAGE_LOST);
    } else if (g_progress.stageWin == STAGE_GOAL || g_progress.stageWin == STAGE_EXPERT) {
        // The stage was won with the goal or the expert goal, so the game opens on the next level;
        // after any other result the same level is played again.
        g_progress.AdvanceLevel();
    }
    g_game = this;
    CreateHud();
    moneyBar->Load(kMenuGame, "bar_money");
    timeBar->Load(kMenuGame, "bar_time");
    LoadBonusTemplates();
    // While paused, Update skips UpdateLevel and Draw returns at once, so nothing of the level
    // moves or shows until StartDay lifts the pause.
    SetPaused(true);
}

void CGame::CreateHud() {
    for (const char* section : kHudOrder) {
        const char* type = iniGetString(kMenuGame, section, "type", "");
        UIWnd* w = type[0] ? UICreateWidget(type) : nullptr;
        if (!w) continue;  // no such section: that widget is simply missing
        const bool isEscape = strICmp(section, "escape") == 0;
        AddChildFromIni(w, kMenuGame, section, isEscape ? 1 : 0, -1);
        if (w->parent != this) continue;  // refused
        if (isEscape) escapeButton = w;
        if (strICmp(section, "GoalNumber") == 0) {
            goalNumber = w;
            // The widget's ini text is the number format. It is saved now because ShowNumber later
            // overwrites the widget's text with the formatted value.
            strCopyW(goalFormat, w->text, GAME_TEXT_SIZE);
        } else if (strICmp(section, "CashNumber") == 0) {
            cashNumber = w;
            strCopyW(cashFormat, w->text, GAME_TEXT_SIZE);
        }
    }
    DisableChild(this, "Expert", 0);
}

CGame::~CGame() {
    LoadProgressFromProfile();
    DeleteHeldResultScreen();
    ClearLevel();
    // ClearLevel has deleted the objects and the graph; what is left is
    // owned here alone.
    delete requestTable;
    requestTable = nullptr;
    delete miniGame;  // never a child of anything
    miniGame = nullptr;
    delete panel;
    panel = nullptr;
    if (loadingScreen) {
        // A screen controller that removed us has cleared our parent; the
        // screen is still its child.
        UIWnd* owner = parent ? parent : screenOwner;
        if (owner) owner->RemoveChild(loadingScreen);
        loadingScreen = nullptr;
    }
    ReleaseLevelParts();
    DeleteSky();
    DeleteBonusTemplates();
    grReleaseFont(levelFont);
    levelFont = nullptr;
    delete balance;
    balance = nullptr;
    delete moneyBar;
    delete timeBar;
    moneyBar = timeBar = nullptr;
    // Another CGame may have put itself here in the meantime; its pointer must stay.
    if (g_game == this) g_game = nullptr;
}

// A null widget is normal here: CreateHud leaves the pointer null when the section is missing.
void CGame::ShowNumber(UIWnd* widget, const char16_t* format, int32_t value) {
    if (!widget) return;
    char16_t text[GAME_TEXT_SIZE];
    strFormatIntW(text, GAME_TEXT_SIZE, format, value);
    widget->SetText(text);
}

// ------------------------------------------------------------ the day

void CGame::StartDay() {
    g_musicPlaylist.NextTrack(0);
    EnableChild(this, "escape", 1);
    char16_t title[GAME_TEXT_SIZE];
    strFormatIntW(title, GAME_TEXT_SIZE, iniGetWText("data/translation.ini", "#DAY_NUMBER"), g_progress.level);
    banner.Show(title);  // prepared; the fade starts it
    SetPaused(false);
    StartSunrise();
    dispatching = 0;
    hoverRefreshCount = 0;
    crowStarted = bonusStarted = weatherStarted = 0;
    fadeState = FADE_IN;
    // The scene starts fully covered, and UpdateDayFade takes the cover away.
    fadeValue = 255;
    RespawnClouds();
}

// This just records the request. UpdateLevel carries it out at a point where busy is 0, so a
// caller in the middle of the object update doesn't have the day ended under it. A second call
// before that replaces the code.
void CGame::EndDay(int code) {
    if (dayResultDone) return;  // that day has ended once
    dayOver = 1;
    endCode = code;
}

// An estimate: the first animal's pay per request stands for all of them. Cash 300, pay 20 and 10
// requests to come give 500, which reaches a goal of 480. Without animals the answer is 0,
// whatever the cash. The sum is 64-bit so that large values don't overflow.
int CGame::IsGoalReachable() {
    if (animalCount <= 0 || !animals[0]) return 0;
    const int64_t perRequest = AnimalPayPerRequest(animals[0]);
    int64_t toCome = 0;
    for (int i = 0; i < animalCount && animals[i]; ++i) toCome += AnimalRequestsToCome(animals[i]);
    return (int64_t)g_progress.cash + perRequest * toCome >= (int64_t)goal ? 1 : 0;
}

// ------------------------------------------------------------ one step

int CGame::Update(int dtMs) {
    if (pauseMenuOpen) return 1;
    lastStep = dtMs;
    // A true result uses up the step: music, counters, level and widgets all wait.
    if (UpdatePauseFade(dtMs)) return 1;
    g_musicPlaylist.Tick(dtMs);
    // The screen controller updates the loading screen as well: it runs
    // at twice the pace, as it always has.
    if (loadingScreen) loadingScreen->Update(dtMs);
    UpdateCashCounter();
    // No level is running and the stage isn't won: the between-level work and the child widgets
    // get the step, the level gets none.
    if (!levelRunning && g_progress.stageWin != STAGE_GOAL && g_progress.stageWin != STAGE_EXPERT) {
        RunBetweenLevels();
        UIWnd::Update(dtMs);
        return 1;
    }
    if (loadingScreen && loadingScreen->IsDone()) {
        CLevelLoadingScreen* screen = loadingScreen;
        // The member is cleared before the screen is removed, so it doesn't point to a removed
        // screen while RemoveChild and StartDay run.
        loadingScreen = nullptr;
        if (UIWnd* owner = parent ? parent : screenOwner) owner->RemoveChild(screen);
        loadStep = 0;
        StartDay();
    }
    // StartDay has lifted the pause by now, so the level takes its first step in the same call.
    // The widgets below are updated even while paused.
    if (!IsPaused()) UpdateLevel(dtMs);
    UIWnd::Update(dtMs);
    return 1;
}

// Rolls the displayed cash towards the real one. From 100 to 130 with a step of 7 it shows 107,
// 114, 121, 128, then 135 overshoots and is set to 130. A step that points the wrong way meets the
// same test and jumps to the target at once.
void CGame::UpdateCashCounter() {
    const int32_t cash = g_progress.cash;
    if (shownCash == cash) return;
    shownCash += cashStep;
    ShowNumber(cashNumber, cashFormat, shownCash);
    if ((cashStep > 0 && shownCash > cash) || (cashStep < 0 && shownCash < cash) || cashStep == 0) {
        // A step of 0 would never arrive (the counter was never moved).
        shownCash = cash;
        ShowNumber(cashNumber, cashFormat, shownCash);
    }
}

// Steps 9 to 28 of the step: the level's own work.
void CGame::UpdateLevel(int dtMs) {
    PublishRequestCounts(1);
    UpdateSky(dtMs);
    // A delay of -1 means no sound is waiting. It is reset before playing, so the sound comes
    // once. The sum is 64-bit, as start plus delay could overflow 32 bits.
    if (outroSoundDelay != -1 && (int64_t)outroSoundStart + outroSoundDelay <= (int64_t)clock) {
        outroSoundDelay = -1;
        sndPlay(g_progress.IsStageWon(0) ? "w_you_win" : "w_you_loose", 0);
    }
    UpdateQueuedHints();
    UpdateDayFade();
    // The closing banner waits until the darkening has gone past 60, so it appears over a dimmed
    // park.
    if (outroPending && fadeValue > 60) {
        outroPending = 0;
        StartBanner(g_progress.IsStageWon(0) ? BANNER_YOU_WIN : BANNER_YOU_LOSE);
        g_musicPlaylist.Stop(0);
        outroSoundStart = (int32_t)clock;
        outroSoundDelay = 1200;
        // Starts the count towards the result screen. The block below already counts in this step;
        // after 71 increments the next step shows the result, about 1.8 seconds later at 25 ms a
        // step.
        resultCountdown = 0;
    }
    if (resultCountdown != -1) {
        if (resultCountdown >= 71) {
            resultCountdown = -1;
            ShowLevelResult();
        } else {
            ++resultCountdown;
        }
    }
    UpdateDim();
    moneyBar->Update(dtMs);
    timeBar->Update(dtMs);
    UpdatePopupsAndBonuses(dtMs);
    if (allHome == 0 && CanEndDay()) EndDay(GAME_END_FINISH);
    if (dayOver) {
        // While an outer call is busy the request stays pending for a later step. Either way the
        // step ends here, so the objects aren't updated while an end is waiting. Codes other than
        // GAME_END_FINISH are cleared without computing a result.
        if (!busy) {
            if (endCode == GAME_END_FINISH) ComputeDayResult();
            dayOver = 0;
            endCode = 0;
        }
        return;
    }
    // Saved and restored, not just cleared, so a nested call doesn't drop the outer call's mark.
    const int32_t outerBusy = busy;
    busy = 1;
    UpdateWeatherEnd();
    UpdateTips(dtMs);
    if (dayPhase == DAY_RUNS) UpdateKeepersIdle();
    if (deselectPending) DeselectAll();
    UpdateBanner(dtMs);
    UpdateWeatherObjects(dtMs);
    // With a tip on screen that doesn't block input, the objects go on moving, but the day clock,
    // new requests, the panel and the mini-game stand still.
    if (tipShown && !StepBlocksInput(0)) {
        if (objects) objects->Update(dtMs);
    } else {
        UpdateBlink();
        if (dayPhase == DAY_RUNS) {
            UpdateHover();
            UpdateTimetables();
            UpdateDayClock();
            DrainEvents();
            if (!weatherActive) ScheduleRequests();
            DropUnneededItems();
        }
        // The phase is read again so that a change made by the calls above takes effect within
        // this step.
        if (dayPhase == DAY_RUNS) {
            if (objects) objects->Update(dtMs);
            UpdateArrow();
            UpdatePanel();
            if (miniGame) miniGame->Update(dtMs);
        }
    }
    busy = outerBusy;
}

// From 255 in steps of 3, the value falls to 207 after 16 steps, which starts the day banner, and
// reaches the end after 85 steps. Darkening climbs by 2 and stays at 150. UpdateDayClock waits for
// FADE_DONE before most of its time-outs.
void CGame::UpdateDayFade() {
    if (fadeState == FADE_IN || fadeState == FADE_IN_BANNER) {
        fadeValue -= 3;
        if (fadeState == FADE_IN && fadeValue < 210) {
            StartBanner(BANNER_DAY);
            sndPlay("w_get_ready", 0);
            fadeState = FADE_IN_BANNER;
        }
        if (fadeValue < 1) {
            fadeValue = 1;
            fadeState = FADE_DONE;
        }
    } else if (fadeState == FADE_DARKEN) {
        fadeValue += 2;
        if (fadeValue > 150) {
            fadeValue = 150;
            fadeState = FADE_DARK;
        }
    }
}

// State 5 darkens up to 100 and hands over to state 1; state 0 lightens down to 5, the value at
// which DrawLevel stops drawing the cover. From 100 that takes 14 steps: the last would give 2 and
// is held at 5.
void CGame::UpdateDim() {
    if (dimState == 5) {
        dimAlpha += 7;
        if (dimAlpha > 100) {
            dimAlpha = 100;
            dimState = 1;
        }
    } else if (dimState == 0 && dimAlpha > 5) {
        dimAlpha -= 7;
        if (dimAlpha < 5) dimAlpha = 5;
    }
}

// A started banner runs until its finish; then the day moves on.
void CGame::UpdateBanner(int dtMs) {
    banner.Update(dtMs);
    if (banner.state != BANNER_FINISHED) return;
    if (banner.kind == BANNER_DAY) {
        StartBanner(BANNER_GO);
        dayPhase = DAY_GO;
        sndPlay("w_go", 0);
    } else if (banner.kind == BANNER_GO) {
        dayPhase = DAY_RUNS;
        // The day's time counts from the end of the go banner, not from the fade.
        clock = 0;
        // Without the idle state this branch would run again in the next step and reset the clock
        // each time.
        banner.state = BANNER_IDLE;
    } else if (banner.kind == BANNER_TIME_IS_OUT) {
        banner.state = BANNER_IDLE;
        EndDay(GAME_END_FINISH);
    }
}

// Evaluated in the steps whose level clock is a whole second.
void CGame::UpdateDayClock() {
    // This relies on a clock that lands on multiples of 1000, as it does in steps of 25 ms; a step
    // that jumped over them would lose seconds.
    if (clock % 1000 != 0) return;
    elapsedSeconds += 1;
    // A day of length 0 shows a full bar instead of dividing by zero.
    timeBar->SetFraction(dayLength > 0 ? (float)elapsedSeconds / (float)dayLength : 1.0f, 0);
    // A day whose result is computed does not time out again.
    if (banner.kind == BANNER_TIME_IS_OUT || dayResultDone) return;
    const double L = (double)dayLength;
    // The products are cut to whole seconds: a day of 120 gives 126, 127, 132 and 138. An
    // unreachable goal ends the day at 126 to 127, or from 132 on once the fade is done. From 138
    // on, with the fade done, the day ends even if the goal is still in reach.
    const int t105 = (int)(1.05 * L), t106 = (int)(1.06 * L), t110 = (int)(1.10 * L), t115 = (int)(1.15 * L);
    bool timeOut = false;
    if (elapsedSeconds >= t105 && elapsedSeconds <= t106 && !IsGoalReachable())
        timeOut = true;
    else if (fadeState == FADE_DONE && elapsedSeconds >= t110 && !IsGoalReachable())
        timeOut = true;
    if (timeOut) {
        if (miniGame) miniGame->endCountdown = 255;
        StartBanner(BANNER_TIME_IS_OUT);
        // Leaves here so that the last test doesn't start the banner a second time.
        return;
    }
    if (fadeState == FADE_DONE && elapsedSeconds >= t115) StartBanner(BANNER_TIME_IS_OUT);
}

// Three bright pulses of the new purchases, then their static pictures of
// buildings that stand in the park go.
void CGame::UpdateBlink() {
    // Counts even while no blink runs; DrawPurchases wants at least one tick before it shows the
    // pulse.
    ++blinkTick;
    if (blinkDirection == -1) return;
    // The value swings between 151 and 255: seven steps of 16 down, then eight of 14 up. Both ends
    // are clamped where the direction turns.
    if (blinkDirection == 1)
        blinkValue += 14;
    else
        blinkValue -= 16;
    if (blinkValue > 255) {
        blinkValue = 254;
        blinkDirection = 0;
        // The first two peaks start another swing; the third ends the blink. The sound belongs to
        // the first peak alone.
        if (blinkPulses < 2) {
            blinkValue = 255;
            if (blinkPulses == 0 && AnyPurchaseNew()) sndPlay("gp_new_build", 0);
            ++blinkPulses;
        } else {
            blinkDirection = -1;
            EndPurchaseBlink();
        }
    } else if (blinkValue < 150) {
        blinkValue = 151;
        blinkDirection = 1;
    }
}

bool CGame::AnyPurchaseNew() const {
    for (int32_t i = 0; i < g_progress.purchases.count; ++i)
        if (g_progress.purchases[i].isNew) return true;
    return false;
}

// ------------------------------------------------------------ drawing

int CGame::Draw() {
    // A paused game draws nothing, the level's background included.
    if (IsPaused()) return 1;
    const int32_t outerBusy = busy;
    busy = 1;
    if (objects) DrawLevel();
    // The day cover lies over the level but under the banner, so the banner stays readable while
    // the park is dark.
    if (fadeState != FADE_NONE && fadeState != FADE_DONE) FillScene(fadeValue);
    banner.Draw();
    if (miniGame) miniGame->Draw();
    if (pauseFadeState != 0) FillScene(pauseFadeAlpha);
    DrawTips();
    // The widgets are drawn here, over the covers, when the result is shown; otherwise DrawLevel
    // draws them beneath the dimming. The two tests are opposites, so they aren't drawn twice.
    if (resultShown) UIWndSprite::Draw();
    busy = outerBusy;
    return 1;
}

// The pass is set on the whole list first, then the list is drawn from its head. The objects
// pointer must not be null; Draw checks it before DrawLevel.
void CGame::DrawObjects(int pass) {
    objects->SetDrawPassAll(pass);
    objects->Draw(0);
}

void CGame::DrawKeepers() {
    for (CHero* h : heroes)
        if (h) h->Draw(3);
}

// Paints from back to front, so the order of the calls decides what covers what: park layers, then
// weather, panel, bars and widgets, with the dimming over them all.
void CGame::DrawLevel() {
    DrawBackground();
    DrawSky();
    DrawStaticLayer(1);
    DrawPurchases(1, 1);
    DrawObjects(5);
    DrawObjects(0);
    // Two different numbers merge two layers into one walk, in purchase order; equal numbers, as
    // in the calls around this one, pick a single layer.
    DrawPurchases(2, 0);
    DrawPurchases(3, 3);
    DrawObjects(7);
    DrawObjects(6);
    DrawPuddles();
    DrawStaticLayer(2);
    DrawStaticLayer(3);
    DrawObjects(4);
    DrawKeepers();
    DrawObjects(1);
    DrawKeepers();
    DrawPopupsAndBonuses();
    DrawObjects(9);
    DrawObjects(8);
    DrawObjects(2);
    DrawWeather();
    DrawPanel();
    moneyBar->Draw();
    timeBar->Draw();
    if (!resultShown) UIWndSprite::Draw();
    if (dimState == 1)
        FillScene(resultShown ? 150 : 100);
    else if ((dimState == 0 && dimAlpha > 5) || dimState == 5)
        FillScene(dimAlpha);
}

// A purchase is drawn per picture of its decoration list, top-left at its
// own position; a new one blinks while the blink runs.
void CGame::DrawPurchases(int addDraw0, int addDraw1) {
    const bool blinking = blinkDirection != -1 && blinkTick >= 1;
    for (int32_t i = 0; i < g_progress.purchases.count; ++i) {
        const PurchaseRecord& p = g_progress.purchases[i];
        if (p.add_draw != addDraw0 && p.add_draw != addDraw1) continue;
        // The count is limited to the size of the position arrays, so a bad record can't make the
        // loop read past them.
        const int n = p.posCount < 0 ? 0 : (p.posCount > PURCHASE_MAX_POSITIONS ? PURCHASE_MAX_POSITIONS : p.posCount);
        for (int k = 0; k < n; ++k) {
            CSprite* s = p.posSprite[k];
            if (!s) continue;
            const int px = p.pos[k].x, py = p.pos[k].y, flip = p.posFlip[k];
            if (blinking && p.isNew) {
                DrawSpriteScaledMat(sMaterial(2, 7, 1, 30), px, py, s, 1.0f, sColor(0xFFFFFFFFu), (int)clock, flip, 0,
                                    1, 1);
                // A second picture is laid over the first, with the blink value as its alpha, so
                // the purchase brightens and fades while the one beneath stays constant.
                sColor white(0xFFFFFFFFu);
                white.a = (uint8_t)(blinkValue > 255 ? 255 : blinkValue);
                DrawSpriteScaledMat(MAT_TINTED, px, py, s, 1.0f, white, (int)clock, flip, 0, 1, 1);
            } else {
                DrawSpriteScaled(px, py, s, 1.0f, (int)clock, flip, 0, 1, 1);
            }
        }
    }
}

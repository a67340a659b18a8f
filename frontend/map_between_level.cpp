/*
 * Runs the map between two levels, where a new animal is presented and the next level, a replay or
 * a bonus game is chosen. The constructor advances the saved level first, then reads the layout,
 * levels, animals and bonus spots for it. While newAnimal is an index, Update steps revealState
 * through the popup, which ends in ClosePopup. With no animal waiting choiceOpen is set, and
 * ChooseReplay writes the choice to the saved replay record. fadeState gates the commands, and the
 * end of the fade-out either opens the main menu or raises done.
 */
#include "frontend/map_between_level.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/gr/draw_scaled.h"
#include "engine/gr/load_sprite.h"
#include "engine/ui/game_cursor.h"
#include "engine/util/front_rand.h"
#include "frontend/clouds_panel.h"
#include "frontend/front_ui.h"
#include "frontend/letter_text.h"
#include "frontend/main_menu.h"
#include "game/game_progress.h"
#include "game/level/game.h"
#include "game/music_playlist.h"
#include "game/scan_text.h"

namespace {

constexpr const char* kTranslation = "data/translation.ini";
constexpr int kMarkerSize = 20;  // markers and spots are hit as 20 x 20 squares
constexpr int kMapSections = 100;  // "Animal%02d" runs out of digits here
const sMaterial kMatPulse(2, 2, 1, 30);
const sMaterial kMatBlink(2, 7, 1, 30);
const sMaterial kMatPopup(4, 2, 1, 30);

void LevelKey(char (&out)[24], int level) { std::snprintf(out, sizeof(out), "level%02d", level); }

// The episode map of a level for the current difficulty.
void EpisodeMap(char* out, size_t size, int level) {
    std::snprintf(out, size, "data/Episodes/e%d/map-mode%d.ini", ProgressEpisodeOf(level), g_progress.mode == 1 ? 1 : 0);
}

// A word of a "%s"-like field that fits size - 1 bytes.  A longer word is
// refused (*refused set), never cut into another name.
bool ScanName(const char** p, char* out, int size, bool* refused) {
    const char* s = *p;
    while (*s && std::isspace((unsigned char)*s)) ++s;
    const char* e = s;
    while (*e && !std::isspace((unsigned char)*e)) ++e;
    if (e == s) return false;
    if (e - s >= size) {
        *refused = true;
        return false;
    }
    std::memcpy(out, s, (size_t)(e - s));
    out[e - s] = 0;
    *p = e;
    return true;
}

int Trunc(float v) { return (int)std::trunc(v); }

// A black veil; alpha 0 shows nothing (the filler paints 0 opaquely).
void Veil(int alpha) {
    if (alpha > 255) alpha = 255;
    if (alpha > 0) grFillRect(0, 0, 800, 600, sColor(0, 0, 0, alpha));
}

}  // namespace

CMapBetweenLevel::CMapBetweenLevel() {
    SetName("MAP_BETWEEN_LEVEL");
    typeSound = sndFindOrCreate("gp_type", 0);
    // A day won by goal or expert goal moves the progress on before curLevel is read, so all
    // reading below works with the new level; after a lost day the level stays.
    if (g_progress.stageWin == STAGE_GOAL || g_progress.stageWin == STAGE_EXPERT) g_progress.AdvanceLevel();
    curLevel = g_progress.level;
    if (g_game && g_game->mapPath[0])
        strCopyN(mapFile, g_game->mapPath, sizeof(mapFile));
    else
        EpisodeMap(mapFile, sizeof(mapFile), curLevel);

    // Children are drawn in the order they are added. MAIN_PURCHASE has to come after the clouds
    // and the buttons and before OK, because Draw paints the map layer right before the plate:
    // what is added earlier lies under the markers.
    CreateChildFromIni(iniPath, "main", 0, -1);
    AddChild(new UI_CloudsPanel());
    CreateChildFromIni(iniPath, "plashka_star", 0, -1);
    CreateChildFromIni(iniPath, "menu", 1, -1);
    CreateChildFromIni(iniPath, "resume", 1, -1);
    plate = CreateChildFromIni(iniPath, "MAIN_PURCHASE", 0, -1);
    okButton = CreateChildFromIni(iniPath, "OK", 0, -1);
    if (plate) {
        plateRestX = plate->x;
        plateRestY = plate->y;
    }
    char fontName[256];
    strCopyN(fontName, iniGetString(iniPath, "main", "font", ""), sizeof(fontName));
    if (fontName[0]) font = grLoadFont(fontName, nullptr);
    congratsX = iniGetInt(iniPath, "CONGRANULATIONS", "x", 0);
    congratsY = iniGetInt(iniPath, "CONGRANULATIONS", "y", 0);
    char key[256];
    strCopyN(key, iniGetString(iniPath, "CONGRANULATIONS", "name", ""), sizeof(key));
    congratsText = new CLetterText(font);
    congratsText->SetText(iniGetWText(kTranslation, key), congratsX, congratsY);
    descText = new CLetterText(font);
    descX = iniGetInt(iniPath, "DESC_ANIMAL", "x", 0);
    descY = iniGetInt(iniPath, "DESC_ANIMAL", "y", 0);
    DisableChild(this, "MAIN_PURCHASE", 0);
    DisableChild(this, "OK", 0);
    iconX = iconRestX = iniGetInt(iniPath, "POS_SPR_ANIMAL", "x", 0);
    iconY = iconRestY = iniGetInt(iniPath, "POS_SPR_ANIMAL", "y", 0);

    CSprite** markers[] = {&sprNotExecuted, &sprGoalExecuted, &sprExpertExecuted,
                           &sprBonusExecuted, &sprNextLevel, &sprCurLevel};
    const char* markerKeys[] = {"NotExecuted", "GoalExecuted", "ExpertlExecuted", "BonusExecuted", "NextLevel", "CurLevel"};
    for (int i = 0; i < 6; ++i) *markers[i] = LoadSprite(iniGetString(iniPath, "sprites", markerKeys[i], ""));
    sparkleSprite = LoadSprite("data/fx/Particle_small.tga");
    BuildSparkles();

    // Spots count from 1, since 0 stands for no bonus game. The passed flag starts at 1, and
    // ReadSpots replaces it for the spots that a level names; a spot without a level keeps it and
    // is drawn with the bonus picture.
    for (int n = 1; n < MAP_SPOTS; ++n) {
        char kx[16], ky[16];
        std::snprintf(kx, sizeof(kx), "hp_%d_x", n);
        std::snprintf(ky, sizeof(ky), "hp_%d_y", n);
        spotPos[n][0] = iniGetInt(iniPath, "hiddenpicture", kx, 0);
        spotPos[n][1] = iniGetInt(iniPath, "hiddenpicture", ky, 0);
        spotPassed[n] = 1;
    }
    sprGoalBonuses = LoadSprite("data/interface/mapbetweenlevel/GoalBonuses.tga");
    ReadLevels();
    ReadAnimals();
    FindNewAnimal();
    ReadSpots();
    // With a new animal the music stays stopped by FindNewAnimal; Update starts it again while the
    // description is being written.
    if (newAnimal == -1) g_musicPlaylist.PlaySingleTrack();
    SelectChild(-1, 0);
}

CMapBetweenLevel::~CMapBetweenLevel() {
    delete congratsText;  // frees its letters
    delete descText;
    congratsText = descText = nullptr;
    sndRelease(typeSound);
    typeSound = nullptr;
    grReleaseSprite(sprGoalBonuses);
    sprGoalBonuses = nullptr;
    grReleaseFont(font);
    font = nullptr;
    sparkles.Free();
    levels.Free();
    animals.Free();
}

// Places 40 to 60 sparkles around the icon at random angles from 0 to 6.28, each at least 0.1 from
// those already stored while draws remain. The full circle has room for only about 62 such angles,
// so redrawing could go on for very long; draws counts over all sparkles, and after 360 a crowded
// angle is accepted.
void CMapBetweenLevel::BuildSparkles() {
    const int n = RandomRange(40, 60);
    int draws = 0;
    auto drawAngle = [&draws] {
        ++draws;
        return (float)(RandomRange(0, 628) / 100.0);
    };
    for (int i = 0; i < n; ++i) {
        HudBarStar s{};
        s.angle = drawAngle();
        auto crowded = [this](float a) {
            for (const HudBarStar& o : sparkles)
                if (std::fabs(a - o.angle) < 0.1f) return true;
            return false;
        };
        while (draws < 360 && crowded(s.angle)) s.angle = drawAngle();
        s.distance = (float)RandomRange(45, 60);
        s.scale = (float)(RandomRange(50, 150) / 100.0);
        s.speed = (float)RandomRange(2, 5);
        s.growSteps = RandomRange(7, 12);
        s.alpha = 0;
        sparkles.PushBack(s);  // a sparkle that cannot be stored is dropped
    }
    sparklesOn = 0;
    iconScale = 10.0f;
}

void CMapBetweenLevel::ReadLevels() {
    for (int lv = 1; lv <= MAP_LEVELS; ++lv) {
        char key[24];
        LevelKey(key, lv);
        const int g = iniGetInt(mapFile, "HiddenPictureGame", key, 0);
        // Only games 1..9 have a spot on the map.
        if (lv == curLevel && g >= 1 && g < MAP_SPOTS) {
            bonusSpot = g;
            bonusPending = g_progress.IsHiddenPicturePassed() ? 0 : 1;
        }
        MapLevelRecord r{};
        r.level = lv;
        const char* pos = iniGetString(iniPath, key, "posStage", "");
        if (ScanInt(&pos, &r.x)) ScanInt(&pos, &r.y);
        // A past level takes its saved stageWin as the state, so the values of stageWin and of the
        // MAP_STATE constants have to agree; the current and the later levels get states of their
        // own.
        r.state = lv < curLevel ? ProgressReadLevelInt(lv, "stageWin", 0)
                                : (lv == curLevel ? MAP_STATE_TO_PLAY : MAP_STATE_NOT_REACHED);
        // k counts the stored objects and n the keys. A refused Object01 leaves no hole, since
        // Object02 goes into slot 1; DrawMapLayer stops at the first empty slot.
        int k = 0;
        for (int n = 0; n < MAP_OBJECTS; ++n) {
            char objKey[16];
            std::snprintf(objKey, sizeof(objKey), "Object%02d", n);
            char value[INI_RESULT_SIZE];
            strCopyN(value, iniGetString(iniPath, key, objKey, ""), sizeof(value));
            if (!value[0]) break;
            const char* p = value;
            char later[MAP_NAME_SIZE] = {}, reached[MAP_NAME_SIZE] = {};
            bool refused = false;
            if (ScanName(&p, later, sizeof(later), &refused)) ScanName(&p, reached, sizeof(reached), &refused);
            if (refused) continue;  // a name that does not fit names no picture
            MapLevelObject& o = r.objects[k];
            if (ScanInt(&p, &o.x)) ScanInt(&p, &o.y);
            r.laterLook[k] = LoadSprite(later);
            o.reached = LoadSprite(reached);
            ++k;
        }
        levels.PushBack(r);
    }
}

// Each DataMap value holds x, y, the picture before the animal is reached and the one after, while
// the objects in ReadLevels have the names first. The first section without DataMap ends the list,
// and a refused section is skipped, so an index into animals need not equal the section number.
void CMapBetweenLevel::ReadAnimals() {
    for (int n = 0; n < kMapSections; ++n) {
        char section[16];
        std::snprintf(section, sizeof(section), "Animal%02d", n);
        char value[INI_RESULT_SIZE];
        strCopyN(value, iniGetString(iniPath, section, "DataMap", ""), sizeof(value));
        if (!value[0]) break;
        MapAnimalRecord a{};
        const char* p = value;
        char later[MAP_NAME_SIZE] = {}, reached[MAP_NAME_SIZE] = {};
        bool refused = false;
        if (ScanInt(&p, &a.x) && ScanInt(&p, &a.y) && ScanName(&p, later, sizeof(later), &refused))
            ScanName(&p, reached, sizeof(reached), &refused);
        if (refused) continue;
        a.laterLook = LoadSprite(later);
        a.reachedLook = LoadSprite(reached);
        a.levelEnabled = iniGetInt(iniPath, section, "LevelEnabled", 0);
        strCopyN(a.type, iniGetString(iniPath, section, "type", ""), sizeof(a.type));
        a.addDraw = iniGetInt(iniPath, section, "add_draw", 0);
        char descKey[MAP_NAME_SIZE];
        strCopyN(descKey, iniGetString(iniPath, section, "desc", ""), sizeof(descKey));
        strCopyW(a.desc, iniGetWText(kTranslation, descKey), MAP_NAME_SIZE);
        a.icon = LoadSprite(iniGetString(iniPath, section, "spr_icon", ""));
        animals.PushBack(a);
    }
}

bool CMapBetweenLevel::BothPassesHold() { return g_progress.IsHiddenPicturePassed() && g_progress.IsPowerUpPassed(); }

// Sets newAnimal when an animal belongs to the current level and is not yet bought. On a level
// with a bonus game it waits until both passes hold. The entry's type is rewritten on the way,
// since BuyAnimal stores it as the purchase's name and IsPurchased looks for that name.
void CMapBetweenLevel::FindNewAnimal() {
    char key[24];
    LevelKey(key, curLevel);
    levelBonusGame = iniGetInt(mapFile, "HiddenPictureGame", key, 0);
    if (levelBonusGame != 0 && !BothPassesHold()) return;
    for (int32_t i = 0; i < animals.count && newAnimal < 0; ++i)
        if (animals[i].levelEnabled == curLevel) newAnimal = i;
    if (newAnimal < 0) return;
    MapAnimalRecord& a = animals[newAnimal];
    descText->SetText(a.desc, descX, descY);
    // The animal arrives as a baby: its purchase is named after the map's
    // section of the baby species.
    char baby[MAP_NAME_SIZE];
    if ((size_t)std::snprintf(baby, sizeof(baby), "%s_baby", a.type) >= sizeof(baby)) {
        newAnimal = -1;  // no such name fits a purchase
        return;
    }
    strCopyN(a.type, baby, sizeof(a.type));
    // These sections are those of mapFile, not of the screen's own layout. A type dog becomes
    // dog_baby and, when Animal07 there has that type, Animal07; with no match the baby name
    // stays.
    for (int n = 0; n < kMapSections; ++n) {
        char section[16];
        std::snprintf(section, sizeof(section), "Animal%02d", n);
        const char* type = iniGetString(mapFile, section, "type", "");
        if (!type[0]) break;
        if (strICmp(type, baby) == 0) {
            strCopyN(a.type, section, sizeof(a.type));
            break;
        }
    }
    if (g_progress.IsPurchased(a.type)) {
        newAnimal = -1;  // already in the park
        return;
    }
    g_musicPlaylist.Stop(0);
}

// Finds the level whose bonus game each spot is, reading every level from its own episode's map. A
// spot named by no level keeps 0, and if two levels name one spot the later level wins.
void CMapBetweenLevel::ReadSpots() {
    for (int& s : spotLevel) s = 0;
    char file[256] = {};
    for (int lv = 1; lv < MAP_LEVELS; ++lv) {
        EpisodeMap(file, sizeof(file), lv);
        char key[24];
        LevelKey(key, lv);
        const int n = iniGetInt(file, "HiddenPictureGame", key, 0);
        if (n < 1 || n >= MAP_SPOTS) continue;
        spotLevel[n] = lv;
        spotPassed[n] = ProgressReadLevelInt(lv, "PassHiddenPictureGames", 0) != 0;
    }
}

// True while the current level still has a bonus game to pass; its marker then cannot be chosen,
// only the spot.
bool CMapBetweenLevel::SpotToPlay() {
    bool named = false;
    for (int n = 1; n < MAP_SPOTS; ++n) named = named || spotLevel[n] == curLevel;
    return named && !g_progress.IsHiddenPicturePassed();
}

// Gives a marker chosen earlier its saved result back. It has to run before a new marker is set to
// MAP_STATE_TO_PLAY, or it would undo that choice as well.
void CMapBetweenLevel::RestoreToPlayMarkers() {
    for (MapLevelRecord& r : levels)
        if (r.state == MAP_STATE_TO_PLAY) r.state = ProgressReadLevelInt(r.level, "stageWin", 0);
}

// ---------------------------------------------------------------- input

void CMapBetweenLevel::ChooseReplay(int px, int py) {
    // Level markers are tried before the spots. With curLevel 9, a press on the marker of level 4
    // writes the saved result of 4, level 4, curLevel 9 and bonus game 0; level 9 itself counts
    // only when SpotToPlay is false.
    for (MapLevelRecord& r : levels) {
        if (!PointInRect(r.x, r.y, kMarkerSize, kMarkerSize, px, py)) continue;
        if (r.level < curLevel || (r.level == curLevel && !SpotToPlay())) {
            ProgressWriteReplay({ProgressReadLevelInt(r.level, "stageWin", 0), r.level, curLevel, 0});
            bonusPending = 0;
            RestoreToPlayMarkers();
            r.state = MAP_STATE_TO_PLAY;
            return;
        }
        break;  // the marker under the pointer may not be chosen: try the spots
    }
    for (int n = 1; n < MAP_SPOTS; ++n) {
        const int s = spotLevel[n];
        if (!PointInRect(spotPos[n][0], spotPos[n][1], kMarkerSize, kMarkerSize, px, py)) continue;
        if (s < 1 || s > curLevel) continue;
        bonusSpot = n;
        ProgressWriteReplay({ProgressReadLevelInt(s, "stageWin", 0), s, curLevel, n});
        bonusPending = 1;
        RestoreToPlayMarkers();
        return;
    }
}

// A key finishes both texts at once. lParam is read as a pointer position, so a press while
// choiceOpen is set can pick a marker or a spot. While clock is 0 the base class does not see the
// key.
int CMapBetweenLevel::OnKeyDown(uint32_t key, intptr_t lParam) {
    congratsText->Finish();
    descText->Finish();
    if (choiceOpen) ChooseReplay(uiLParamX(lParam), uiLParamY(lParam));
    if (clock != 0) return UIWndSprite::OnKeyDown(key, lParam);
    return 1;
}

void CMapBetweenLevel::BuyAnimal() {
    if (newAnimal < 0 || newAnimal >= animals.count) return;
    const MapAnimalRecord& a = animals[newAnimal];
    PurchaseRecord r;
    strCopyN(r.name, a.type, sizeof(r.name));
    // x carries the level that brings the animal, not a place on the map.
    r.x = a.levelEnabled;
    r.add_draw = a.addDraw;
    g_progress.AddPurchase(r);
    g_progress.Save(1);
}

int CMapBetweenLevel::OnCommand(UIWnd* sender) {
    if (fadeState != 1) return 0;
    const char* name = sender ? sender->name : "";
    // In step 7 any command closes the popup, but only OK buys. BuyAnimal has to come first,
    // because ClosePopup resets newAnimal.
    if (revealState == 7) {
        if (strICmp(name, "OK") == 0) BuyAnimal();
        ClosePopup();
        return 1;
    }
    if (strICmp(name, "menu") == 0) {
        fadeClockMs = 0;
        toMenu = 1;
        fadeState = 2;
    } else if (strICmp(name, "resume") == 0) {
        toResume = 1;
        fadeClockMs = 0;
        fadeState = 2;
        // A choice of what comes next anyway is no replay.
        const sReplayChoice c = ProgressReadReplay();
        // Two choices are dropped: the current level's own bonus game while it is not passed, and
        // the current level itself. With curLevel 9, a record for level 9 with its marker set to
        // play is replaced by an empty one, while one for level 4 stays.
        bool plain = c.hiddenGame >= 1 && c.hiddenGame < MAP_SPOTS && spotLevel[c.hiddenGame] == curLevel &&
                     !g_progress.IsHiddenPicturePassed();
        for (const MapLevelRecord& r : levels) plain = plain || (r.state == MAP_STATE_TO_PLAY && c.level == curLevel);
        if (plain) ProgressWriteReplay(sReplayChoice{});
    }
    return 1;
}

// ---------------------------------------------------------------- update

void CMapBetweenLevel::StartReveal() {
    plateScaleX = plateScaleY = 0.0f;
    revealState = 1;
    plateAlpha = 0;
    growPhaseX = growPhaseY = 1;
    revealCount = 0;
    choiceOpen = 0;
    EnableChild(this, "menu", 0);
    EnableChild(this, "resume", 0);
    iconSprite = animals[newAnimal].icon;
}

namespace {

// One axis of the plate's growth: past 1.2 it turns, below 1.0 it settles.
void GrowAxis(float* scale, int32_t* phase, float grow, float shrink) {
    // With grow and shrink both 0.07 the scale climbs to 1.26 in 18 calls, falls to 0.98 in 4 more
    // and settles at exactly 1.0. Phase -1 marks the end, and further calls change nothing.
    if (*phase == 1) *scale += grow;
    else if (*phase == 2) *scale -= shrink;
    if (*phase == 1 && *scale > 1.2f) *phase = 2;
    if (*phase == 2 && *scale < 1.0f) {
        *scale = 1.0f;
        *phase = -1;
    }
}

// A shake offset: -a .. a - 1 from the front door's generator.
int ShakeOffset(int a) {
    // Taking one off keeps r below 32767 for a draw of up to 32767, so the quotient stays under
    // 2a. With a = 4, r = 32766 gives 7 and an offset of 3; r = 0 gives -4.
    int r = FrontRand() - 1;
    if (r < 0) r = 0;
    return r * 2 * a / 32767 - a;
}

}  // namespace

// Advances the popup once per update, whatever dtMs is: 1 waits and grows the plate, 2 writes the
// congratulation, 3 shrinks the icon to its normal size, 4 shakes plate, icon and congratulation,
// 5 writes the description, 6 fades OK in, and 7 waits for OnCommand. Each step starts the next by
// setting revealState, which also decides what Draw paints.
void CMapBetweenLevel::StepReveal() {
    switch (revealState) {
        case 1:
            if (revealCount == 20) sndPlay("gp_new_animal", 0);
            // Counts from 0 to 30, so 31 updates pass before the plate moves; the sound falls on
            // the one that finds 20.
            if (revealCount <= 30) {
                ++revealCount;
                break;
            }
            GrowAxis(&plateScaleX, &growPhaseX, 0.05f, 0.1f);
            GrowAxis(&plateScaleY, &growPhaseY, 0.07f, 0.07f);
            plateAlpha = plateAlpha + 5 > 255 ? 255 : plateAlpha + 5;
            // The alpha has gained less than 150 when both axes settle, so it is set to 255
            // outright. Draw scales the plate only in step 1 and while closing; from step 2 on the
            // plate is left to the ordinary drawing of children.
            if (growPhaseX == -1 && growPhaseY == -1) {
                plateAlpha = 255;
                revealState = 2;
                EnableChild(this, "MAIN_PURCHASE", 0);
            }
            break;
        case 2:
            if (!congratsText->started) {
                sndPlay("gp_congratulations", 0);
                congratsText->Start();
            } else if (congratsText->done) {
                revealState = 3;
            }
            break;
        case 3:
            if (iconScale > 1.0f) {
                // The scale runs 10, 8.6, 7.23 and so on to 2.01 and 0.77, where the sparkles
                // start; the next update snaps it to 1.
                iconScale -= iconScale * 0.02f + 1.2f;
                if (iconScale < 1.5f) sparklesOn = 1;
            } else {
                iconScale = 1.0f;
                revealState = 4;
                shakeCount = 0;
            }
            break;
        case 4:
            if (shakeCount < 20) {
                // The shake fades from 4 pixels at count 0 to 2 at count 10 and, after truncation,
                // to 0 from count 16 on. Offsets are added to the rest places, so no drift builds
                // up.
                const int a = Trunc((float)(20 - shakeCount) * 4.0f / 20.0f);
                iconX = iconRestX + ShakeOffset(a);
                iconY = iconRestY + ShakeOffset(a);
                const int px = plateRestX + ShakeOffset(a), py = plateRestY + ShakeOffset(a);
                if (plate) {
                    plate->x = (int16_t)px;
                    plate->y = (int16_t)py;
                }
                congratsText->x = congratsX + ShakeOffset(a);
                congratsText->y = congratsY + ShakeOffset(a);
                ++shakeCount;
            } else {
                iconX = iconRestX;
                iconY = iconRestY;
                if (plate) {
                    plate->x = (int16_t)plateRestX;
                    plate->y = (int16_t)plateRestY;
                }
                congratsText->x = congratsX;
                congratsText->y = congratsY;
                revealState = 5;
            }
            break;
        case 5:
            if (!descText->started) {
                descText->Start();
                if (typeSound) sndPlayHandle(typeSound, -1);
            } else if (descText->done) {
                revealState = 6;
            }
            break;
        case 6:
            if (!okButton) {
                // Nothing to confirm with: the popup would wait for ever.
                BuyAnimal();
                ClosePopup();
                break;
            }
            // OK is enabled fully transparent and gains 15 per update: 17 updates reach 255, and
            // the next one moves to step 7 and focuses it. Until then OnCommand takes no notice of
            // OK.
            if (!IsChildEnabled(this, "OK")) {
                EnableChild(this, "OK", 1);
                sColor c = okButton->colour;
                c.a = 0;
                okButton->SetColor(c);
            } else {
                sColor c = okButton->colour;
                if (c.a + 15 > 255) {
                    c.a = 255;
                    revealState = 7;
                    SelectChild(FindChildIndex("OK"), 0);
                } else {
                    c.a = (uint8_t)(c.a + 15);
                }
                okButton->SetColor(c);
            }
            break;
        default:
            break;
    }
}

// Each sparkle brightens by 15 for growSteps updates and then fades by 15. With growSteps 7 it
// reaches 105, is back at 0 seven updates later and is removed by the next one. After RemoveAt the
// index stays, because another sparkle may have taken the slot.
void CMapBetweenLevel::StepSparkles() {
    for (int32_t i = 0; i < sparkles.count;) {
        HudBarStar& s = sparkles[i];
        s.growSteps -= 1;
        if (s.growSteps < 0) {
            s.alpha -= 15;
            if (s.alpha < 0) {
                sparkles.RemoveAt(i);
                continue;
            }
        } else {
            s.alpha += 15;
        }
        s.distance += s.distance * 0.05f + s.speed;
        ++i;
    }
}

void CMapBetweenLevel::ClosePopup() {
    plateScaleX = plateScaleY = 1.0f;
    plateAlpha = 255;
    growPhaseX = growPhaseY = 2;
    closing = 1;
    DisableChild(this, "MAIN_PURCHASE", 0);
    DisableChild(this, "OK", 0);
    newAnimal = -1;
    revealState = 0;
}

void CMapBetweenLevel::OpenMainMenu() {
    UIWnd* owner = parent;
    if (!owner) return;
    UIMenuMain* menu = new UIMenuMain();
    owner->AddChild(menu);
    menu->SlideIn();
    // g_game is cleared along with the removal because its object is going to be deleted, and the
    // constructor here reads mapPath whenever g_game is set.
    if (g_game && g_game->parent == owner) {
        owner->RemoveChild(g_game);  // the controller deletes it once this update is over
        g_game = nullptr;
    }
    owner->RemoveChild(this);  // nothing of this screen is touched after it
}

int CMapBetweenLevel::Update(int dtMs) {
    congratsText->Update(dtMs);
    descText->Update(dtMs);
    if (descText->started && typeSound) {
        if (descText->done) {
            if (sndIsPlaying(typeSound)) sndStop(typeSound);
        } else {
            if (!sndIsPlaying(typeSound)) sndPlayHandle(typeSound, -1);
            if (!sndIsMusicPlaying()) g_musicPlaylist.PlaySingleTrack();
        }
    }
    // One update in 22 repeats the pointer's position as a mouse move, so widgets that change
    // under a resting pointer are noticed.
    if (hoverRefreshCount > 20) {
        if (g_cursor) OnMouseMove(0, uiPackPos(g_cursor->x, g_cursor->y));
        hoverRefreshCount = 0;
    } else {
        ++hoverRefreshCount;
    }
    fadeClockMs += dtMs;
    if (fadeState == 0 && fadeClockMs >= fadeInMs) {
        fadeClockMs = 0;
        fadeState = 1;
    } else if (fadeState == 2 && fadeClockMs >= fadeOutMs) {
        // Clamped so that Draw paints the veil at exactly 255: the black picture is presented
        // before the menu is built or done is raised.
        fadeClockMs = fadeOutMs;
        Draw();
        grPresent();
        if (toMenu) {
            OpenMainMenu();
            return 0;
        }
        if (toResume) {
            done = 1;
            return 0;
        }
    }
    if (newAnimal == -1) {
        choiceOpen = 1;
    } else {
        if (revealState == 0) StartReveal();
        StepReveal();
        if (newAnimal != -1 && sparklesOn) StepSparkles();
    }
    if (closing) {
        // Both scales start at 1 and shrink alike, so testing X is enough; 29 updates of 0.035
        // bring them below 0.
        plateScaleX -= 0.035f;
        plateScaleY -= 0.035f;
        plateAlpha = Trunc(255.0f * plateScaleX);
        if (plateScaleX <= 0.0f) {
            plateScaleX = plateScaleY = 0.0f;
            iconSprite = nullptr;
            EnableChild(this, "menu", 1);
            EnableChild(this, "resume", 1);
            closing = 0;
            choiceOpen = 1;
        }
    }
    if (choiceOpen) {
        pulseClockMs = (pulseClockMs + dtMs) % pulsePeriodMs;
        pulseScale = 1.0f + 0.2f * std::sin(2.0f * 3.14159265f * (float)pulseClockMs / (float)pulsePeriodMs);
        if (levelBonusGame == 0 || BothPassesHold()) {
            blinkClockMs += dtMs;
            // blink is 0 in the first step, 1 in the second and so on, until blinkCount steps have
            // passed; then it stays 0.
            blink = (float)((blinkClockMs / blinkStepMs) % 2);
            if (blinkClockMs >= blinkCount * blinkStepMs) blink = 0.0f;
        }
    }
    UIWnd::Update(dtMs);
    return 1;
}

// ---------------------------------------------------------------- drawing

void CMapBetweenLevel::DrawPulsing(CSprite* spr, int px, int py) {
    if (!spr) return;
    // The picture grows about its centre: 20 pixels wide at x 100 and scale 1.2, it is drawn from
    // 98 with a width of 24.
    const float w = (float)spr->width, h = (float)spr->height;
    grDrawMatStretch(kMatPulse, Trunc((float)px + w / 2.0f - w * pulseScale / 2.0f),
                     Trunc((float)py + h / 2.0f - h * pulseScale / 2.0f), Trunc(w * pulseScale), Trunc(h * pulseScale),
                     spr, 0, 0, spr->width, spr->height, sColor(0xFFFFFFFFu), (int)clock);
}

void CMapBetweenLevel::DrawMapLayer() {
    const int frame = (int)clock;
    for (const MapLevelRecord& r : levels) {
        CSprite* pic = nullptr;
        switch (r.state) {
            case MAP_STATE_GOAL: pic = sprGoalExecuted; break;
            case MAP_STATE_EXPERT: pic = sprExpertExecuted; break;
            case MAP_STATE_TO_PLAY: pic = bonusPending ? sprNotExecuted : sprNextLevel; break;
            case MAP_STATE_NOT_REACHED: pic = sprNotExecuted; break;
            default: break;
        }
        // The current level shows the CurLevel picture when another marker or a spot was chosen
        // and no bonus game of its own remains.
        if (r.level == curLevel && r.state != MAP_STATE_TO_PLAY && !SpotToPlay()) {
            if (sprCurLevel) grDraw(r.x, r.y, sprCurLevel, frame);
        } else if (pic) {
            grDraw(r.x, r.y, pic, frame);
            if (r.state == MAP_STATE_TO_PLAY && !bonusPending && newAnimal == -1) DrawPulsing(pic, r.x, r.y);
        }
        for (int k = 0; k < MAP_OBJECTS && r.objects[k].reached; ++k) {
            CSprite* s = r.level <= curLevel ? r.objects[k].reached : r.laterLook[k];
            if (s) grDraw(r.objects[k].x, r.objects[k].y, s, frame);
        }
    }
    for (int n = 1; n < MAP_SPOTS; ++n) {
        if (spotLevel[n] != curLevel) continue;
        if (sprCurLevel) grDraw(spotPos[n][0], spotPos[n][1], sprCurLevel, frame);
        break;
    }
    for (int n = 1; n < MAP_SPOTS; ++n)
        if (spotPassed[n] && sprGoalBonuses) grDraw(spotPos[n][0], spotPos[n][1], sprGoalBonuses, 0);
    const bool passes = levelBonusGame == 0 || BothPassesHold();
    for (const MapAnimalRecord& a : animals) {
        // On the current level the animal changes its look only if the level has no bonus game or
        // both passes hold, the same rule as in FindNewAnimal.
        CSprite* pic = a.levelEnabled < curLevel || (a.levelEnabled == curLevel && passes) ? a.reachedLook : a.laterLook;
        if (!pic) continue;
        grDraw(a.x, a.y, pic, frame);
        if (a.levelEnabled == curLevel) {
            const float b = std::trunc(blink * 128.0f);
            const int v = b > 255.0f ? 255 : (int)b;
            grDrawMatStretch(kMatBlink, a.x, a.y, pic->width, pic->height, pic, 0, 0, pic->width, pic->height,
                             sColor(v, v, v, 255), frame);
        }
    }
    // The veil thins with the plate from 120, the value used during the reveal, so closing starts
    // without a jump; scale 0.5 gives 60.
    if (closing) Veil(Trunc(plateScaleX * 120.0f));
    if (revealState != 0) Veil(120);
}

void CMapBetweenLevel::DrawPopup() {
    congratsText->Draw();
    descText->Draw();
    if (sparklesOn) {
        for (int32_t i = 0; i < sparkles.count;) {
            const HudBarStar& s = sparkles[i];
            const int sx = Trunc(std::cos(s.angle) * s.distance + (float)iconRestX);
            const int sy = Trunc(std::sin(s.angle) * s.distance + (float)iconRestY);
            if (sx < 0 || sx > 800 || sy < 0 || sy > 600) {
                sparkles.RemoveAt(i);  // left the scene
                continue;
            }
            const int a = s.alpha > 255 ? 255 : s.alpha;
            DrawSpriteScaledXY(kMatPopup, sx, sy, sparkleSprite, s.scale, s.scale, sColor(a, a, a, a), (int)clock, 0, 0,
                               0, 0);
            ++i;
        }
    }
}

int CMapBetweenLevel::Draw() {
    // The base class's Draw is not called, as the map layer has to go in between two children; the
    // loop stops at the first empty slot.
    bool layerDrawn = false;
    for (int i = 0; i < UIWND_MAX_CHILDREN && children[i]; ++i) {
        if (!layerDrawn && strICmp(children[i]->name, "MAIN_PURCHASE") == 0) {
            DrawMapLayer();
            layerDrawn = true;
        }
        children[i]->Draw();
    }
    if (!layerDrawn) DrawMapLayer();  // a layout without the plate still shows the map
    if (bonusPending && bonusSpot != 0 && newAnimal == -1) DrawPulsing(sprNextLevel, spotPos[bonusSpot][0], spotPos[bonusSpot][1]);
    if ((closing || revealState == 1) && plate)
        DrawChildScaled(this, "MAIN_PURCHASE", plate->x + plate->xs / 2, plate->y + plate->ys / 2, kMatPopup,
                        sColor(255, 255, 255, plateAlpha < 0 ? 0 : plateAlpha), plateScaleX, plateScaleY);
    if (fadeState == 0) {
        const float f = (float)fadeClockMs / (float)fadeInMs;
        if (f != 0.0f) Veil(Trunc(255.0f - 255.0f * f));
    } else if (fadeState == 2) {
        const float f = (float)fadeClockMs / (float)fadeOutMs;
        if (f != 0.0f) Veil(Trunc(255.0f * f));
    }
    if (revealState != 0) DrawPopup();
    // The icon comes last so that it lies over the plate, the texts and the sparkles; before step
    // 3 it is held back.
    if (iconSprite && revealState >= 3)
        DrawSpriteScaledXY(kMatPopup, iconX, iconY, iconSprite, iconScale, iconScale, sColor(0xFFFFFFFFu), (int)clock, 0,
                           0, 0, 0);
    return 1;
}

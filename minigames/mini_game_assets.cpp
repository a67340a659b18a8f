// The mini-game window's assets: what LoadCommon loads once per level, the
// faces of the species, and the set-up steps every game shares.
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <cstring>

#include "engine/gr/font.h"
#include "engine/gr/sprite.h"
#include "engine/ini/ini.h"
#include "engine/ui/child_helpers.h"
#include "engine/ui/game_cursor.h"
#include "engine/util/str.h"
#include "game/game_progress.h"
#include "game/level/game.h"
#include "game/objects/animal.h"
#include "minigames/mini_game_sprite.h"
#include "minigames/mini_game_window.h"

namespace {

void ReadPoint(const char* ini, const char* section, const char* key, sPoint* p) {
    mgReadPair(ini, section, key, &p->x, &p->y);
}

// "%d %d %s": x, y and a picture name cut to the buffer.  False for a
// missing or broken value.
bool ReadPlacedName(const char* value, int* px, int* py, char (&name)[MG_NAME_SIZE]) {
    // Emptied first, so a failed read leaves no old name behind. The coordinates may be partly
    // written on failure, so callers use them only after true.
    name[0] = 0;
    if (!value || !*value) return false;
    return std::sscanf(value, "%d %d %255s", px, py, name) == 3;
}

// Runs parallel to kPuzzleKinds, and both index puzzlePieces: entry 2 here loads the list that
// kind 10 gets. Reorder the two tables together.
const char* const kPuzzleSections[MG_PUZZLE_SPECIES] = {"avatarLion",    "avatarElephant", "avatarPanda",
                                                         "avatarPinguin", "avatarSeal",     "avatarPeacock",
                                                         "avatarOstrich"};
const int kPuzzleKinds[MG_PUZZLE_SPECIES] = {8, 33, 10, 11, 49, 54, 56};

// The order matters: entry i becomes sndHouseObject[i].
const char* const kHouseSounds[5] = {"mg_01_2_tennis", "mg_01_2_weight2", "mg_01_2_weight1", "mg_01_2_spring",
                                     "mg_01_2_ball"};

void ReleasePieces(CDynArray<PuzzlePiece>& list) {
    for (PuzzlePiece& p : list) mgReleaseSprite(&p.sprite);
    list.Free();
}

}  // namespace

void CMiniGameWindow::GamePath(char* out, const char* file) const {
    // The buffer must hold MG_PATH_SIZE characters; a longer path is cut. The file part brings its
    // own leading slash.
    std::snprintf(out, MG_PATH_SIZE, "%s%s", episodeFolder, file);
}

// ---------------------------------------------------------------- LoadCommon

void CMiniGameWindow::ReleaseAssets() {
    // LoadCommon calls this before it overwrites the same members, so any picture or sound added
    // there needs its release here as well.
    for (CDynArray<PuzzlePiece>& list : puzzlePieces) ReleasePieces(list);
    for (MiniGameAvatar& a : avatars) a.Release();
    // Takes the addresses of the members, so the helper works on the member pointers themselves,
    // not on copies.
    for (CSprite** s : {&sprGlow, &sprPiano, &sprExhalation, &sprBarFull, &sprBarEmpty, &sprBackHospital,
                        &sprBackHouseRun, &thermometers[0].sprite, &thermometers[1].sprite, &thermometers[2].sprite})
        mgReleaseSprite(s);
    for (CSound** s : {&sndOpen, &sndDryStart, &sndDryLoop, &sndDryStop, &sndBarUp, &sndBarDown, &sndNailToggle,
                       &sndNailClick, &sndHouseObject[0], &sndHouseObject[1], &sndHouseObject[2], &sndHouseObject[3],
                       &sndHouseObject[4]})
        mgReleaseSound(s);
    // The current face borrowed the pictures just released.
    avatar.CopyFrom(MiniGameAvatar());
}

void CMiniGameWindow::LoadPuzzlePieces(const char* ini, const char* section, CDynArray<PuzzlePiece>& list) {
    // Makes a second load replace the old pieces instead of adding to them.
    ReleasePieces(list);
    for (int i = 0;; ++i) {
        char key[24];
        std::snprintf(key, sizeof(key), "puzzle%02d", i);
        int px, py;
        char name[MG_NAME_SIZE];
        // Stops at the first missing or broken entry; a piece after a gap in the numbering is not
        // read.
        if (!ReadPlacedName(iniGetString(ini, section, key, ""), &px, &py, name)) break;
        PuzzlePiece p = {px, py, 0, 0, mgLoadSprite(name)};
        // The list didn't take the piece, so its picture is released here and the pieces read so
        // far are kept.
        if (!list.PushBack(p)) {
            mgReleaseSprite(&p.sprite);
            break;
        }
    }
}

CDynArray<PuzzlePiece>& CMiniGameWindow::GetPuzzlePieces(int kind) {
    // Searches all kinds but the last, whose list also serves any unknown kind, so the caller gets
    // a valid reference. Kind 11 gives list 3; kind 56 or an unlisted kind gives list 6.
    for (int i = 0; i < MG_PUZZLE_SPECIES - 1; ++i)
        if (kPuzzleKinds[i] == kind) return puzzlePieces[i];
    return puzzlePieces[MG_PUZZLE_SPECIES - 1];
}

void CMiniGameWindow::LoadCommon() {
    ReleaseAssets();
    pathPuzzle[0] = 0;
    char path[MG_PATH_SIZE];
    // Levels 1 to 26 skip the puzzle: its lists stay empty after ReleaseAssets and pathPuzzle
    // stays blank. Levels below 1 and from 27 on load it.
    if (g_progress.level < 1 || g_progress.level >= 27) {
        GamePath(pathPuzzle, "/MiniGame/puzzle.ini");
        ReadPoint(pathPuzzle, "SelectPuzzle", "pos00", &puzzlePos[0]);
        ReadPoint(pathPuzzle, "SelectPuzzle", "pos01", &puzzlePos[1]);
        ReadPoint(pathPuzzle, "SelectPuzzle", "pos02", &puzzlePos[2]);
        for (int i = 0; i < MG_PUZZLE_SPECIES; ++i) LoadPuzzlePieces(pathPuzzle, kPuzzleSections[i], puzzlePieces[i]);
        sprGlow = mgLoadSprite(iniGetString(pathPuzzle, "main", "sprGlow", ""));
    }

    GamePath(path, "/MiniGame/public.ini");
    // The avatars share their index with g_miniGameSpecies, which SelectAvatar relies on.
    for (int i = 0; i < MINIGAME_SPECIES; ++i) avatars[i].Load(path, g_miniGameSpecies[i].section);
    // ReleaseAssets leaves burst alone, so it is created on the first load and kept for later
    // ones.
    if (!burst) {
        burst = new CEffectEmotion();
        burst->LoadSprites(path);
    }

    GamePath(pathMusic, "/MiniGame/music.ini");
    sprPiano = mgLoadSprite(iniGetString(pathMusic, "piano", "spr", ""));

    GamePath(pathDryer, "/MiniGame/dryer.ini");
    sprExhalation = mgLoadSprite(iniGetString(pathDryer, "main", "sprExhalation", ""));
    timePlaySndStart = iniGetInt(pathDryer, "main", "timePlaySndStart", 0);

    GamePath(pathHospital, "/MiniGame/hospital.ini");
    sprBarFull = mgLoadSprite(iniGetString(pathHospital, "bar", "sprFull", ""));
    sprBarEmpty = mgLoadSprite(iniGetString(pathHospital, "bar", "sprEmpty", ""));
    for (int i = 0; i < 3; ++i) {
        char key[24];
        std::snprintf(key, sizeof(key), "spr%02d", i);
        int px, py;
        char name[MG_NAME_SIZE];
        // A thermometer with a missing or broken entry gets no picture; the other two are still
        // read.
        if (ReadPlacedName(iniGetString(pathHospital, "rgThermometer", key, ""), &px, &py, name)) {
            thermometers[i].x = px;
            thermometers[i].y = py;
            thermometers[i].sprite = mgLoadSprite(name);
        }
        // Set for each zone, whether or not its thermometer was found.
        zoneAlpha[i] = 150;
    }
    sprBackHospital = mgLoadSprite(iniGetString(pathHospital, "main", "sprBack", ""));
    sndBarUp = mgFindSound("mg_01_3_up");
    sndBarDown = mgFindSound("mg_01_3_down");
    flySpeed = iniGetInt(pathHospital, "main", "FlySpeed", 0);
    xBar = iniGetInt(pathHospital, "main", "xBar", 0);
    yBar = iniGetInt(pathHospital, "main", "yBar", 0);

    GamePath(pathHouseRun, "/MiniGame/house_run.ini");
    sprBackHouseRun = mgLoadSprite(iniGetString(pathHouseRun, "main", "sprBack", ""));
    ReadPoint(pathHouseRun, "main", "Center", &houseCenter);
    deltaCorner = iniGetFloat(pathHouseRun, "main", "DeltaCorner", 0.0f);
    radius = iniGetFloat(pathHouseRun, "main", "Radius", 0.0f);
    scaleSmall = iniGetFloat(pathHouseRun, "main", "ScaleSmall", 0.0f);
    // Centres the five slots on 4.71, about three quarters of a turn in radians. With deltaCorner
    // 0.5 the angles are 3.71, 4.21, 4.71, 5.21 and 5.71.
    const float a0 = 4.71f - 2.0f * deltaCorner;
    for (int i = 0; i < 5; ++i) {
        slotAngle[i] = a0 + (float)i * deltaCorner;
        // The sine is subtracted because y grows downwards on the screen. At 4.71 the cosine is
        // near 0 and the sine near -1, so slot 2 lies about one radius straight below the centre,
        // with slots 0 and 1 to its left for small steps.
        slot[i] = sPoint((int)((float)houseCenter.x + radius * cosf(slotAngle[i])),
                         (int)((float)houseCenter.y - radius * sinf(slotAngle[i])));
    }

    sndOpen = mgFindSound("gp_mgame");
    for (int i = 0; i < 5; ++i) sndHouseObject[i] = mgFindSound(kHouseSounds[i]);
    sndDryStart = mgFindSound("mg_02_1_dry_start");
    sndDryLoop = mgFindSound("mg_02_1_dry_loop");
    sndDryStop = mgFindSound("mg_02_1_dry_stop");
    sndNailToggle = mgFindSound("mg_02_2_toggle");
    sndNailClick = mgFindSound("mg_02_2_click");
}

// ---------------------------------------------------------------- faces

void CMiniGameWindow::SelectAvatar(int kind, const char* ini, char* out, int outSize) {
    char name[MG_NAME_SIZE] = {};
    const int i = MiniGameSpeciesIndex(kind);
    // A kind without an entry keeps the present face and leaves the name empty.
    if (i >= 0) {
        strCopyN(name, g_miniGameSpecies[i].section, sizeof(name));
        avatar.CopyFrom(avatars[i]);
    }
    // The position comes from this game's own ini, so one shared face can sit elsewhere in each
    // game. It is read after CopyFrom so that the copy can't overwrite it.
    avatar.x = iniGetInt(ini, name, "x", 0);
    avatar.y = iniGetInt(ini, name, "y", 0);
    // Hands back the section name, so a game can read more entries for the same animal, as
    // SetupWash does for its spots.
    if (out && outSize > 0) strCopyN(out, name, (size_t)outSize);
}

// ---------------------------------------------------------------- the common set-up

UIWnd* CMiniGameWindow::MakeWidget(const char* ini, const char* section, int state) {
    // A restarted game finds the widget of its last run and reuses it, so no second child of the
    // same name is made.
    if (FindChild(section)) return FindChild(section);
    return CreateChildFromIni(ini, section, state, -1);
}

void CMiniGameWindow::ReleaseSetup() {
    mgReleaseSprite(&sprTitle);
    mgReleaseSprite(&sprBack);
    if (gameFont) grReleaseFont(gameFont);
    // Cleared so that another call, or a set-up without SETUP_FONT, doesn't meet a released font.
    gameFont = nullptr;
}

void CMiniGameWindow::CommonSetup(const char* ini, const char* okName, int flags, int cursorKind) {
    // The games call MakeWidget first; without the widget this reset is skipped. Alpha goes back
    // to 255 because PickPuzzle takes a lower value as a sign that the end is under way.
    if (UIWnd* ok = FindChild(okName)) {
        ok->colour.a = 255;
        DisableChild(this, okName, 0);
    }
    // The flags let each game take just the steps it needs; without a level or a cursor object the
    // matching step is skipped.
    if ((flags & SETUP_CURSOR_POS) && game) {
        cursorX = game->mouseX;
        cursorY = game->mouseY;
    }
    if ((flags & SETUP_CURSOR_KIND) && g_cursor) g_cursor->SetKind(cursorKind);
    // Alpha 0 keeps the grade colour invisible until a blink raises it.
    blinkColor = mgGradeColor(MG_BAD, 0);
    blink.duration = -1;
    if (burst) burst->LoadParams(ini);
    // Each start reloads the game's pictures: the last game's go first.
    ReleaseSetup();
    if (flags & SETUP_FONT) {
        const char* font = iniGetString(ini, "main", "font", "");
        if (font && *font) gameFont = grLoadFont(font, nullptr);
    }
    if (flags & SETUP_TITLE) {
        sprTitle = mgLoadSprite(iniGetString(ini, "title", "spr", ""));
        if (sprTitle) {
            titleW = sprTitle->width;
            titleH = sprTitle->height;
        }
        titleX = iniGetInt(ini, "Title", "x", 0);
        titleY = iniGetInt(ini, "Title", "y", 0);
        // The ini holds a translation key, not the title itself; a missing translation leaves the
        // title empty.
        const char* key = iniGetString(ini, "title", "name", "");
        const char16_t* text = iniGetWText("data/translation.ini", key ? key : "");
        strCopyW(titleText, text ? text : u"", MG_TITLE_SIZE);
    }
    if (flags & SETUP_BACK) sprBack = mgLoadSprite(iniGetString(ini, "main", "sprBack", ""));
    x = (int16_t)iniGetCoord(ini, "main", "x", 0);
    y = (int16_t)iniGetCoord(ini, "main", "y", 0);
    // Fills avatarSection as well as the face. Without a client the kind is -1.
    SelectAvatar(client ? client->kind : -1, ini, avatarSection, sizeof(avatarSection));
    // Set after the face is chosen, so the game starts from the bad mood whatever the copied face
    // held.
    avatar.mood = MG_BAD;
}

void CMiniGameWindow::ReadScore(const char* ini) {
    // Missing entries count as 0.
    selectFalse = iniGetInt(ini, "score", "SelectFalse", 0);
    selectMedium = iniGetInt(ini, "score", "SelectMedium", 0);
    selectTrue = iniGetInt(ini, "score", "SelectTrue", 0);
}

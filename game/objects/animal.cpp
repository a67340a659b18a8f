// CAnimal: files, balance, statuses and their sounds.
#include "game/objects/animal.h"

#include <cstdio>

#include "engine/app/log.h"
#include "engine/gr/load_sprite.h"
#include "engine/gr/sprite.h"
#include "engine/ini/ini.h"
#include "engine/snd/snd.h"
#include "engine/util/str.h"
#include "game/level/request_table.h"

namespace {

// The order must match the ANIMAL_SND_ indices: the constructor stores the sound of key i in
// sounds[i], and the status code reads it back by index.
const char* const kSoundKeys[ANIMAL_SOUNDS] = {"Drop",      "AngryStart", "AngryLoopMove", "AngryLoop", "AngryStop",
                                               "Joy",       "Eat",        "Idle1",         "Idle2"};

// The request names of the balance file, in the order of the records.
struct RequestName {
    const char* name;
    int kind;
};
// Each name is the prefix of the balance keys, and its position is the index of its record in
// balance.
const RequestName kRequestNames[ANIMAL_REQUESTS] = {
    {"Hungry", 2},  {"Water", 6},    {"Relax", 25},  {"Bottle", 38},   {"Service", 16}, {"Net", 19},
    {"Clean", 18},  {"Diapers", 39}, {"Hammer", 40}, {"Spade", 5},     {"Hospital", 4}, {"Shower", 1},
    {"House_Run", 44}, {"Dryer", 50}, {"CutNail", 51}, {"Music", 58},  {"Puzzle", 57},
};

struct SpeciesName {
    int kind;
    const char* section;
};
const SpeciesName kSpecies[] = {
    {7, "hippopotamus"},       {8, "lion"},          {9, "monkey"},        {10, "panda"},      {11, "pinguin"},
    {12, "zebra"},             {28, "lion_baby"},    {29, "hippopotamus_baby"}, {30, "panda_baby"},
    {31, "pinguin_baby"},      {32, "zebra_baby"},   {33, "elephant"},     {34, "elephant_baby"},
    {35, "monkey_baby"},       {36, "skunk"},        {37, "skunk_baby"},   {48, "seal_baby"},  {49, "seal"},
    {54, "peacock"},           {55, "peacock_baby"}, {56, "ostrich"},      {59, "ostrich_baby"},
};

// A kind outside the table gives an empty section name, not null, so the result can be passed
// straight to the ini readers.
const char* speciesSection(int kind) {
    for (const SpeciesName& s : kSpecies)
        if (s.kind == kind) return s.section;
    return "";
}

sRange readRange(const char* ini, const char* section, const char* key) {
    sRange r = {0, 0};
    ParseRange(&r, iniGetString(ini, section, key, ""));
    return r;
}

CSprite* loadNamed(const char* ini, const char* section, const char* key) {
    return LoadSprite(iniGetString(ini, section, key, ""));
}

}  // namespace

// Works by exclusion: each species in kSpecies is ruled out along with a few other kinds, and
// whatever is not listed counts as a request. A new species must therefore be added here as well
// as to the table.
bool IsRequestKind(int kind) {
    if (kind == 3 || (kind >= 7 && kind <= 14) || (kind >= 28 && kind <= 37)) return false;
    switch (kind) {
        case 47: case 48: case 49: case 54: case 55: case 56: case 59: return false;
        default: return true;
    }
}

bool IsFoodKind(int kind) {
    switch (kind) {
        case 2: case 38: case 20: case 21: case 22: case 23: case 26: case 27: case 41: case 42: case 43: return true;
        default: return false;
    }
}

bool IsDragRequest(int kind) {
    switch (kind) {
        case 1: case 4: case 14: case 15: case 44: case 50: case 51: case 57: case 58: return true;
        default: return false;
    }
}

// By the names in kRequestNames these are Spade, Service, Clean and Net; Hammer (40) is not among
// them.
bool IsCageCleaningRequest(int kind) { return kind == 5 || kind == 16 || kind == 18 || kind == 19; }

// ---------------------------------------------------------------- construction

CAnimal::CAnimal(const char* ini, CGameObject* listNeighbour, CGame* owner, const char* objectName, int px, int py,
                 int startStatus)
    : CGameObject(ini, listNeighbour, owner, objectName, px, py, startStatus) {
    classCode = OBJ_CLASS_ANIMAL;
    node = -1;
    smiles.Reset();
    smileEmitter.Reset();

    // A missing key leaves an empty name, which PlayNamed treats as silence.
    for (int i = 0; i < ANIMAL_SOUNDS; ++i)
        strCopyN(sounds[i], iniGetString(ini, "sound", kSoundKeys[i], ""), sizeof sounds[i]);
    range_Idle1 = readRange(ini, "main", "range_Idle1");
    MaxNumberPlayAnimateEat = iniGetInt(ini, "main", "MaxNumberPlayAnimateEat", 0);

    char shared[256];
    // public_param names a second ini file that holds the bars, smiles and effects. Its path is
    // copied because all the reads below use it; when it is empty those members are left as they
    // were.
    strCopyN(shared, iniGetString(ini, "main", "public_param", ""), sizeof shared);
    if (shared[0]) {
        sprBarTimeCircle = loadNamed(shared, "main", "sprBarTimeCircle");
        sprBarTimeSquare = loadNamed(shared, "main", "sprBarTimeSquare");
        sprBarTimeCircle_N = loadNamed(shared, "main", "sprBarTimeCircle_N");
        sprBarTimeCircle_A = loadNamed(shared, "main", "sprBarTimeCircle_A");
        sprBarTimeSquare_N = loadNamed(shared, "main", "sprBarTimeSquare_N");
        sprBarTimeSquare_A = loadNamed(shared, "main", "sprBarTimeSquare_A");
        sprTimeBarSmall1 = loadNamed(shared, "main", "sprTimeBarSmall1");
        sprTimeBarSmall2 = loadNamed(shared, "main", "sprTimeBarSmall2");
        sprSmileHappy = loadNamed(shared, "main", "sprSmileHappy");
        sprSmileNormal = loadNamed(shared, "main", "sprSmileNormal");
        sprSmileSad = loadNamed(shared, "main", "sprSmileSad");
        sprEffectFreezing[0] = loadNamed(shared, "main", "sprEffectFreezing0");
        sprEffectFreezing[1] = loadNamed(shared, "main", "sprEffectFreezing1");
        sprEffectFreezing[2] = loadNamed(shared, "main", "sprEffectFreezing2");
        sprArrow = loadNamed(shared, "main", "sprArrow");
        scale_sprTimeBar = iniGetFloat(shared, "main", "scale_sprTimeBar", 0.0f);
    }

    sprQuest = loadNamed(ini, "main", "sprQuest");
    time_pulse_request = iniGetInt(ini, "main", "time_pulse_request", 0);
    // The pulse part is also the period of the penalty ticks: without one an
    // overdue animal charges nothing.
    if (time_pulse_request <= 0)
        logPrintf("WARNING: animal file %s has time_pulse_request=%d: no penalty ticks.\n", ini ? ini : "",
                  time_pulse_request);
    time_draw_request = iniGetInt(ini, "main", "time_draw_request", 0);
    vipSprite = loadNamed(ini, "VIP", "spr");
    // The size is taken only from a picture that was loaded, as there is nothing to read it from
    // otherwise.
    if (vipSprite) {
        vipWidth = vipSprite->width;
        vipHeight = vipSprite->height;
    }
    sprWarning = loadNamed(ini, "VIP", "sprWarning");
    vipX = iniGetInt(ini, "VIP", "x", 0);
    vipY = iniGetInt(ini, "VIP", "y", 0);
    bBaby = iniGetInt(ini, "main", "bBaby", 0);
    x_head = iniGetInt(ini, "move", "x_head", 0);
    y_head = iniGetInt(ini, "move", "y_head", 0);
    LoadTrash(ini);
    offset_x = iniGetInt(ini, "move", "offset_x", 0);
    offset_y = iniGetInt(ini, "move", "offset_y", 0);
    for (int32_t& u : useCounts) u = 0;
    strCopyN(name_food, iniGetString(ini, "main", "name_food", ""), sizeof name_food);
}

// Only the storage of the lists is released here; the sprites the animal points to are left alone.
CAnimal::~CAnimal() {
    requestQueue.Free();
    pausePositions.Free();
    serviceTrash.Free();
    cleanTrash.Free();
    hammerTrash.Free();
    spadeTrash.Free();
}

void CAnimal::LoadBalance(const char* iniPath, int) {
    First_Request_time = readRange(iniPath, "main", "First_Request_time");
    const char* species = speciesSection(kind);
    // Adds to the requests already there: an animal with 2 left and a Number_request of 3 ends up
    // with 5, so loading the balance twice counts the file's number twice.
    requestsLeft += iniGetInt(iniPath, species, "Number_request", 0);
    time_request = readRange(iniPath, species, "time_request");
    cagePriority = 0;
    time_to_Cageanimal = readRange(iniPath, species, "time_to_Cageanimal");
    // Warns only when both bounds are zero or less; a range of 0 to 5 passes quietly. Loading goes
    // on either way.
    if (time_request.max <= 0 && time_request.min <= 0)
        logPrintf("WARNING: %s: [%s] time_request is empty: requests of %s wait no time.\n", iniPath ? iniPath : "",
                  species, name);
    // For the first entry the keys are "Hungry_Priority" in the species' own section and
    // "Hungry_time_action" in [main], so priorities differ by species while action times are
    // shared by all of them.
    for (int i = 0; i < ANIMAL_REQUESTS; ++i) {
        char key[64];
        RequestBalance& b = balance[i];
        std::snprintf(key, sizeof key, "%s_Priority", kRequestNames[i].name);
        b.priority = iniGetInt(iniPath, species, key, 0);
        std::snprintf(key, sizeof key, "%s_time_action", kRequestNames[i].name);
        const sRange action = readRange(iniPath, "main", key);
        b.actionMin = action.min;
        b.actionMax = action.max;
        b.kind = kRequestNames[i].kind;
        // A copy taken now, so the request table should be set and loaded before this runs.
        // Without a table the sub-type is 0; with a table that lacks the kind it is -1.
        b.sub_type = requestTable ? requestTable->GetSubTypeByType(b.kind) : 0;
    }
}

// The cage has its own priority outside the balance records, which LoadBalance sets back to 0. An
// unknown kind gives 0, the same as a priority missing from the file.
int CAnimal::GetRequestPriority(int requestKind) const {
    if (requestKind == (int)ObjectKind::Cage) return cagePriority;
    for (const RequestBalance& b : balance)
        if (b.kind == requestKind) return b.priority;
    return 0;
}

// ---------------------------------------------------------------- statuses

void CAnimal::PlayNamed(const char* sound) {
    // The pan follows the animal's horizontal middle: x 100 and width 80 give 140. PlayStatusThen
    // refreshes the width before it comes here.
    if (sound && sound[0]) sndPlayEx(sound, 0, -1.0f, SoundPan(x + xs / 2), -1.0f);
}

// Plays nowStatus first and leaves thenStatus pending to follow it, so the arguments stand in the
// reverse of their order in time. With nowStatus -1 it goes straight to thenStatus.
void CAnimal::PlayStatusThen(int thenStatus, int nowStatus) {
    // Any blink state other than -1 drops the whole call: no sound starts and the status stays as
    // it is.
    if (blinkState != -1) return;
    GetSize(&xs, &ys);

    const int starting = nowStatus == -1 ? thenStatus : nowStatus;
    const bool hippo = kind == (int)ObjectKind::Hippopotamus;
    // Clearing the marks lets UpdateHippoSounds play its two sounds once more in the new idle run.
    if (hippo && (starting == (int)AnimalStatus::Idle1 || starting == (int)AnimalStatus::Idle2))
        hippoFrameSound[0] = hippoFrameSound[1] = 0;

    // A working keeper silences only the sound; the status change below still happens.
    if (!keeperWorking) {
        const char* sound = nullptr;
        switch ((AnimalStatus)nowStatus) {
            // The hippopotamus starts no idle sound here, because UpdateHippoSounds ties its
            // sounds to animation frames instead.
            case AnimalStatus::Idle1: sound = hippo ? nullptr : sounds[ANIMAL_SND_IDLE1]; break;
            case AnimalStatus::Idle2: sound = hippo ? nullptr : sounds[ANIMAL_SND_IDLE2]; break;
            case AnimalStatus::Joy: sound = sounds[ANIMAL_SND_JOY]; break;
            case AnimalStatus::AngryStart: sound = sounds[ANIMAL_SND_ANGRY_START]; break;
            case AnimalStatus::AngryStop: sound = sounds[ANIMAL_SND_ANGRY_STOP]; break;
            case AnimalStatus::Drop: sound = sounds[ANIMAL_SND_DROP]; break;
            case AnimalStatus::Eat: sound = sounds[ANIMAL_SND_EAT]; break;
            case AnimalStatus::AngryLoop:
                // The moving variant is used only while the animal is dragged and has such a
                // sound; otherwise the ordinary loop sound plays.
                sound = (dragged && sounds[ANIMAL_SND_ANGRY_LOOP_MOVE][0]) ? sounds[ANIMAL_SND_ANGRY_LOOP_MOVE]
                                                                          : sounds[ANIMAL_SND_ANGRY_LOOP];
                break;
            default: break;
        }
        PlayNamed(sound);
    }

    if (nowStatus == -1) {
        SetStatus(thenStatus);
        return;
    }
    // A status without a normal picture cannot be shown, so it is skipped and thenStatus is
    // entered directly.
    if (StatusAt(nowStatus).normal) {
        idleTimer = {TIMER_IDLE_START, 0};
        SetStatus(nowStatus);
        pendingStatus = thenStatus;
    } else {
        SetStatus(thenStatus);
    }
}

// Decides what follows the angry animations. It returns 0 when it has dealt with the ending itself
// and 1 for every other status, which leaves the next step to the caller.
int CAnimal::OnStatusAnimEnd(int endedStatus) {
    idleTimer.duration = -1;
    const int angryStart = (int)AnimalStatus::AngryStart, angryLoop = (int)AnimalStatus::AngryLoop;
    const int angryStop = (int)AnimalStatus::AngryStop;
    // With no request left there is nothing to be angry about, so the animal calms down whatever
    // its impatience is.
    if ((endedStatus == angryStart || endedStatus == angryLoop) && currentRequest == 0) {
        PlayStatusThen((int)AnimalStatus::Idle1, angryStop);
        return 0;
    }
    // An animal waiting for the hospital settles into Sick instead of Idle1.
    const int calm = currentRequest == (int)ObjectKind::Hospital ? (int)AnimalStatus::Sick : (int)AnimalStatus::Idle1;
    if (endedStatus == angryStart || endedStatus == angryLoop) {
        // At an impatience of 0.8 the angry loop plays with AngryStop queued behind it; at 0.5
        // AngryStop plays at once and the calm status follows.
        if (impatience >= 0.75f) PlayStatusThen(angryStop, angryLoop);
        else PlayStatusThen(calm, angryStop);
        return 0;
    }
    return 1;
}

// Measures the Idle1 picture whatever the current status is, so the size does not jump between
// animations. Without that picture the outputs are not written, and either pointer may be null.
void CAnimal::GetSize(int32_t* w, int32_t* h) {
    CSprite* s = StatusAt((int)AnimalStatus::Idle1).normal;
    if (!s) return;
    if (w) *w = s->width;
    if (h) *h = s->height;
}

// Unlike GetSize, this measures the picture of the current state. A mouse state outside the normal
// to dragged range, or a state without a picture, gives 0 by 0.
sPoint CAnimal::GetSpriteSize() {
    CSprite* s = mouseState >= OBJ_MOUSE_NORMAL && mouseState <= OBJ_MOUSE_DRAGGED ? GetStateSprite(-1) : nullptr;
    return s ? sPoint(s->width, s->height) : sPoint(0, 0);
}

void CAnimal::UpdateHippoSounds() {
    if (kind != (int)ObjectKind::Hippopotamus || status != (int)AnimalStatus::Idle2) return;
    const int frame = SpriteFrameAt(GetStateSprite(-1), clock + animPhase);
    // One frame can last over several calls, so the mark keeps its sound from starting again on
    // each of them. It stays set until PlayStatusThen begins another idle, even if the animation
    // comes round to frame 3 again.
    if (frame == 3 && !hippoFrameSound[0]) {
        hippoFrameSound[0] = 1;
        PlayNamed(sounds[ANIMAL_SND_IDLE1]);
    }
    // The second sound of the same Idle2 animation, with a mark of its own so that the two frames
    // do not block each other.
    if (frame == 20 && !hippoFrameSound[1]) {
        hippoFrameSound[1] = 1;
        PlayNamed(sounds[ANIMAL_SND_IDLE2]);
    }
}

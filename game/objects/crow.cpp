#include "game/objects/crow.h"

#include "engine/gr/load_sprite.h"
#include "engine/ini/ini.h"

CCrow::CCrow(const char* ini, CGameObject* listNeighbour, CGame* owner, const char* objectName, int px, int py)
    : CGameObject(ini, listNeighbour, owner, objectName, px, py, 0) {
    classCode = OBJ_CLASS_CROW;
    int32_t v[2] = {0, 0};
    objReadInts(iniGetString(ini, "main", "range_Idle1", ""), v, 2);
    idleMin = v[0];
    idleMax = v[1];
    v[0] = v[1] = 0;
    objReadInts(iniGetString(ini, "main", "OffsetGoPos", ""), v, 2);
    OffsetGoPos = sPoint(v[0], v[1]);
    sprFeathers = LoadSprite(iniGetString(ini, "main", "sprFeathers", ""));
    cawTimer = {0, -1};
    scareTimer = {0, -1};
    feathersPhase = CROW_FEATHERS_NOT_STARTED;
}

#include "game/objects/hero.h"

#include <cstdio>

#include "engine/app/log.h"
#include "engine/gr/load_sprite.h"
#include "engine/ini/ini.h"

CHero::CHero(const char* ini, CGameObject* listNeighbour, CGame* owner, const char* objectName, int status,
             int nodeIndex, const CDynArray<sPoint>* nodeTable)
    : CGameObject(ini, listNeighbour, owner, objectName, status, nodeIndex, nodeTable) {
    kind = (int)ObjectKind::Keeper;
    classCode = OBJ_CLASS_KEEPER;
    startStatus = status;
    speed = iniGetInt(ini, "main", "speed", 0);
    if (speed <= 0) logPrintf("WARNING: keeper file %s has no walking speed (speed=%d).\n", ini ? ini : "", speed);
    AssignedTypeBuild = iniGetInt(ini, "main", "AssignedTypeBuild", 0);
    x_request = iniGetInt(ini, "main", "x_request", 0);
    y_request = iniGetInt(ini, "main", "y_request", 0);
    time_DrawWarningRequest = iniGetInt(ini, "main", "time_DrawWarningRequest", 0);
    sprTimeBar = LoadSprite(iniGetString(ini, "main", "sprTimeBar", ""));
    scale_sprTimeBar = iniGetFloat(ini, "main", "scale_sprTimeBar", 0.0f);
    timeAppearance = iniGetInt(ini, "main", "timeAppearance", 0);
    sprBarFull = LoadSprite(iniGetString(ini, "main", "sprBarFull", ""));
    sprBarEmpty = LoadSprite(iniGetString(ini, "main", "sprBarEmpty", ""));
    x_bar_action = iniGetInt(ini, "main", "x_bar_action", 0);
    y_bar_action = iniGetInt(ini, "main", "y_bar_action", 0);
    for (int i = 0; i < HERO_ACTION_SPRITES; ++i) {
        char key[32];
        std::snprintf(key, sizeof key, "sprAction%02d", i);
        const char* name = iniGetString(ini, "sprAction", key, "");
        if (!name[0]) break;
        sprAction[i] = LoadSprite(name);
    }
    for (int i = 0; i < HERO_ACTION_SPRITES; ++i) {
        char key[32];
        std::snprintf(key, sizeof key, "sprAdditional%02d", i);
        const char* name = iniGetString(ini, "sprAction", key, "");
        if (!name[0]) break;
        sprAdditional[i] = LoadSprite(name);
    }
    popState = 0;
    iconScale = 1.0f;
    workState = HERO_IDLE;
}

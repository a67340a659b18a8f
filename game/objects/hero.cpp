#include "game/objects/hero.h"

#include "engine/app/log.h"
#include "engine/gr/load_sprite.h"
#include "engine/ini/ini.h"

CHero::CHero(const char* ini, CGameObject* listNeighbour, CGame* owner, const char* objectName, int initialStatus,
             int nodeIndex, const CDynArray<sPoint>* nodeTable)
    : CGameObject(ini, listNeighbour, owner, objectName, initialStatus, nodeIndex, nodeTable) {
    kind = (int)ObjectKind::Keeper;
    classCode = OBJ_CLASS_KEEPER;
    startStatus = initialStatus;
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
    objLoadSpriteList(ini, "sprAction", "sprAction", sprAction, HERO_ACTION_SPRITES);
    objLoadSpriteList(ini, "sprAction", "sprAdditional", sprAdditional, HERO_ACTION_SPRITES);
    popState = 0;
    iconScale = 1.0f;
    workState = HERO_IDLE;
}

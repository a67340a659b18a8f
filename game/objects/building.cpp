#include "game/objects/building.h"

#include <cstdlib>

#include "engine/gr/load_sprite.h"
#include "engine/ini/ini.h"
#include "game/objects/path_graph.h"

CBuilding::CBuilding(const char* ini, CGameObject* listNeighbour, CGame* owner, const char* objectName, int px,
                     int py, int startStatus)
    : CGameObject(ini, listNeighbour, owner, objectName, px, py, startStatus) {
    classCode = OBJ_CLASS_BUILDING;
    sprTimeBar = LoadSprite(iniGetString(ini, "main", "sprTimeBar", ""));
    scale_sprTimeBar = iniGetFloat(ini, "main", "scale_sprTimeBar", 0.0f);
    sprBarFull = LoadSprite(iniGetString(ini, "main", "sprBarFull", ""));
    sprBarEmpty = LoadSprite(iniGetString(ini, "main", "sprBarEmpty", ""));
    barX = iniGetInt(ini, "main", "x_bar_action", 0);
    barY = iniGetInt(ini, "main", "y_bar_action", 0);
    sprActiveBig = LoadSprite(iniGetString(ini, "main", "sprActiveBig", ""));
    sprActiveSmall = LoadSprite(iniGetString(ini, "main", "sprActiveSmall", ""));
    sprArrow = LoadSprite(iniGetString(ini, "main", "sprArrow", ""));
    time_DrawWarningRequest = iniGetInt(ini, "main", "time_DrawWarningRequest", 0);
    // menu_fname names the item list; the list is built with the building menus.
    objLoadSpriteList(ini, "sprAction", "sprAction", sprAction, BUILDING_ACTION_SPRITES);
    objLoadSpriteList(ini, "sprAction", "sprAdditional", sprAdditional, BUILDING_ACTION_SPRITES);
    ParseRange(&time_action, iniGetString(ini, "main", "time_action", ""));

    // The sprite size is read while the object still has its normal state.
    const sPoint size = GetSpriteSize();
    x_animal = iniGetInt(ini, "main", "x_animal", 0);
    y_animal = iniGetInt(ini, "main", "y_animal", 0);
    if (x_animal == 0 && y_animal == 0) {
        x_animal = size.x / 2;
        y_animal = size.y / 2;
    }
    x_request = iniGetInt(ini, "main", "x_request", 0);
    y_request = iniGetInt(ini, "main", "y_request", 0);
    if (x_request == 0 && y_request == 0) {
        x_request = size.x / 2;
        y_request = size.y / 2;
    }
    x_request += x;
    y_request += y;
    timeAvatar = iniGetInt(ini, "main", "timeAvatar", 0);

    mouseState = OBJ_MOUSE_INACTIVE;
    serviceState = SERVICE_IDLE;
    pulseScale = cageScale = 1.0f;
    avatarState = IsCage() ? AVATAR_NOT_STARTED : 0;
    arrowState = ARROW_OFF;
    particles.Reset();
    emitter.Reset();
}

CBuilding::~CBuilding() {
    orderedItems.Free();
}

void CBuilding::SetClickId(int id, PathGraph* walkingGraph) {
    clickId = id;
    graph = walkingGraph;
}

bool CBuilding::HitTest(int px, int py, bool useClickMap) {
    if (CGameObject::HitTest(px, py)) return true;
    if (!useClickMap || !graph || px < 0 || px > PATH_SCENE_W || py < 0 || py > PATH_SCENE_H) return false;
    return graph->IsPixel(px, py, clickId);
}

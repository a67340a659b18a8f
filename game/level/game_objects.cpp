// CGame: the keepers, buildings and crow of the level map (load step 3),
// and the purchases placed and activated on the map (load step 8).
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/app/log.h"
#include "engine/gr/load_sprite.h"
#include "engine/ini/ini.h"
#include "engine/util/str.h"
#include "game/game_progress.h"
#include "game/hud/building_menu.h"
#include "game/level/game.h"
#include "game/level/request_table.h"
#include "game/objects/building.h"
#include "game/objects/crow.h"
#include "game/objects/hero.h"
#include "game/objects/path_graph.h"

namespace {

// 180 / 3.14, as the request point has always been placed.
constexpr double kDegreesPerRadian = 57.3248405456543;

// Up to n blank-separated integers of text into the targets, like
// "%d %d %d": the targets up to the first that is not a number are set; a
// missing text leaves every target unchanged.
int ReadInts(const char* text, int32_t* out[], int n) {
    // The values pass through a local array of three, which is why n is cut to 3. For "5 7" and
    // three targets the first two are set, the third keeps its value and the result is 2.
    int32_t v[3] = {};
    const int got = objReadInts(text, v, n < 3 ? n : 3);
    for (int i = 0; i < got; ++i) *out[i] = v[i];
    return got;
}

// A missing key reads as an empty text, so both targets keep the values they had before the call.
int ReadPair(const char* file, const char* section, const char* key, int32_t* a, int32_t* b) {
    int32_t* out[2] = {a, b};
    return ReadInts(iniGetString(file, section, key, ""), out, 2);
}

int ReadTriple(const char* file, const char* section, const char* key, int32_t* a, int32_t* b, int32_t* c) {
    int32_t* out[3] = {a, b, c};
    return ReadInts(iniGetString(file, section, key, ""), out, 3);
}

// (trunc(cos a * r + head x), trunc(head y - sin a * r)), with the map's
// radius and corner of the building's section (the building is named
// after it).
void PlaceRequestPoint(CBuilding* b, const char* mapFile) {
    // x_head and y_head must be set before the call. The angle runs counter-clockwise on a screen
    // whose y grows downwards: head (200, 300), radius 100 and corner 90 give (200, 200).
    const float radius = iniGetFloat(mapFile, b->name, "radius_request", 0.0f);
    const float corner = iniGetFloat(mapFile, b->name, "corner_request", 0.0f);
    const float a = (float)(corner / kDegreesPerRadian);
    b->x_request = (int32_t)(std::cos((double)a) * radius + b->x_head);
    b->y_request = (int32_t)(b->y_head - std::sin((double)a) * radius);
}

// The map's cell lists "<prefix>00", "<prefix>01", ... up to the first
// empty value.
template <class F>
void ForEachCell(const char* file, const char* section, const char* prefix, F f) {
    // Two digits in the key allow 100 cells. A gap ends the list: with 00, 01 and 03 present, 03
    // is not read.
    for (int i = 0; i < 100; ++i) {
        char key[48];
        std::snprintf(key, sizeof(key), "%s%02d", prefix, i);
        const char* v = iniGetString(file, section, key, "");
        if (!v[0]) break;
        // The text belongs to the ini getter, so a callback has to parse it at once and must not
        // keep the pointer.
        f(v);
    }
}

}  // namespace

// Index 1 reads section "Hero01" and fills heroHome[1]. The constructor gets the current list head
// as the successor, and the keeper then becomes the new head.
CHero* CGame::MakeKeeper(int index, const char* file) {
    char section[16];
    std::snprintf(section, sizeof(section), "Hero%02d", index);
    const int status = iniGetInt(mapPath, section, "status", 0);
    // The object refuses (and logs) a node outside the graph.
    const int node = iniGetInt(mapPath, section, "PositionNode", 0);
    CHero* h = new CHero(file, objects, this, section, status, node, graph ? &graph->nodes : nullptr);
    objects = h;
    h->requestTable = requestTable;
    h->speed = BoostedSpeed(h->speed);
    // The home is taken from the object and not from the map value, so a node the object refused
    // is not remembered as the place to return to.
    heroHome[index] = h->node;
    return h;
}

// Map offsets such as the head, the static sprites and the trash cells are relative to the
// building and are turned into map positions here. The click, service and hammer points are stored
// as written.
CBuilding* CGame::MakeBuilding(const char* section) {
    const char* m = mapPath;
    const int x = iniGetInt(m, section, "x", 0), y = iniGetInt(m, section, "y", 0);
    const int status = iniGetInt(m, section, "status", 0);
    char file[GAME_PATH_SIZE];
    std::snprintf(file, sizeof(file), "data/GameObject/Building/%s.ini", iniGetString(m, section, "type", ""));
    CBuilding* b = new CBuilding(file, objects, this, section, x, y, status);
    const int node = iniGetInt(m, section, "node", 0);
    // Without a graph, or with a node the graph does not accept, the stored node differs from the
    // map's and is logged. OnObjectClicked ignores a building whose node is -1.
    b->node = graph ? graph->CheckedNode(node) : -1;
    if (b->node != node) logPrintf("%s [%s]: node %d is not a node of the walking graph\n", m, section, node);
    // Shortcuts to the stores of the two keepers. If the map has several of one kind, the last one
    // loaded is kept.
    if (b->kind == (int)ObjectKind::SendsKeeper1) store45 = b;
    if (b->kind == (int)ObjectKind::SendsKeeper0) store46 = b;
    const int clickIndex = iniGetInt(m, section, "nIndexArray", 0);
    if (clickIndex != 0) b->SetClickId('0' + clickIndex, graph);
    // The head has to be final before PlaceRequestPoint, which measures the request point from it.
    b->x_head = x + iniGetInt(m, section, "x_head", 0);
    b->y_head = y + iniGetInt(m, section, "y_head", 0);
    PlaceRequestPoint(b, m);
    b->requestTable = requestTable;
    if (b->menu) b->menu->requestTable = requestTable;
    const int xa = iniGetInt(m, section, "x_animal", 0), ya = iniGetInt(m, section, "y_animal", 0);
    // Only a pair with at least one non-zero value replaces the position the building already has,
    // so 0, 0 in the map means "not given".
    if (xa != 0 || ya != 0) {
        b->x_animal = xa;
        b->y_animal = ya;
    }
    b->x_active = iniGetInt(m, section, "x_active", 0);
    b->y_active = iniGetInt(m, section, "y_active", 0);
    char second[GAME_PATH_SIZE];
    strCopyN(second, iniGetString(m, section, "sprActiveSecond", ""), sizeof(second));
    if (second[0]) b->sprActiveSecond = LoadSprite(second);
    b->x_sprActiveSecond = iniGetInt(m, section, "x_sprActiveSecond", 0);
    b->y_sprActiveSecond = iniGetInt(m, section, "y_sprActiveSecond", 0);
    b->VariantHouseIn = iniGetInt(m, section, "VariantHouseIn", 0);
    b->VariantHouseOut = iniGetInt(m, section, "VariantHouseOut", 0);
    // Turns offsets into map positions in place. It must run once per building, as a second pass
    // would add x and y again.
    for (int32_t i = 0; i < b->statuses.count; ++i) {
        b->statuses[i].x_sprStatic += x;
        b->statuses[i].y_sprStatic += y;
    }
    ForEachCell(m, section, "CellTrashObject", [&](const char* v) {
        // Zeros stand in for numbers missing from the text. For a building at (300, 200) the text
        // "4 10 -5" gives a cell of kind 4 at (310, 195); kind 4 is what OnHeroArrived looks for
        // when the request is Spade.
        int32_t kind = 0, dx = 0, dy = 0;
        int32_t* out[3] = {&kind, &dx, &dy};
        ReadInts(v, out, 3);
        TrashCell cell;
        cell.cellKind = kind;
        cell.x = x + dx;
        cell.y = y + dy;
        b->trashCells.PushBack(cell);
    });
    ForEachCell(m, section, "CellCleanService", [&](const char* v) {
        sPoint p(0, 0);
        int32_t* out[2] = {&p.x, &p.y};
        ReadInts(v, out, 2);
        b->cleanServiceCells.PushBack(p);
    });
    ForEachCell(m, section, "CellHammer", [&](const char* v) {
        sPoint p(0, 0);
        int32_t* out[2] = {&p.x, &p.y};
        ReadInts(v, out, 2);
        b->hammerCells.PushBack(p);
    });
    ReadTriple(m, section, "CrowIdle", &b->CrowIdle[0], &b->CrowIdle[1], &b->CrowIdle[2]);
    ReadPair(m, section, "CrowPos", &b->CrowPos.x, &b->CrowPos.y);
    ReadPair(m, section, "posRequestCleanService", &b->posRequestCleanService.x, &b->posRequestCleanService.y);
    ReadPair(m, section, "posRequestHammer", &b->posRequestHammer.x, &b->posRequestHammer.y);
    // The constructor already took the old head as successor, so no other object may join the list
    // between the construction and this line.
    objects = b;
    return b;
}

// Keeper 0, keeper 1, the buildings in map order, then the crow; each new
// object becomes the list head.
void CGame::LoadKeepersBuildingsCrow() {
    // Needs the request table from step 0 and the graph from step 2, since both are handed to the
    // new objects.
    heroes[0] = MakeKeeper(0, "data/GameObject/Hero/Hero.ini");
    heroes[1] = MakeKeeper(1, "data/GameObject/Hero1/Hero1.ini");
    for (int n = 0; n < 100; ++n) {
        char section[16];
        std::snprintf(section, sizeof(section), "Building%02d", n);
        // A section with x and y both 0 ends the list, which is also how a missing section reads.
        // A building therefore cannot stand at (0, 0), while (0, 50) is accepted.
        if (iniGetInt(mapPath, section, "x", 0) == 0 && iniGetInt(mapPath, section, "y", 0) == 0) break;
        MakeBuilding(section);
    }
    crow = new CCrow("data/GameObject/Crow/Crow.ini", objects, this, "Crow", 0, 0);
    objects = crow;
    crow->Deactivate();
}

// Moves a building to a purchase's position, keeping its head and request
// points with it.
void CGame::PlaceBought(CGameObject* o, PurchaseRecord& p) {
    CBuilding* b = o->classCode == OBJ_CLASS_BUILDING ? static_cast<CBuilding*>(o) : nullptr;
    if (b) {
        // The head becomes an offset from the old position and is added to the new one below. With
        // the building at x 100, its head at 130 and the purchase at 400, the offset is 30 and the
        // head ends at 430.
        b->x_head -= o->x;
        b->y_head -= o->y;
    }
    o->x = p.x;
    o->y = p.y;
    o->Activate();
    if (b) {
        b->x_head += o->x;
        b->y_head += o->y;
        PlaceRequestPoint(b, mapPath);
    }
    // Flipped before the status is read below, so a new purchase records the sprite and offset as
    // they are after the flip.
    if (p.flip) o->FlipStatuses();
    if (p.isNew) {
        const ObjectStatus& s = o->StatusAt(o->status);
        // p refers to the record in g_progress, so a new purchase keeps the position where its
        // sprite was first shown: offset 5 on an object at 400 is stored as 405.
        p.posCount = 1;
        p.posSprite[0] = s.normal;
        p.pos[0].x = s.offset_x + o->x;
        p.pos[0].y = s.offset_y + o->y;
        p.posFlip[0] = p.flip;
    }
}

// Each object is compared with each purchase by kind, so a purchase is applied to every object of
// its kind in the list.
void CGame::PlacePurchases() {
    for (CGameObject* o = objects; o; o = o->next) {
        for (int32_t i = 0; i < g_progress.purchases.count; ++i) {
            PurchaseRecord& p = g_progress.purchases[i];
            if (p.add_draw == 5) continue;
            const int t = requestTable ? requestTable->GetTypeByName(p.name) : -1;
            if (t == -1) {
                // A name the request table does not know is taken as the name of an object. The
                // lookup does not depend on o, so it is repeated on each pass and Activate has to
                // bear repeated calls.
                if (CGameObject* named = objects->FindByName(p.name)) named->Activate();
            } else if (o->kind == t) {
                PlaceBought(o, p);
            }
        }
        // Tested after the purchases, so the mouse state that counts is the one the object has
        // once it was placed and activated.
        if (o->mouseState == OBJ_MOUSE_NORMAL && requestTable && requestTable->GetSubTypeByType(o->kind) == 3)
            requestTable->EnableByType(o->kind);
    }
    dayPhase = DAY_BEFORE;
    LayoutPanel();
}

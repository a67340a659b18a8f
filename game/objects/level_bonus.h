// LevelBonus: a pick-up (heart, money or freeze) that stands for a while on
// a node of the walking graph.  The player clicks it, a keeper walks there,
// and on arrival it takes effect and plays its pick-up burst.  The level
// owns one per kind and places it again for every appearance.
#pragma once

#include <cstdint>

#include "game/hud/timed_fraction.h"

class CGame;
struct CSprite;

enum { BONUS_HEART = 1, BONUS_MONEY = 2, BONUS_FREEZING = 3 };

class LevelBonus {
public:
    int32_t clock = 0;
    TimedFraction life = {0, 0};
    int32_t hover = 1;  // 2 under the mouse
    int32_t node = 0;
    int32_t pressed = 0;
    int32_t type = 0;
    int32_t hitWidth = 0, hitHeight = 0;
    int32_t appear = 0;  // 1 placed, 2 appearing, 0 appeared
    int32_t found = 0;   // 0 not found, 1 and 2 the pick-up phases
    int32_t vanish = 0;  // 0 no, 1 vanishing, 2 vanished
    int32_t alpha = 0;
    float scale = 0.0f;
    int32_t x = 0, y = 0;
    int32_t offsetX = 0, offsetY = 0;
    CSprite* sprBonus = nullptr;
    CSprite* sprEffect = nullptr;
    CSprite* sprStroke = nullptr;
    CSprite* sprSelect = nullptr;
    CSprite* sprEnd = nullptr;
    int32_t collect = 0;  // 0 free, 1 claimed with no keeper free, 2 a keeper is on its way
    CGame* owner = nullptr;

    LevelBonus() = default;
    ~LevelBonus() { Release(); }
    LevelBonus(const LevelBonus&) = delete;
    LevelBonus& operator=(const LevelBonus&) = delete;

    void Load(CGame* game, const char* iniFile, const char* section);
    void Release();
    void Place(int px, int py, int graphNode, int lifetime);
    int Update(int dt);
    void Draw();
    void OnMouseMove(uint32_t flags, intptr_t xy);
    void OnKeyDown(int button, intptr_t xy);
    void OnKeyUp(int button, intptr_t xy);
    void Found();
    void StartVanish();

    // The events' sender: the level casts it back for ids 35 and 36.
    static LevelBonus* FromSender(void* sender) { return static_cast<LevelBonus*>(sender); }

private:
    void Post(int event, intptr_t value);
};

// UIMenuMarket: the market between two levels.  The player spends the gold
// and silver coins earned so far on buildings and decorations that the
// episode's item file lists; each purchase takes the place the file gives
// it and shows on a miniature of the next level's park.
//
// The members are spread over three files: market_catalogue.cpp (the item
// file, the rules of the offer, buying, the profile keys), market_screen.cpp
// (construction, the steps and the input) and market_draw.cpp (the frame).
//
// The only way out is PLAY; only BUY buys.  The level controller polls
// IsDone and removes the screen, which destroys it.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/util/dyn_array.h"
#include "frontend/market_arrow.h"
#include "game/level/game_screens.h"
#include "game/level/static_images.h"

struct CSprite;
class CGraphFont;
class cFrameDrawer;
class UITextStatic;

enum { MARKET_TEXT_SIZE = 256, MARKET_CELLS = 4 };

struct sMarketSpot {
    int32_t x;
    int32_t y;
};

// One item on offer, from one section of the item file.  It owns its
// sprites except those a purchase has taken over (cleared here then).
struct MarketItem {
    char section[MARKET_TEXT_SIZE] = {};
    char type[MARKET_TEXT_SIZE] = {};
    int32_t LevelNeed = 0;
    int32_t LevelEnable = 0;
    int32_t cost_gold = 0;
    int32_t cost_silver = 0;
    int32_t add_draw = 0;  // 0 building form, else the decoration's layer
    int32_t Animal = 0;
    int32_t flipX_icon = 0;
    int32_t NoDrawStaticSpr = 0;
    CDynArray<sMarketSpot> spots;
    CDynArray<int32_t> spotFlips;
    CDynArray<CSprite*> spotSprites;  // decoration form only
    CSprite* icon = nullptr;
    CSprite* objectSprite = nullptr;

    MarketItem() = default;
    ~MarketItem();
    MarketItem(const MarketItem&) = delete;
    MarketItem& operator=(const MarketItem&) = delete;

    // Spots are read in the decoration form ("sprite x y flip").
    bool DecorationForm() const { return add_draw != 0 || Animal != 0; }
    int64_t Key() const { return (int64_t)cost_gold * 100 + cost_silver; }
};

// One purchase of the current level; it owns the sprites of its parts.
struct PurchasedUpgrade {
    char type[MARKET_TEXT_SIZE] = {};
    int32_t x = 0, y = 0;
    int32_t flip = 0;
    int32_t add_draw = 0;
    int32_t isNew = 0;  // "new": bought during this visit
    int32_t NoDrawStaticSpr = 0;
    CDynArray<sMarketSpot> partSpots;
    CDynArray<int32_t> partFlips;
    CDynArray<CSprite*> partSprites;

    PurchasedUpgrade() = default;
    ~PurchasedUpgrade();
    PurchasedUpgrade(const PurchasedUpgrade&) = delete;
    PurchasedUpgrade& operator=(const PurchasedUpgrade&) = delete;
};

class UIMenuMarket : public CMarketScreen {
public:
    enum { STATE_FADE_IN = 0, STATE_ACTIVE = 1, STATE_FADE_OUT = 2 };

    // ---- the catalogue
    char iniPath[MARKET_TEXT_SIZE] = {};
    CDynArray<MarketItem*> items;  // the offer, owned
    CDynArray<PurchasedUpgrade*> purchases;  // owned
    int32_t gold = 0, silver = 0;
    MarketItem* mandatory = nullptr;

    // ---- the screen
    int32_t done = 0;
    int32_t state = STATE_FADE_IN;
    int32_t fadeTimer = 0;
    int32_t fadeInMs = 1000, fadeOutMs = 1000;
    int32_t scrollOffset = 0;
    int32_t selectedCell = 0;
    MarketItem* selected = nullptr;
    int32_t hoverCell = -1;
    int32_t scrollTimer = 0;
    int32_t cursorX = 0, cursorY = 0;
    int32_t blinkIndex = -1, blinkAlpha = 0, blinkDir = 0;
    int32_t pulseAlpha = 0, pulseDir = 1, pulseSpot = 0;
    CSprite* sprBack = nullptr;
    CSprite* sprCell = nullptr;
    CSprite* sprCell_a = nullptr;
    CSprite* sprLock = nullptr;
    CSprite* coinGold = nullptr;
    CSprite* coinSilver = nullptr;
    CGraphFont* fontCell = nullptr;
    cFrameDrawer* descFrame = nullptr;
    int32_t descBox[4] = {}, priceBox[4] = {};
    char16_t priceLabel[MARKET_TEXT_SIZE] = {};
    char16_t levelFormat[MARKET_TEXT_SIZE] = {};
    CDynArray<StaticImage> buildingImages;  // each holds a reference of its own
    CMarketArrow* arrow = nullptr;
    UITextStatic* textTool = nullptr;
    int32_t constructing = 1;  // Update and Draw do nothing until the screen stands

    explicit UIMenuMarket(int closeAtOnce);
    ~UIMenuMarket() override;

    int IsDone() override { return done; }

    int OnKeyDown(uint32_t key, intptr_t lParam) override;
    int OnKeyUp(uint32_t key, intptr_t lParam) override;
    int OnMouseMove(uint32_t buttons, intptr_t lParam) override;
    int OnCommand(UIWnd* sender) override;
    int Update(int dtMs) override;
    int Draw() override;

    // ---- the catalogue (market_catalogue.cpp)
    void InitIniPath();
    int CountItemSections();
    MarketItem* LoadItem(int index);
    const char* GetIconName(const MarketItem& item);
    const char* GetObjectSpriteName(const MarketItem& item);
    sMarketSpot GetSpotPos(const MarketItem& item, int i);
    int GetSpotFlip(const MarketItem& item, int i);
    int IsLocked(const MarketItem* item);
    void UpdatePlayGate();
    static void SortByPrice(CDynArray<MarketItem*>& list);
    void Reorder();
    void Buy(MarketItem* item, int px, int py, int flip);
    void BuySelected();
    void SetGold(int32_t n);
    void SetSilver(int32_t n);
    void UpdateCoinTexts();
    void LoadProgress();
    void SaveProgress();

    // ---- drawing (market_draw.cpp)
    void DrawCell(int k, int highlighted, int pass);

    // The item shown in cell k (0..3), null when there is none.
    MarketItem* ItemInCell(int k) const;
    int CurrentLevel() const;
    bool AnyAffordable();

private:
    // The item file's section names, all of them, each NUL-terminated.
    void SectionNames(std::vector<char>& out);
    void ClampScroll();
    void ReadSpot(MarketItem* item, int i);
    void AddBuildingImages();
    void CreateWidgets();
    int CellAt(int px, int py) const;
    void Scroll(int step);
    void HeldScroll(const char* button, int step, int dtMs);
    void ReleaseSprites();
    // The miniature: layer passes and the parts of one purchase.
    void DrawLayer(int layer);
    void DrawPurchase(const PurchasedUpgrade& p, int index);
    void DrawPrices(const MarketItem& item, int x, int y);
    void DrawText(const char16_t* text, const int32_t box[4], int xalign);
};

// The market's catalogue: the episode's item file, which items are offered,
// locked or mandatory, the order of the offer, what a purchase changes and
// the profile keys the market reads and writes.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "engine/file/file.h"
#include "engine/gr/load_sprite.h"
#include "engine/gr/sprite.h"
#include "engine/ini/ini.h"
#include "engine/profile/profile.h"
#include "engine/util/str.h"
#include "engine/util/text_format.h"
#include "frontend/market_screen.h"
#include "game/game_progress.h"
#include "game/level/game.h"

namespace {

constexpr const char* kTranslation = "data/translation.ini";
// A hand-edited count must not stall the screen: the spots stop here.
constexpr int32_t kMaxSpots = 256;

// One whole number the way "%i" reads it: optional sign, then 0x for
// hexadecimal, a leading 0 for octal, else decimal; saturating at the
// int32 limits.  False (nothing taken) when no number stands at *p.
bool ScanCInt(const char** p, int32_t* out) {
    const char* s = *p;
    while (*s == ' ' || *s == '\t' || *s == '\r' || *s == '\n') ++s;
    // The sign is passed over only for this check; strtoll reads it again from s. A lone "-" or a
    // word is refused here, before strtoll is asked.
    const char* digits = s + ((*s == '+' || *s == '-') ? 1 : 0);
    if (*digits < '0' || *digits > '9') return false;
    char* end = nullptr;
    errno = 0;
    long long v = std::strtoll(s, &end, 0);
    if (end == s) return false;
    // strtoll already stops at the long long limits, so these two clamps cover a number of any
    // length: 3000000000 becomes 2147483647.
    if (v > INT32_MAX) v = INT32_MAX;
    if (v < INT32_MIN) v = INT32_MIN;
    *out = (int32_t)v;
    *p = end;
    return true;
}

// A run of non-blank bytes into out; false when there is none or when it
// does not fit (a cut name would name something else).
bool ScanWholeWord(const char** p, char* out, size_t size) {
    const char* s = *p;
    while (*s == ' ' || *s == '\t' || *s == '\r' || *s == '\n') ++s;
    size_t n = 0;
    while (s[n] && s[n] != ' ' && s[n] != '\t' && s[n] != '\r' && s[n] != '\n') ++n;
    // n == size is refused too, because the closing zero needs a byte: a field of 8 takes at most
    // 7 characters. On failure *p and out stay as they were.
    if (n == 0 || n >= size) return false;
    std::memcpy(out, s, n);
    out[n] = 0;
    *p = s + n;
    return true;
}

// The bounded copy of a data name; false when it does not fit.
bool CopyName(char* out, size_t size, const char* name) {
    if (std::strlen(name) >= size) return false;
    std::memcpy(out, name, std::strlen(name) + 1);
    return true;
}

const char* MapFile() { return g_game ? g_game->mapPath : ""; }

template <typename T>
void ReleaseAll(CDynArray<T*>& list) {
    for (T* p : list) delete p;
    list.Free();
}

}  // namespace

// The item owns its sprites until Buy moves them into a purchase. Buy leaves null behind, and the
// checks here skip those, so a bought sprite outlives its item.
MarketItem::~MarketItem() {
    for (CSprite* s : spotSprites)
        if (s) grReleaseSprite(s);
    if (icon) grReleaseSprite(icon);
    if (objectSprite) grReleaseSprite(objectSprite);
    spots.Free();
    spotFlips.Free();
    spotSprites.Free();
}

PurchasedUpgrade::~PurchasedUpgrade() {
    for (CSprite* s : partSprites)
        if (s) grReleaseSprite(s);
    partSpots.Free();
    partFlips.Free();
    partSprites.Free();
}

// Builds the path once and keeps it; until a game exists the field stays empty and a later call
// tries again. The work buffer is larger than the field, so even a path that snprintf had to cut
// is still too long for the field, and CopyName refuses it instead of storing a wrong name.
void UIMenuMarket::InitIniPath() {
    if (iniPath[0] || !g_game) return;
    char path[sizeof(iniPath) + 16];
    std::snprintf(path, sizeof(path), "%s/market.ini", g_game->episodeFolder);
    CopyName(iniPath, sizeof(iniPath), path);  // a folder too long for the field gives no file
}

// Every section name of the item file: the buffer is the file's size, which
// no list of its names can outgrow.
void UIMenuMarket::SectionNames(std::vector<char>& out) {
    uint8_t* data = nullptr;
    // The file is loaded only to learn its size and is released at once; the names themselves are
    // read by iniGetSectionNames.
    const int32_t size = iniPath[0] ? fileLoad(iniPath, &data) : 0;
    if (data) memFree(data);
    // The names stand one after another, each closed by a zero, and an empty name ends the list.
    // The two extra zero bytes guarantee that end even when the file is absent or empty, so the
    // loops that walk the list stop.
    out.assign((size_t)(size > 0 ? size : 0) + 2, 0);
    if (size > 0) iniGetSectionNames(iniPath, out.data(), (int32_t)out.size());
    out[out.size() - 1] = 0;
    out[out.size() - 2] = 0;
}

int UIMenuMarket::CountItemSections() {
    std::vector<char> names;
    SectionNames(names);
    int n = 0;
    for (const char* s = names.data(); *s; s += std::strlen(s) + 1) ++n;
    return n;
}

const char* UIMenuMarket::GetIconName(const MarketItem& item) {
    return iniGetString(iniPath, item.section, "spr_icon", "");
}

// An item without a type names its sprite itself. One with a type takes the look of the first
// building of that type on the level map: its status, say 2, selects section "status02" of the
// building's own file. The search ends at the first BuildingNN section without a type, so the
// numbering on the map must have no gaps before the wanted one.
const char* UIMenuMarket::GetObjectSpriteName(const MarketItem& item) {
    if (!item.type[0]) return iniGetString(iniPath, item.section, "spr_object", "");
    const char* map = MapFile();
    for (int n = 0;; ++n) {
        char section[24];
        std::snprintf(section, sizeof(section), "Building%02d", n);
        const char* type = iniGetString(map, section, "type", "");
        if (!type[0]) return "";
        if (std::strcmp(type, item.type) != 0) continue;
        const int32_t status = iniGetInt(map, section, "status", 0);
        char file[MARKET_TEXT_SIZE + 64];
        const int len = std::snprintf(file, sizeof(file), "data/GameObject/Building/%s.ini", item.type);
        if (len < 0 || (size_t)len >= sizeof(file)) return "";
        char statusSection[24];
        std::snprintf(statusSection, sizeof(statusSection), "status%02d", (int)status);
        return iniGetString(file, statusSection, "normal", "");
    }
}

// Building form: "x,y" when the value starts with a digit, else a section
// of the level map whose "x" and "y" give the spot.
sMarketSpot UIMenuMarket::GetSpotPos(const MarketItem& item, int i) {
    char key[24];
    std::snprintf(key, sizeof(key), "pos_%i", i);
    const char* value = iniGetString(iniPath, item.section, key, "");
    sMarketSpot spot{0, 0};
    // "120,80" gives x 120 and y 80; "120" alone keeps y at 0. Anything that does not start with a
    // digit is taken as a section name, and one too long for the buffer gives the spot 0,0.
    if (value[0] >= '0' && value[0] <= '9') {
        const char* p = value;
        if (ScanCInt(&p, &spot.x) && *p == ',') {
            ++p;
            ScanCInt(&p, &spot.y);
        }
        return spot;
    }
    char section[MARKET_TEXT_SIZE];
    if (!CopyName(section, sizeof(section), value)) return spot;
    const char* map = MapFile();
    spot.x = iniGetInt(map, section, "x", 0);
    spot.y = iniGetInt(map, section, "y", 0);
    return spot;
}

int UIMenuMarket::GetSpotFlip(const MarketItem& item, int i) {
    char key[24];
    std::snprintf(key, sizeof(key), "flipX_%i", i);
    return iniGetInt(iniPath, item.section, key, 0);
}

// Each call adds exactly one spot and one flip, and in the decoration form one sprite as well, so
// the lists stay parallel. Buy relies on this when it copies them by index.
void UIMenuMarket::ReadSpot(MarketItem* item, int i) {
    if (!item->DecorationForm()) {
        item->spots.PushBack(GetSpotPos(*item, i));
        item->spotFlips.PushBack(GetSpotFlip(*item, i));
        return;
    }
    char key[24];
    std::snprintf(key, sizeof(key), "pos_%i", i);
    const char* p = iniGetString(iniPath, item->section, key, "");
    char sprite[MARKET_TEXT_SIZE] = {};
    int32_t v[3] = {};
    // "%s %i %i %i": what does not read keeps 0.
    if (ScanWholeWord(&p, sprite, sizeof(sprite)))
        for (int32_t& n : v)
            if (!ScanCInt(&p, &n)) break;
    // "tree.tga 120 80 1" gives the spot 120,80 and the flip 1.
    item->spots.PushBack(sMarketSpot{v[0], v[1]});
    item->spotFlips.PushBack(v[2]);
    item->spotSprites.PushBack(LoadSprite(sprite));
}

// Returns a new item that the caller owns, or null when the index is out of range or a name does
// not fit its field. The index counts the file's sections from 0, as CountItemSections does.
MarketItem* UIMenuMarket::LoadItem(int index) {
    std::vector<char> names;
    SectionNames(names);
    const char* s = names.data();
    for (int n = 0; *s && n < index; ++n) s += std::strlen(s) + 1;
    // A negative index would leave s on the first name, so it needs its own test.
    if (index < 0 || !*s) return nullptr;
    auto* item = new MarketItem();
    if (!CopyName(item->section, sizeof(item->section), s) ||
        !CopyName(item->type, sizeof(item->type), iniGetString(iniPath, s, "type", ""))) {
        delete item;  // a name cut to the field would name another section or building
        return nullptr;
    }
    const char* sec = item->section;
    item->cost_gold = iniGetInt(iniPath, sec, "cost_gold", 0);
    item->cost_silver = iniGetInt(iniPath, sec, "cost_silver", 0);
    item->LevelNeed = iniGetInt(iniPath, sec, "LevelNeed", 0);
    item->LevelEnable = iniGetInt(iniPath, sec, "LevelEnable", 0);
    item->NoDrawStaticSpr = iniGetInt(iniPath, sec, "NoDrawStaticSpr", 0);
    item->add_draw = iniGetInt(iniPath, sec, "add_draw", 0);
    item->Animal = iniGetInt(iniPath, sec, "Animal", 0);
    item->flipX_icon = iniGetInt(iniPath, sec, "flipX_icon", 0);
    char name[MARKET_TEXT_SIZE];
    if (CopyName(name, sizeof(name), GetIconName(*item))) item->icon = LoadSprite(name);
    if (CopyName(name, sizeof(name), GetObjectSpriteName(*item))) item->objectSprite = LoadSprite(name);
    // The file numbers spots from 1 and the lists from 0: pos_1 becomes spots[0].
    for (int i = 1; i <= iniGetInt(iniPath, sec, "positions", 0) && i <= kMaxSpots; ++i) ReadSpot(item, i);
    return item;
}

int UIMenuMarket::CurrentLevel() const { return g_progress.level; }

// While a mandatory item is set, all others count as locked whatever they cost, so the answer
// depends on mandatory being up to date. LevelEnable 0 means no level limit; with 5 the item is
// locked up to level 4 and free from level 5 on.
int UIMenuMarket::IsLocked(const MarketItem* item) {
    if (!item) return 0;
    if (mandatory && mandatory != item) return 1;
    if (item->cost_gold > gold || item->cost_silver > silver) return 1;
    if (item->LevelEnable != 0 && CurrentLevel() < item->LevelEnable) return 1;
    return 0;
}

bool UIMenuMarket::AnyAffordable() {
    for (MarketItem* it : items)
        if (!IsLocked(it)) return true;
    return false;
}

// Only an item the player can buy now is mandatory: one that is too dear
// or not yet enabled would leave PLAY off with no way out.
void UIMenuMarket::UpdatePlayGate() {
    // This must come first: with the old mandatory item still set, IsLocked would report the other
    // items as locked and none of them could be chosen.
    mandatory = nullptr;
    UIWnd* play = FindChild("PLAY");
    if (!play) return;
    for (MarketItem* it : items) {
        // The need is taken one level ahead: at level 4 an item with LevelNeed 5 already holds
        // PLAY back. The first match in the order of the offer wins.
        if (it->LevelNeed > 0 && it->LevelNeed <= CurrentLevel() + 1 && !IsLocked(it)) {
            mandatory = it;
            break;
        }
    }
    play->SetState(mandatory ? 0 : 1);
}

// A selection sort by rising Key. Keys of 32767 and above are not picked, so they end up behind
// the rest in no set order: 50, 40000, 20 becomes 20, 40000, 50 and then 20, 50, 40000.
void UIMenuMarket::SortByPrice(CDynArray<MarketItem*>& list) {
    for (int32_t p = 0; p < list.count; ++p) {
        int32_t best = -1;
        for (int32_t i = p; i < list.count; ++i)
            if (list[i]->Key() < 32767 && (best < 0 || list[i]->Key() < list[best]->Key())) best = i;
        if (best < 0) continue;
        MarketItem* t = list[p];
        list[p] = list[best];
        list[best] = t;
    }
}

void UIMenuMarket::ClampScroll() {
    // The largest offset that still fills the cells. With fewer items than cells it is negative,
    // and the offset becomes 0.
    const int32_t last = items.count - MARKET_CELLS;
    if (scrollOffset > last) scrollOffset = last > 0 ? last : 0;
    if (scrollOffset < 0) scrollOffset = 0;
}

void UIMenuMarket::Reorder() {
    // Dropping the mandatory item frees the others: the gate is taken again
    // and the offer dealt again under the new locks.
    for (int round = 0; round <= items.count + 1; ++round) {
        CDynArray<MarketItem*> groups[4];
        bool droppedMandatory = false;
        for (MarketItem* it : items) {
            const bool locked = IsLocked(it) != 0;
            if (!locked && it->cost_silver == 0 && it->cost_gold == 0) {
                // The pointer stays set for the rest of this round, so the other items are still
                // dealt as locked. It is only compared from here on, not followed, and is cleared
                // before the next round.
                if (it == mandatory) droppedMandatory = true;
                if (it == selected) selected = nullptr;
                delete it;  // free: not offered again this visit
                continue;
            }
            // Unlocked items come before locked ones, and within each half those with a silver
            // price come first. A locked item that costs only gold gets 2 + 1 = 3, the last group.
            const int g = (locked ? 2 : 0) + (it->cost_silver != 0 ? 0 : 1);
            groups[g].PushBack(it);
        }
        // Only the count is reset. The items that remain are held by the groups and are put back
        // in group order.
        items.count = 0;
        for (CDynArray<MarketItem*>& g : groups) {
            SortByPrice(g);
            for (MarketItem* it : g) items.PushBack(it);
            g.Free();
        }
        ClampScroll();
        if (!droppedMandatory) break;
        mandatory = nullptr;
        UpdatePlayGate();
    }
}

// The screen's copy decides what is affordable and the progress copy is what gets saved, so the
// two must change together.
void UIMenuMarket::SetGold(int32_t n) {
    gold = n;
    g_progress.totalGold = n;
}

void UIMenuMarket::SetSilver(int32_t n) {
    silver = n;
    g_progress.totalSilver = n;
}

void UIMenuMarket::UpdateCoinTexts() {
    const char16_t* format = iniGetWText(kTranslation, "#MARKET_TXT_COIN");
    const struct {
        const char* child;
        int32_t value;
    } rows[2] = {{"txt_gold", gold}, {"txt_silver", silver}};
    for (const auto& r : rows) {
        UIWnd* w = FindChild(r.child);
        if (!w) continue;
        char16_t text[MARKET_TEXT_SIZE];
        strFormatIntW(text, MARKET_TEXT_SIZE, format, r.value);
        w->SetText(text);
    }
}

// Turns an item of the offer into a purchase, takes its price and rebuilds the offer. The item is
// deleted on the way, so the caller must not use its pointer afterwards. With add_draw set, the
// item's own spots are the parts and px, py and flip are only stored; otherwise they place the
// single part.
void UIMenuMarket::Buy(MarketItem* item, int px, int py, int flip) {
    if (!item) return;
    auto* p = new PurchasedUpgrade();
    std::memcpy(p->type, item->type, sizeof(p->type));
    p->add_draw = item->add_draw;
    p->NoDrawStaticSpr = item->NoDrawStaticSpr;
    p->x = px, p->y = py, p->flip = flip;
    p->isNew = 1;
    if (p->NoDrawStaticSpr >= 1) StaticImagesHide(p->NoDrawStaticSpr);
    if (item->add_draw != 0) {
        for (int32_t i = 0; i < item->spots.count; ++i) {
            p->partSpots.PushBack(item->spots[i]);
            p->partFlips.PushBack(item->spotFlips[i]);
            // The building form has no spot sprites. Null is added in their place so that
            // partSprites keeps the same indexes as partSpots.
            CSprite* s = i < item->spotSprites.count ? item->spotSprites[i] : nullptr;
            p->partSprites.PushBack(s);
            if (i < item->spotSprites.count) item->spotSprites[i] = nullptr;
        }
    } else {
        p->partSpots.PushBack(sMarketSpot{px, py});
        p->partFlips.PushBack(flip);
        p->partSprites.PushBack(item->objectSprite);
        item->objectSprite = nullptr;
    }
    purchases.PushBack(p);
    SetGold(gold - item->cost_gold);
    SetSilver(silver - item->cost_silver);
    UpdateCoinTexts();
    // The item leaves the list and the mandatory pointer before it is deleted, because
    // UpdatePlayGate and Reorder below walk both. The coins are already reduced by then, so the
    // locks are judged by what is left.
    for (int32_t i = 0; i < items.count; ++i)
        if (items[i] == item) {
            items.RemoveAt(i);
            break;
        }
    if (mandatory == item) mandatory = nullptr;
    delete item;
    if (arrow) arrow->Hide();
    selected = nullptr;
    selectedCell = -1;
    // The gate goes before Reorder, which groups the items by locks that depend on mandatory.
    UpdatePlayGate();
    Reorder();
    // With nothing left to buy there is no mandatory item either, since that one would be
    // affordable. PLAY is therefore on and can take the selection.
    if (!AnyAffordable()) {
        if (UIWnd* buy = FindChild("BUY")) buy->SetState(0);
        if (arrow) arrow->Hide();
        SelectChild(FindChildIndex("PLAY"), 0);
    }
}

void UIMenuMarket::BuySelected() {
    // A local copy is needed because Buy clears selected.
    MarketItem* item = selected;
    if (!item) return;
    int px = 0, py = 0, flip = 0;
    if (item->spots.count >= 1 && item->add_draw == 0) {
        px = item->spots[0].x;
        py = item->spots[0].y;
        flip = item->spotFlips.count >= 1 ? item->spotFlips[0] : 0;
    }
    Buy(item, px, py, flip);
    // Buy appends, so the new purchase is the last one.
    blinkIndex = purchases.count - 1;
    blinkAlpha = 255;
    blinkDir = 0;
}

// Rebuilds both lists from the profile and the item file. Purchases must be read before the items,
// because an item whose type is already owned is left out of the offer.
void UIMenuMarket::LoadProgress() {
    InitIniPath();
    ReleaseAll(items);
    ReleaseAll(purchases);
    // Both pointed into the list just released.
    mandatory = selected = nullptr;
    g_progress.SelectPlayer();
    const int level = CurrentLevel();
    g_progress.scores = level >= 1 ? ProgressReadLevelInt(level, "SCORES", 0) : 0;
    char key[24];
    ProgressLevelKey(key, level);
    for (int mm = 0;; ++mm) {
        char sub[24];
        std::snprintf(sub, sizeof(sub), "UPGRADE%02d", mm);
        char value[256] = {};
        profileGetString(key, sub, value, sizeof(value));
        // The first empty key ends the list, while a line whose type does not fit is skipped and
        // reading goes on with the next number.
        if (!value[0]) break;
        auto* p = new PurchasedUpgrade();
        const char* s = value;
        if (!ScanWholeWord(&s, p->type, sizeof(p->type))) {
            delete p;
            continue;
        }
        // The order must match the line SaveProgress writes: "Barn 0 120 80 1 1 2" reads as
        // add_draw 0, spot 120,80, flip 1, isNew 1 and NoDrawStaticSpr 2. A short line leaves the
        // remaining fields at their defaults.
        int32_t* fields[6] = {&p->add_draw, &p->x, &p->y, &p->flip, &p->isNew, &p->NoDrawStaticSpr};
        for (int32_t* f : fields)
            if (!ScanCInt(&s, f)) break;
        // The saved flag is read only to reach the field after it; a purchase from the profile no
        // longer counts as new.
        p->isNew = 0;
        if (p->NoDrawStaticSpr >= 1) StaticImagesHide(p->NoDrawStaticSpr);
        purchases.PushBack(p);
    }
    const int count = CountItemSections();
    for (int i = 0; i < count; ++i) {
        MarketItem* item = LoadItem(i);
        if (!item) continue;
        bool owned = false;
        for (const PurchasedUpgrade* p : purchases) owned = owned || std::strcmp(p->type, item->type) == 0;
        if (owned) delete item;
        else items.PushBack(item);
    }
}

void UIMenuMarket::SaveProgress() {
    g_progress.SelectPlayer();
    const int level = CurrentLevel();
    char key[24];
    ProgressLevelKey(key, level);
    for (int32_t i = 0; i < purchases.count; ++i) {
        const PurchasedUpgrade& p = *purchases[i];
        char sub[24];
        // Numbers run from 00 without gaps, as LoadProgress needs to find them all.
        std::snprintf(sub, sizeof(sub), "UPGRADE%02d", (int)i);
        // Six numbers of up to 11 characters, each with a blank before it, take at most 72 bytes,
        // which the extra 96 cover.
        char line[MARKET_TEXT_SIZE + 96];
        std::snprintf(line, sizeof(line), "%s %d %d %d %d %d %d", p.type, (int)p.add_draw, (int)p.x, (int)p.y,
                      (int)p.flip, (int)p.isNew, (int)p.NoDrawStaticSpr);
        profileSetString(key, sub, line);
    }
    profileSetInt("CUR", "LEVEL", level);
    // The same totals go under two levels: at level 5 they are written for 4 and for 5.
    // LoadProgress takes SCORES from the current level's entry.
    for (int nn : {level - 1, level}) {
        ProgressWriteLevelInt(nn, "SCORES", g_progress.scores);
        ProgressWriteLevelInt(nn, "TOTAL_SCORES", g_progress.totalScores);
        ProgressWriteLevelInt(nn, "TOTAL_GOLD", g_progress.totalGold);
        ProgressWriteLevelInt(nn, "TOTAL_SILVER", g_progress.totalSilver);
    }
}

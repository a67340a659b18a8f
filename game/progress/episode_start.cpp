// The progress at the start of a level: reset, the episode's starting
// purchases, and the purchase list rebuilt from the profile.
#include "game/progress/episode_start.h"

#include <cstdio>

#include "engine/gr/load_sprite.h"
#include "engine/ini/ini.h"
#include "engine/profile/profile.h"
#include "engine/util/str.h"
#include "game/game_progress.h"

namespace {

// Moves a player's progress onto a level. EpisodeStart resets the progress and then reads it back
// from the profile, its numbers through ReadInt, which starts from the reset value. The UPGRADE
// entries under a level's key link the two larger helpers: InitEpisode blanks and refills them on
// the first level of an episode not yet set up, and RebuildPurchases reads them into the purchase
// list, so InitEpisode has to run first. Both take the first empty entry as the end of a list.
constexpr int32_t kProfileLimit = 1048575;
constexpr int kLineSize = 256;  // what the profile hands back of a value
constexpr int kPathSize = 512;

struct sBabyAdult {
    const char* baby;
    const char* adult;
};
constexpr sBabyAdult kGrowUp[] = {
    {"lion_baby", "lion"},         {"zebra_baby", "zebra"},     {"skunk_baby", "skunk"},
    {"panda_baby", "panda"},       {"pinguin_baby", "pinguin"}, {"hippopotamus_baby", "hippopotamus"},
    {"seal_baby", "seal"},         {"peacock_baby", "peacock"}, {"ostrich_baby", "ostrich"},
    {"elephant_baby", "elephant"},
};

// key is a printf pattern filled with a counter from 0, and kind is the number written behind the
// item's name in its purchase line.
struct sStartList {
    const char* section;
    const char* key;
    int32_t kind;
};
constexpr sStartList kStartLists[] = {
    {"PurchaseBuild", "building%02d", 0},
    {"PurchaseRequest", "request%02d", 5},
    {"PurchaseAnimals", "Animal%02d", 6},
};

// Both names are built once in the constructor, so reader and writer cannot disagree on them. The
// index is padded to two digits: 3 gives "UPGRADE03".
struct sUpgradeKey {
    char key[24];
    char sub[24];
    sUpgradeKey(int level, int index) {
        ProgressLevelKey(key, level);
        std::snprintf(sub, sizeof(sub), "UPGRADE%02d", index);
    }
};

void ReadUpgrade(int level, int index, char (&out)[kLineSize]) {
    const sUpgradeKey k(level, index);
    // Emptied first, so a read that leaves the buffer alone counts as the end of the list. out is
    // a reference to the array, so sizeof gives its full 256 bytes and not a pointer's size.
    out[0] = 0;
    profileGetString(k.key, k.sub, out, sizeof(out));
}

void WriteUpgrade(int level, int index, const char* value) {
    const sUpgradeKey k(level, index);
    profileSetString(k.key, k.sub, value);
}

int32_t ReadInt(const char* key, const char* sub, int32_t current) {
    // v starts as the current value, so a read that does not touch it hands that value back.
    int32_t v = current;
    profileGetInt(key, sub, &v, -kProfileLimit, kProfileLimit, 0);
    return v;
}

// First level of a new episode: keep the kind-7 items of the previous one,
// write the episode's starting items after them.
void InitEpisode(GameProgress* g, const sEpisodeStart& in, int level, int first, int last, int episode) {
    // EpisodeStart looks at this flag again further down, when no more levels are left.
    if (level != 1 && in.closeMarketAtOnce) *in.closeMarketAtOnce = 1;
    char value[kLineSize];
    for (int nn = first; nn < last; ++nn) {
        for (int mm = 0;; ++mm) {
            ReadUpgrade(nn, mm, value);
            if (!value[0]) break;
            // Level 1 carries nothing over; its old entries are only blanked.
            if (level != 1) {
                PurchaseRecord r;
                ProgressParsePurchase(value, &r);
                if (r.add_draw == 7) g->AddPurchase(r);
            }
            // Blanked only after value was parsed. The next turn reads mm + 1, so the blank just
            // written does not end the loop early.
            WriteUpgrade(nn, mm, "");
        }
    }
    if (g->purchases.count > 0) g->Save(1);

    char file[kPathSize];
    std::snprintf(file, sizeof(file), "%s/StartGame.ini", in.episodeFolder);
    // Starting items are numbered on from the kept ones: with two kept, the first goes to
    // UPGRADE02.
    int mm = g->purchases.count;
    for (const sStartList& list : kStartLists) {
        for (int i = 0;; ++i) {
            char key[24];
            std::snprintf(key, sizeof(key), list.key, i);
            const char* name = iniGetString(file, list.section, key, "");
            // Numbering must have no gaps, because the first missing or empty key ends this list
            // and the next one begins.
            if (!*name) break;
            // The name is cut to what a purchase record holds, so the line reads back whole.
            char line[kLineSize + 64];
            std::snprintf(line, sizeof(line), "%.255s %d 0 0 0 0 0", name, (int)list.kind);
            WriteUpgrade(level, mm++, line);
        }
    }

    // Marked both in memory and in the profile. EpisodeStart reads the same two-digit key back, so
    // a later start of this level does not seed the episode twice.
    g->episodeInit[episode - 1] = 1;
    char ee[8];
    std::snprintf(ee, sizeof(ee), "%02d", episode);
    profileSetInt("bInitEpisode", ee, 1);
    if (in.loadMiniGameCommon) in.loadMiniGameCommon(in.host, in.episodeFolder);
}

// A baby that joined at an earlier level takes the map's first section of
// its adult species.
void GrowUp(PurchaseRecord* r, const char* mapFile) {
    if (!r->name[0]) return;
    // The record's name is itself a section of the map file, and that section's type tells the
    // species. The adult name comes from kGrowUp, not from the ini reader, so it stays valid
    // through the reads below.
    const char* adult = EpisodeAdultType(iniGetString(mapFile, r->name, "type", ""));
    if (!adult) return;
    for (int n = 0;; ++n) {
        char section[24];
        std::snprintf(section, sizeof(section), "Animal%02d", n);
        const char* type = iniGetString(mapFile, section, "type", "");
        if (!*type) return;
        if (strICmp(type, adult) == 0) {
            // Only the name changes: a record named after a "lion_baby" section now names the
            // first AnimalNN section of type "lion". If the map has none, the record keeps its old
            // name.
            strCopyN(r->name, section, sizeof(r->name));
            return;
        }
    }
}

void RebuildPurchases(GameProgress* g, const sEpisodeStart& in, int level) {
    char market[kPathSize];
    std::snprintf(market, sizeof(market), "%s/market.ini", in.episodeFolder);
    char value[kLineSize];
    for (int mm = 0;; ++mm) {
        ReadUpgrade(level, mm, value);
        if (!value[0]) break;
        PurchaseRecord r;
        ProgressParsePurchase(value, &r);
        // For kind 6, x is compared with the level: x = 3 on level 5 grows up, while x = 5 on
        // level 5 does not and has its positions loaded instead. Kind 0 takes neither branch.
        if (r.add_draw == 6 && r.x != 0 && r.x < g->level) {
            GrowUp(&r, in.mapFile);
            r.x = 0;  // grown once only
        } else if (r.add_draw != 0) {
            EpisodeLoadPositions(&r, market);
        }
        g->AddPurchase(r);
    }
}

}  // namespace

void EpisodeBounds(int level, int* first, int* last) {
    // Each episode spans 13 levels, so level 20 gives 14 and 26. Both outputs are written in every
    // branch.
    if (level >= 1 && level <= 13) {
        *first = 1, *last = 13;
    } else if (level >= 14 && level <= 26) {
        *first = 14, *last = 26;
    } else if (level >= 27 && level <= 39) {
        *first = 27, *last = 39;
    } else {
        *first = 0, *last = 0;
    }
}

const char* EpisodeAdultType(const char* type) {
    if (!type) return nullptr;
    for (const sBabyAdult& pair : kGrowUp)
        if (strICmp(type, pair.baby) == 0) return pair.adult;
    // Adults and unknown types end here, which GrowUp takes as nothing to change.
    return nullptr;
}

void EpisodeLoadPositions(PurchaseRecord* record, const char* marketFile) {
    int32_t n = iniGetInt(marketFile, record->name, "positions", 0);
    // Held to the size of the record's arrays, as the count comes from a data file; a negative
    // count becomes 0.
    n = n < 0 ? 0 : (n > PURCHASE_MAX_POSITIONS ? PURCHASE_MAX_POSITIONS : n);
    for (int32_t i = 0; i < n; ++i) {
        char key[24];
        // Keys count from 1 and slots from 0, so pos_1 fills slot 0.
        std::snprintf(key, sizeof(key), "pos_%d", (int)i + 1);
        char sprite[kLineSize];
        // Zeroed for each line, so numbers missing at its end read as 0 and not as those of the
        // line before.
        int32_t v[3] = {};
        const int read =
            ProgressScanLine(iniGetString(marketFile, record->name, key, ""), sprite, sizeof(sprite), v, 3);
        // A line without a sprite still takes its slot, with a null sprite, so the slots stay in
        // step with the key numbers.
        record->posSprite[i] = read >= 1 ? LoadSprite(sprite) : nullptr;
        record->pos[i] = sPurchasePos{v[0], v[1]};
        record->posFlip[i] = v[2];
    }
    record->posCount = n;
}

void EpisodeStart(GameProgress* g, const sEpisodeStart& in) {
    // Copied before Reset and put back after it, so the level does not depend on what Reset does
    // to it.
    const int level = g->level;
    int first = 0, last = 0;
    EpisodeBounds(level, &first, &last);
    if (in.defeat) *in.defeat = 0;

    g->Reset();
    g->level = level;
    profileSetInt("CUR", "LEVEL", level);

    char flags[kLineSize] = {};
    profileGetString("tutorial", "data", flags, sizeof(flags));
    // One character per flag, in order: "011" sets flags 1 and 2. A shorter string leaves the
    // remaining flags as Reset left them.
    for (int i = 0; i < PROGRESS_TUTORIAL_FLAGS && flags[i]; ++i) g->tutorialShown[i] = flags[i] - '0';
    for (int e = 0; e < 3; ++e) {
        char ee[8];
        std::snprintf(ee, sizeof(ee), "%02d", e + 1);
        g->episodeInit[e] = ReadInt("bInitEpisode", ee, g->episodeInit[e]);
    }

    const int episode = g->EpisodeOfLevel();
    // Has to come before RebuildPurchases, which reads the entries written here.
    if (level == first && g->episodeInit[episode - 1] == 0) InitEpisode(g, in, level, first, last, episode);

    char key[24];
    std::snprintf(key, sizeof(key), "level%02d", level);
    g->stageWin = ReadInt(key, "stageWin", g->stageWin);
    g->scores = ReadInt(key, "SCORES", g->scores);
    g->totalScores = ReadInt(key, "TOTAL_SCORES", g->totalScores);
    g->totalGold = ReadInt(key, "TOTAL_GOLD", g->totalGold);
    g->totalSilver = ReadInt(key, "TOTAL_SILVER", g->totalSilver);
    g->comicsSeen = ReadInt(key, "ViewCommics", g->comicsSeen);
    // Kept under the player's name, unlike the values above, which belong to the level.
    g->mode = ReadInt(g->playerName, "ModeGame", g->mode);
    g->ReloadLevel();

    if (!g->HasMoreLevels()) {
        // With no more levels the start ends here, without showing cash or rebuilding purchases,
        // unless the market must close at once. In that case abortLevel is called and the rest
        // still runs.
        if (!in.closeMarketAtOnce || !*in.closeMarketAtOnce) return;
        if (in.abortLevel) in.abortLevel(in.host);
    }
    if (in.showCash) in.showCash(in.host, g->cash);
    RebuildPurchases(g, in, level);
}

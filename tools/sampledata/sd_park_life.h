// The park's life in tables: the crow, the pick-ups, the trash the animals
// leave, the weather of each balance file and the tips with their pages.
// The generators write the files from these tables; the sample-data tests
// read the written files back against them.
#pragma once
#include <string>

// ------------------------------------------------------------------ crow

inline constexpr const char* kSdCrowFile = "data/GameObject/Crow/Crow.ini";
inline constexpr const char* kSdCrowDir = "data/GameObject/Crow/";
// Statuses 0..7 fly in the walking directions (left, right, up-left,
// up-right, down-left, down-right, down, up); then the three a house's
// "CrowIdle" names: perched, cawing (with its shout) and kicked.
inline constexpr int kSdCrowFlightStatuses = 8;
inline constexpr int kSdCrowPerched = 8, kSdCrowCaw = 9, kSdCrowKicked = 10;
inline constexpr int kSdCrowW = 56, kSdCrowH = 44;

// ------------------------------------------------------------------ pick-ups

inline constexpr const char* kSdBonusFile = "data/fx/bonus/bonus.ini";
struct SdBonusKind {
    const char* section;
    int type;  // 1 heart, 2 money, 3 freezing
    const char* picture;  // file stem under data/fx/bonus/
};
inline constexpr SdBonusKind kSdBonusKinds[3] = {{"Heart", 1, "heart"}, {"Money", 2, "coins"}, {"Freezing", 3, "ice"}};
inline constexpr const char* kSdBonusKeys[5] = {"sprBonus", "sprEffect", "sprStroke", "sprSelect", "sprEnd"};

// ------------------------------------------------------------------ trash

// One [trash] list of every animal: its key prefix, the cell kind it fills
// and how many definitions it holds (the maps' cells of that kind).
struct SdTrashList {
    const char* prefix;
    int cellKind;
    int count;
};
inline constexpr SdTrashList kSdTrashLists[4] = {
    {"trastService", 1, 2}, {"trastClean", 2, 2}, {"trastHammer", 3, 2}, {"trastSpade", 4, 2}};

// ------------------------------------------------------------------ weather

// Two rainy days an episode.  The tornado and snow switches hold for a
// whole balance file, so each episode's two difficulties share the three
// kinds of weather out: one file brings rain with snow, the other
// tornadoes, and the two swap from episode to episode.
inline bool sdIsWeatherLevel(int episode, int level) {
    static const int kDays[3][2] = {{7, 11}, {18, 24}, {31, 37}};
    return level == kDays[episode - 1][0] || level == kDays[episode - 1][1];
}
inline bool sdIsTornadoFile(int episode, int mode) { return (episode + mode) % 2 == 0; }
inline bool sdIsSnowFile(int episode, int mode) { return !sdIsTornadoFile(episode, mode); }
inline constexpr const char* kSdRainSound = "gp_rain";
inline constexpr const char* kSdWindSound = "gp_wind";
inline constexpr const char* kSdRainDrop = "data/fx/weather/drop.tga";
inline constexpr const char* kSdSnowFlake = "data/fx/weather/flake.tga";
inline constexpr const char* kSdFunnel = "data/fx/weather/funnel.tga";
inline constexpr int kSdFunnelFrames = 6, kSdFunnelPeriod = 600;
inline std::string sdFunnelSprite() {
    return std::string(kSdFunnel) + "|" + std::to_string(kSdFunnelPeriod) + "|" + std::to_string(kSdFunnelFrames);
}
inline constexpr int kSdTornadoSpeedMin = 2, kSdTornadoSpeedMax = 4;

// ------------------------------------------------------------------ tips

inline constexpr const char* kSdTipsFile = "data/tips/tips.ini";
inline constexpr const char* kSdTipsDir = "data/tips/";
inline constexpr const char* kSdTipsFont = "data/fonts/tips.tga";
// The tips in the order the hints number them, each with its type
// ("message", "action", "show") and its pages; the page texts are the
// translation keys "#TIP_<section>_<page>".
struct SdTip {
    const char* section;
    const char* type;
    int pages;
};
inline constexpr SdTip kSdTips[12] = {
    {"STREET", "action", 2},      {"SHOWER", "action", 8},        {"STUFF", "action", 3},
    {"WATER", "action", 3},       {"FOOD", "action", 3},          {"CAGEANIMAL", "action", 2},
    {"CROW", "action", 1},        {"HOUSE_RUN", "action", 7},     {"BABY_ANIMAL", "show", 1},
    {"BABY_DIAPERS", "action", 3}, {"VIP_LION", "action", 1},     {"VIP_LION_SHOW", "message", 1},
};
inline std::string sdTipTextKey(const char* section, int page) {
    return std::string("#TIP_") + section + "_" + std::to_string(page);
}

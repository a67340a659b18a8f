// The park's working day in tables: where the animals' files and the
// shared bubble pictures live, the nine voices of every species, the
// panel's tabs with their items, and which store sells what.  The
// generators write the files from these tables; the sample-data tests
// read the written files back against them.
#pragma once
#include <string>

inline std::string sdAnimalDir(const std::string& type) { return "data/GameObject/Animal/" + type + "/"; }
inline std::string sdAnimalFile(const std::string& type) { return sdAnimalDir(type) + type + ".ini"; }
// The bubble, smile, freezing and arrow pictures every animal shares.
inline constexpr const char* kSdPublicParam = "data/GameObject/Animal/public_param.ini";
inline constexpr const char* kSdAnimalCommon = "data/GameObject/Animal/common/";

// The bars of the request bubble: frame k of the strip shows the fill
// k / (frames - 19), the last 19 frames full.
inline constexpr int kSdBubbleBarFrames = 40;
// The hippopotamus yawns through a long idle strip; its sounds come at
// pictures 3 and 20.
inline constexpr int kSdHippoIdle2Frames = 24;
// Every animal's last part of a wait, when its bubble pulses, and the
// pop-up of a new bubble, in ms.
inline constexpr int kSdTimePulseRequest = 5000;
inline constexpr int kSdTimeDrawRequest = 500;

// [sound] keys and the suffix of each one's sound section: a species'
// voices are "<adult>_<suffix>", shared by its baby.
inline constexpr const char* kSdAnimalSoundKeys[9] = {"Drop", "AngryStart", "AngryLoopMove", "AngryLoop", "AngryStop",
                                                      "Joy",  "Eat",        "Idle1",         "Idle2"};
inline constexpr const char* kSdAnimalSoundSuffix[9] = {"drop", "angry_start", "angry_move", "angry_loop", "angry_stop",
                                                        "joy",  "eat",         "idle1",      "idle2"};
inline std::string sdAnimalSound(const std::string& adult, int i) { return adult + "_" + kSdAnimalSoundSuffix[i]; }

// The panel's tabs, left to right: the translation key of the caption,
// its English text, the button file, the emblem on the tab and the items
// in [buttonNN] order.  Foods come first so that level 1's orders are all
// in the tab the panel opens with.
struct SdPanelTab {
    const char* key;
    const char* caption;
    const char* file;
    const char* emblem;
    const char* items[10];
};
inline constexpr SdPanelTab kSdPanelTabs[4] = {
    {"#INSET_FOOD", "Food", "data/interface/btn_food.ini", "meat",
     {"meat", "hay", "bamboo", "fish", "watermelon", "bananas", "carrots", "berries", "grain"}},
    {"#INSET_DRINK", "Drinks", "data/interface/btn_drink.ini", "water", {"water"}},
    {"#INSET_TOOLS", "Tools", "data/interface/btn_tools.ini", "hammer", {"shovel", "clean", "service", "net", "hammer"}},
    {"#INSET_CARE", "Care", "data/interface/btn_care.ini", "relax", {"diapers", "relax"}},
};
// A baby's food button turns into the bottle, or a bottle button joins it:
// the section the level loader names for that, in the food tab's file and
// in the food store's menu.
inline constexpr const char* kSdBottleSection = "bottle";

// The stores' item lists: keeper 0's food store (kind 46) the foods, the
// water and the bottle, keeper 1's shed (kind 45) the tools and the care.
inline std::string sdStoreMenuFile(const std::string& type) { return "data/GameObject/Building/" + type + "_menu.ini"; }
inline constexpr const char* kSdFoodStoreItems[] = {"meat",    "hay",     "bamboo",  "fish",  "watermelon",
                                                    "bananas", "carrots", "berries", "grain", "water"};
inline constexpr const char* kSdToolShedItems[] = {"shovel", "clean", "service", "net", "hammer", "diapers", "relax"};

// The panel: a board along the bottom of the park between the lower
// buildings, its tabs standing on its top edge, and the button row in an
// inset; buttons are 50 pixels wide, 55 apart, six to a row.
inline constexpr int kSdPanelX = 175, kSdPanelY = 528, kSdPanelW = 450, kSdPanelH = 72;
inline constexpr int kSdButtonsBackX = 50, kSdButtonsBackY = 8, kSdButtonsBackW = 350, kSdButtonsBackH = 56;
inline constexpr int kSdButtonsBackPad = 12, kSdButtonSize = 50;
inline constexpr int kSdTabX0 = 17, kSdTabW = 100, kSdTabH = 26, kSdTabGap = 5;

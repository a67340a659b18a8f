// The tips window: data/tips/tips.ini with the balloon's pictures, fades,
// font and place, and one section per tip with its type, target and
// pages; the page texts go into data/translation.ini.  The balloon sits
// low on the screen, clear of the houses and enclosures the first tips
// point at; pages that point at the panel lift it.
#include <string>

#include "tools/sampledata/sd.h"
#include "tools/sampledata/sd_day_paint.h"
#include "tools/sampledata/sd_ini_text.h"
#include "tools/sampledata/sd_park_life.h"
#include "tools/sampledata/sd_tips_art.h"

namespace {

constexpr int kWinX = 170, kWinY = 400;
constexpr int kArrowFrames = 6;

// The pages of each tip, in the order of kSdTips.
const char* const kPages[12][8] = {
    {"Good morning! This animal would<>like to go outside for a while.<>Click on it to pick it up.",
     "Well done! Now carry it over<>to its enclosure and let go there."},
    {"This animal feels dusty and would<>love a nice shower.<>Click on it to pick it up.",
     "Carry it over to the shower<>and let go of it there.",
     "Rub the dirty spot with the mouse<>until it is nice and clean.",
     "Lovely! Here is another dirty spot.<>Rub that one clean, too.",
     "Just one more spot, and then<>your friend will sparkle!",
     "All clean and happy!<>Now it is time to go back.",
     "Pick it up and carry it back<>to its enclosure.",
     "Pick it up and carry it back<>to its house."},
    {"This enclosure needs a keeper's care.<>Click on the animal to see<>how you can help.",
     "Click this button, and a keeper<>fetches what is needed.",
     "Off goes the keeper!<>The animal will be so pleased."},
    {"This animal is thirsty.<>Click on it to see how you can help.",
     "Click the water button, and<>a keeper brings a fresh drink.",
     "The keeper is on the way<>with fresh water. Well done!"},
    {"This animal is hungry.<>Click on it to see how you can help.",
     "Click its food here, and<>a keeper brings it over.",
     "The keeper is bringing dinner.<>Well done!"},
    {"This animal has had a long day<>and would like to go home.<>Click on it to pick it up.",
     "Now carry it over to its house<>and let go of it there."},
    {"A cheeky crow is bothering<>the animals!<>Click on it to chase it away."},
    {"This animal is full of beans and<>wants a good run.<>Click on it to pick it up.",
     "Carry it over to the gym<>and let go of it there.",
     "Click the arrows to turn the carousel<>until your friend looks really happy.",
     "When everything is ready,<>press this button.",
     "What a splendid run!<>Now it is time to go back.",
     "Pick it up and carry it back<>to its enclosure.",
     "Pick it up and carry it back<>to its house."},
    {"A baby has come to the park!<>Little ones need bottles<>and fresh diapers. Look after it well."},
    {"The little one needs a fresh diaper.<>Click on it to see how you can help.",
     "Click the diaper button, and<>a keeper comes to change it.",
     "The keeper is on the way.<>Babies need lots of care!"},
    {"The lion is the star of today's show,<>but it is very nervous. Hold the mouse<>button down on it to calm it."},
    {"The lion is getting ready for its show.<>Keep the other animals happy meanwhile!"},
};

// How close to its target a click must land to go on: the first tips
// take a drop anywhere near the animal's enclosure, the panel tips want
// the button itself; 0 lets the window take a quarter of the target.
int targetRadius(const std::string& s) {
    if (s == "STREET" || s == "CAGEANIMAL") return 160;
    if (s == "SHOWER" || s == "HOUSE_RUN") return 150;
    if (s == "STUFF" || s == "WATER" || s == "FOOD" || s == "BABY_DIAPERS") return 40;
    if (s == "VIP_LION") return 130;
    return 0;
}

bool pointsAtThePanel(const std::string& s) { return s == "STUFF" || s == "WATER" || s == "FOOD" || s == "BABY_DIAPERS"; }

std::string tipsText() {
    const std::string dir = kSdTipsDir;
    SdIniText ini;
    ini.section("main");
    for (const SdTipPiece& p : sdTipFrame()) ini.key(p.key, dir + p.file + ".tga");
    ini.key("CheckBox", dir + "check_tick.tga").key("CheckBoxEmpty", dir + "check_box.tga");
    ini.key("ShadowTarget", dir + "shadow.tga");
    ini.key("Arrow", sdStripName(dir + "arrow.tga", 700, kArrowFrames));
    ini.key("TipFont", kSdTipsFont);
    ini.key("WinX", kWinX).key("WinY", kWinY);
    // The dimming settles at a little over half, the balloon at full.
    ini.key("StartAlphaFon", 10).key("EndAlphaFon", 150).key("AlphaFonInc", 14);
    ini.key("StartAlphaMes", 20).key("EndAlphaMes", 255).key("AlphaMesInc", 24);
    for (int t = 0; t < 12; ++t) {
        const SdTip& tip = kSdTips[t];
        const std::string s = tip.section;
        ini.section(s).key("type", tip.type).key("DontShowCheckBox", 0).key("ActionOnMouseUp", 0);
        // Opened by name, a tip lights the middle of the park.
        ini.key("ArrowAlign", 1).key("Tarx", 400).key("Tary", 260).key("Tarxs", 300).key("Tarys", 300);
        ini.key("TarR", targetRadius(s)).key("CurDispX", -40).key("CurDispY", 0);
        ini.key("WinX", kWinX).key("WinY", kWinY);
        for (int p = 0; p < tip.pages; ++p) ini.key("text" + std::to_string(p), sdTipTextKey(tip.section, p));
        if (pointsAtThePanel(s)) {
            ini.key("WinX1", kWinX).key("WinY1", 300);
            ini.key("WinX2", kWinX).key("WinY2", kWinY);
        }
        if (s == "HOUSE_RUN") {
            // Beside the gym, then over the game's own window; page 3's
            // lit hole, placed at (205, 90) by the tutorial, takes in the
            // game's OK button down to its bottom right corner.
            ini.key("WinX1", 330).key("WinY1", kWinY);
            ini.key("WinX2", 200).key("WinY2", 16);
            ini.key("WinX3", 200).key("WinY3", kWinY).key("ShadowTarget3", dir + "shadow_house_run.tga");
            ini.key("WinX4", kWinX).key("WinY4", kWinY);
        }
    }
    return ini.str();
}

std::string translations() {
    std::string s = "\n#TIPS_DO_NOT_SHOW_TIPS=Keep showing tips\n";
    for (int t = 0; t < 12; ++t)
        for (int p = 0; p < kSdTips[t].pages; ++p) s += sdTipTextKey(kSdTips[t].section, p) + "=" + kPages[t][p] + "\n";
    return s;
}

}  // namespace

SD_GENERATOR(tips) {
    const std::string dir = kSdTipsDir;
    bool ok = true;
    for (const SdTipPiece& p : sdTipFrame()) ok = ok && sdDayTga(outDir, dir + p.file + ".tga", p.picture);
    ok = ok && sdDayTga(outDir, dir + "check_box.tga", sdTipCheckBox(false)) &&
         sdDayTga(outDir, dir + "check_tick.tga", sdTipCheckBox(true)) &&
         sdDayTga(outDir, dir + "arrow.tga", sdTipArrow(kArrowFrames)) &&
         sdDayTga(outDir, dir + "shadow.tga", sdTipShadow(128, 128, 40.0f)) &&
         sdDayTga(outDir, dir + "shadow_house_run.tga", sdTipShadow(595, 510, 24.0f)) &&
         sdDayTga(outDir, dir + "fon.tga", SdCanvas(8, 8, sdRgb(0, 0, 0))) &&
         sdDayTga(outDir, dir + "quil.tga", sdTipHeroine()) && sdWriteText(outDir + "/" + kSdTipsFile, tipsText());
    return ok && sdAddTranslations(outDir, translations());
}

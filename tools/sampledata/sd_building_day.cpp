/*
 * Gives a park building its daytime data in two halves: ini keys that name pictures and timings,
 * and the files those names point to. The kind number steers both: kind 14 gets a fence mask,
 * service kinds a bar, an action strip and a particle, store kinds a menu file. The key functions
 * append to an SdIniText whose current section the caller has chosen, while the pictures shared
 * between buildings come from the generator at the end. Both halves build paths from the same
 * helpers, so names and files stay matched.
 */
#include "tools/sampledata/sd_building_day.h"

#include "tools/sampledata/sd.h"
#include "tools/sampledata/sd_campaign.h"
#include "tools/sampledata/sd_day.h"
#include "tools/sampledata/sd_day_art.h"
#include "tools/sampledata/sd_day_paint.h"

namespace {

const std::string kDir = "data/GameObject/Building/";
const std::string kCommon = kDir + "day/";

// These numbers are the request types of the seven kSdServiceTypes entries in sd_campaign.h, for
// example 1 for "shower" and 58 for "music". A new service needs its number here as well as its
// request record.
bool isService(int kind) {
    return kind == 1 || kind == 4 || kind == 44 || kind == 50 || kind == 51 || kind == 57 || kind == 58;
}
bool isStore(int kind) { return kind == 45 || kind == 46; }

// kActionFrames goes both into the strip's name in the ini and into the painter, so the two agree
// on the frame count.
constexpr int kActionW = 110, kActionH = 90, kActionFrames = 4, kBarW = 14, kBarH = 56;

std::string actionStrip(const std::string& type) { return kDir + type + "_action.jpg"; }
std::string particle(const std::string& type) { return kDir + type + "_particle.tga"; }
std::string frontFence(const std::string& type) { return kDir + type + "_mask.tga"; }

std::string menuText(const SdParkBuilding& b) {
    SdIniText ini;
    ini.section("main").key("x", 0).key("y", 0);
    // Opens a new section for each item; the numbered ones run on from n, while the bottle takes
    // its own fixed section name.
    auto button = [&](const std::string& section, const std::string& name) {
        ini.section(section).key("name", name).key("sprNormal", sdItemPicture(name, 0)).key("sprOff", sdItemPicture(name, 3));
    };
    int n = 0;
    if (b.kind == 46) {
        for (const char* i : kSdFoodStoreItems) button(sdNumbered("button", n++), i);
        button(kSdBottleSection, "bottle");
    } else {
        for (const char* i : kSdToolShedItems) button(sdNumbered("button", n++), i);
    }
    return ini.str();
}

}  // namespace

void sdBuildingDayMain(SdIniText& ini, const SdParkBuilding& b) {
    ini.key("sprArrow", std::string(kSdAnimalCommon) + "arrow.tga").key("time_DrawWarningRequest", 3000);
    if (b.kind == 14 || b.kind == 15 || isService(b.kind))
        ini.key("sprActiveBig", kCommon + "glow_big.tga").key("sprActiveSmall", kCommon + "glow_small.tga");
    if (b.kind == 14) ini.key("timeAvatar", 600);
    if (isService(b.kind))
        ini.key("sprBarFull", kCommon + "bar_full.tga")
            .key("sprBarEmpty", kCommon + "bar_empty.tga")
            .key("x_bar_action", 0)
            .key("y_bar_action", 0)
            .key("time_action", "4000,6000");
    if (isStore(b.kind)) ini.key("menu_fname", sdStoreMenuFile(b.type));
}

void sdBuildingDayStatus(SdIniText& ini, const SdParkBuilding& b) {
    if (b.kind == 14) ini.key("mask", frontFence(b.type));
}

void sdBuildingDaySections(SdIniText& ini, const SdParkBuilding& b) {
    // Returns before opening a section, so other kinds leave the ini's current section as it was.
    if (!isService(b.kind)) return;
    ini.section("sprAction")
        .key("sprAction00", sdStripName(actionStrip(b.type), 400, kActionFrames))
        .key("sprAdditional00", particle(b.type));
}

bool sdWriteBuildingDayFiles(const std::string& outDir, const SdParkBuilding& b) {
    // The mask is painted to the building's own w and h, unlike the strip, which has one fixed
    // size for all services.
    if (b.kind == 14) return sdDayTga(outDir, frontFence(b.type), sdCageFrontFence(b.w, b.h));
    if (isService(b.kind))
        return sdDayJpeg(outDir, actionStrip(b.type), sdServiceStrip(b.type, kActionW, kActionH, kActionFrames)) &&
               sdDayTga(outDir, particle(b.type), sdServiceParticle(b.type));
    if (isStore(b.kind)) return sdWriteText(outDir + "/" + sdStoreMenuFile(b.type), menuText(b));
    // A kind with no files of its own counts as success, so the caller can pass any building.
    return true;
}

// The pictures every building shares.
SD_GENERATOR(building_day) {
    return sdDayTga(outDir, kCommon + "glow_big.tga", sdGroundGlow(70, 22)) &&
           sdDayTga(outDir, kCommon + "glow_small.tga", sdGroundGlow(48, 16)) &&
           sdDayTga(outDir, kCommon + "bar_empty.tga", sdProgressBar(kBarW, kBarH, false, sdRgb(0, 0, 0))) &&
           sdDayTga(outDir, kCommon + "bar_full.tga", sdProgressBar(kBarW, kBarH, true, sdRgb(90, 200, 70)));
}

// Where the level pictures live and the painters that make them: the
// parks' backgrounds and static pictures, the buildings, the request icons,
// the sun, the puddles and the market's decorations.
#pragma once
#include <string>

#include "tools/sampledata/sd_park_layout.h"

inline std::string sdEpisodeDir(int episode) { return "data/Episodes/e" + std::to_string(episode); }
inline std::string sdBuildingPicture(const std::string& type) { return "data/GameObject/Building/" + type + ".jpg"; }
inline std::string sdBuildingActivePicture(const std::string& type) {
    return "data/GameObject/Building/" + type + "_active.jpg";
}
inline std::string sdRequestIcon(const std::string& name) { return "data/GameObject/Request/" + name + ".tga"; }
// Items a keeper carries bob in his hands: four pictures over 800 ms.
inline std::string sdRequestAnimFile(const std::string& name) { return "data/GameObject/Request/" + name + "_anim.tga"; }
inline std::string sdRequestAnim(const std::string& name) { return sdRequestAnimFile(name) + "|800|4"; }
inline const char* const kSdSunPicture = "data/Episodes/sun.tga";
inline const char* const kSdCloudPictures[3] = {"data/menu/cloud1.tga", "data/menu/cloud2.tga", "data/menu/cloud3.tga"};
inline std::string sdPuddlePicture(int i) { return "data/Episodes/puddle0" + std::to_string(i) + ".tga"; }
inline std::string sdDecoPicture(const std::string& name) { return "data/Episodes/deco/" + name + ".tga"; }

// A static picture of a park: file, place and drawing pass.
struct SdStaticPicture {
    std::string name;
    int x, y, layer;
};
// The static pictures of an episode's park, in [static_imgNN] order.
std::vector<SdStaticPicture> sdParkStatics(const SdPark& park);

// Painters; outDir is the game folder.  Each writes its files and says
// whether every write succeeded.
bool sdWriteParkPictures(const std::string& outDir, const SdPark& park);
bool sdWriteBuildingPictures(const std::string& outDir, const SdParkBuilding& b);
bool sdWriteRequestPictures(const std::string& outDir);
bool sdWriteSkyAndWeatherPictures(const std::string& outDir);

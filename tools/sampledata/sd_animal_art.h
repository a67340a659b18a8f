// The park's animals as pictures: each species a clear silhouette in its
// own colours, side on and facing right, standing on the bottom of its
// frame.  A pose says what the animal does in one picture; the status
// strips of the animal files are rows of poses.
#pragma once
#include <string>

#include "tools/sampledata/sd_canvas.h"

// Frames: an adult fills 96 x 72, a baby the same drawing at two thirds.
inline constexpr int kSdAdultW = 96, kSdAdultH = 72;
inline constexpr int kSdBabyW = 64, kSdBabyH = 48;

// What the animal shows besides its body.
enum SdAnimalProp {
    SD_PROP_NONE,
    SD_PROP_HEARTS,   // joy
    SD_PROP_STEAM,    // angry
    SD_PROP_SIGH,     // calming down
    SD_PROP_FEVER,    // sick, in hospital
    SD_PROP_BOWL,     // eating its food
    SD_PROP_DROPS,    // under the shower
    SD_PROP_SPEED,    // running in the gym
    SD_PROP_WIND,     // in the dryer
    SD_PROP_SPARKLE,  // nails cut
    SD_PROP_PIECE,    // a puzzle piece
    SD_PROP_NOTES,    // music
    SD_PROP_DUST,     // landing after a drop
};

struct SdAnimalPose {
    float t = 0;          // 0..1 through the strip, drives the props
    float lift = 0;       // the whole animal raised, pixels
    float bob = 0;        // the body breathing, pixels
    float legs = 0;       // walking phase 0..1
    bool run = false;     // legs swing wide
    bool dangle = false;  // hanging from the pointer
    float head = 0;       // head lowered (+) or raised (-), pixels
    float tail = 0;       // -1..1
    float squash = 0;     // 0..1 flattened on landing
    int eyes = 0;         // 0 open, 1 closed, 2 angry, 3 happy, 4 wide
    float mouth = 0;      // 0 closed .. 1 wide open
    float paw = 0;        // a front paw raised 0..1
    SdAnimalProp prop = SD_PROP_NONE;
};

// Draws the species (an adult's type name) into the frame whose top-left
// is (ox, oy); baby draws the young one at baby size.  food names the
// request record the bowl shows; scale enlarges the frame.
void sdPaintAnimal(SdCanvas& c, float ox, float oy, const std::string& species, bool baby, const SdAnimalPose& pose,
                   const std::string& food, float scale = 1.0f);
// The head peeking out of its house's door: the frame is the animal's own,
// the face sits 17 pixels below its middle whatever the size.
void sdPaintAnimalAtHome(SdCanvas& c, float ox, float oy, const std::string& species, bool baby, bool blink);
// Where the head is in the frame (the bubble's tail points there).
void sdAnimalHeadPoint(const std::string& species, bool baby, int& x, int& y);

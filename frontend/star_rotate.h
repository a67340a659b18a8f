// StarRotate: a set of twinkling stars of which one at a time plays its
// animation; the next is drawn at random among those that have played
// least.  The clock runs on across the change, so the new star takes up
// its strip where the last one stopped.
#pragma once

#include <cstdint>

#include "engine/util/dyn_array.h"

struct CSprite;

class StarRotate {
public:
    struct Star {
        int32_t x, y;  // the centre
        CSprite* sprite;
        int32_t playCount;
    };

    int32_t clockMs = 0;
    int32_t current = 0;
    CDynArray<Star> stars;  // in ini order

    // Section "StarRotate" of ini: star00, star01, ... "x y picture".
    explicit StarRotate(const char* ini);
    ~StarRotate();
    StarRotate(const StarRotate&) = delete;
    StarRotate& operator=(const StarRotate&) = delete;

    void Update(int dtMs);
    void Draw();

private:
    bool ShowsLastImage(const Star& s) const;
};

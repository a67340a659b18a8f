// The building and keeper tests' world: the level tests' own folder,
// profile and display, and a CGame that only collects what the objects
// post (no level is loaded, so the objects built here belong to the test).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gr/sprite.h"
#include "game/level/game.h"
#include "tests/engine/draw_test_util.h"
#include "tests/game/level_fixture.h"
#include "tests/game/object_fixture.h"

namespace parktest {

inline const SdRgba kRed{248, 0, 0, 255};
inline const SdRgba kGreen{0, 252, 0, 255};
inline const SdRgba kBlue{0, 0, 248, 255};
inline const SdRgba kYellow{248, 252, 0, 255};
inline const SdRgba kCyan{0, 252, 248, 255};
inline const SdRgba kMagenta{248, 0, 248, 255};
inline const SdRgba kGrey{128, 128, 128, 255};
inline const SdRgba kOrange{248, 128, 0, 255};

// The statuses of a keeper file: eight walking directions and standing.
inline std::string KeeperStatuses(const std::string& picture) {
    std::string s;
    for (int i = 0; i <= 8; ++i) {
        char head[32];
        std::snprintf(head, sizeof head, "[status%02d]\r\n", i);
        s += std::string(head) + "normal=" + picture + "\r\n";
    }
    return s;
}

class ParkTest : public leveltest::LevelTest {
protected:
    SpritePtr target;

    void SetUp() override {
        LevelTest::SetUp();
        NewGame();
    }
    void TearDown() override {
        grSetTarget(nullptr);
        target.reset();
        LevelTest::TearDown();
    }

    // A cleared scene as the render target.
    CSprite* Scene(int w, int h) {
        grSetTarget(nullptr);
        target = makeTarget(w, h, 0);
        grSetTarget(target.get());
        return target.get();
    }

    void Picture(const std::string& path, int w, int h, SdRgba colour, int rows = 1) {
        objtest::WritePicture(path, w, h, colour, rows);
    }

    // Where a colour shows at any strength (drawn translucent over black):
    // the pixels whose zero channels are the colour's zero channels.
    static objtest::Seen Hue(const CSprite* scene, SdRgba colour) {
        objtest::Seen s;
        for (int y = 0; y < scene->height; ++y)
            for (int x = 0; x < scene->width; ++x) {
                const uint16_t p = pixelAt(scene, x, y);
                const bool r = (p >> 11) != 0, g = ((p >> 5) & 63) != 0, b = (p & 31) != 0;
                if (!(r || g || b) || r != (colour.r != 0) || g != (colour.g != 0) || b != (colour.b != 0)) continue;
                if (s.x0 < 0 || x < s.x0) s.x0 = x;
                if (s.y0 < 0 || y < s.y0) s.y0 = y;
                if (x > s.x1) s.x1 = x;
                if (y > s.y1) s.y1 = y;
            }
        return s;
    }

    // The ids of the queued events, oldest first; every id, or only id.
    std::vector<int> Events(int only = 0) const {
        std::vector<int> ids;
        for (const GameEventRecord& r : game->events)
            if (only == 0 || r.id == only) ids.push_back(r.id);
        return ids;
    }
    const GameEventRecord* LastEvent(GameEvent id) const {
        const GameEventRecord* found = nullptr;
        for (const GameEventRecord& r : game->events)
            if (r.id == (int)id) found = &r;
        return found;
    }
    // Empties the queue, freeing the heap names it holds.
    void DropEvents() {
        for (const GameEventRecord& r : game->events)
            if (r.id == (int)GameEvent::FreeItemName) GameFreeItemName(r.value);
        game->events.Resize(0);
    }
};

}  // namespace parktest

// Writer of the comics' keyframe animation files (.anm), shared by the
// sample game's comics and the tests that build their own small files.
// An empty string is written as absent (length 0).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct SdAnmFilter {
    int32_t mode = 0;  // 0 linear, 1 hold, other: the cubic ease
    float p0 = 1.0f, p1 = 0.0f, p2 = 1.0f, p3 = 0.0f;
};

struct SdAnmVecKey {
    int32_t event = 0;
    float time = 0.0f, x = 0.0f, y = 0.0f;
    SdAnmFilter fx, fy;
    std::string sound;
};

struct SdAnmFloatKey {
    int32_t event = 0;
    float time = 0.0f, value = 0.0f;
    SdAnmFilter f;
    std::string sound;
};

struct SdAnmColorKey {
    int32_t event = 0;
    float time = 0.0f;
    uint32_t colour = 0;  // red in the low byte
    SdAnmFilter r, g, b;
    std::string sound;
};

struct SdAnmObject {
    int32_t blend = 1;
    std::string name, sprite;
    int32_t frameCount = 1;
    std::string mask, textKey;
    int32_t textBlend = 1;
    float boxW = 100.0f, boxH = 10.0f;
    std::string font;
    int32_t alignX = 0, alignY = 0;
    std::vector<SdAnmObject> children;
    std::vector<SdAnmVecKey> position, scale;
    std::vector<SdAnmFloatKey> factor, alpha, rotation, frame;
    std::vector<SdAnmColorKey> colour;
};

std::vector<uint8_t> sdEncodeAnm(const std::vector<SdAnmObject>& objects);
// Keys with the same filter mode on every component.
SdAnmFloatKey sdAnmFloatKey(float time, float value, int mode = 0, int event = 0, const std::string& sound = "");
SdAnmVecKey sdAnmVecKey(float time, float x, float y, int mode = 0, int event = 0, const std::string& sound = "");
SdAnmColorKey sdAnmColorKey(float time, uint32_t colour, int mode = 0);
// Little-endian pieces, for tests that write odd files by hand.
void sdAnmPutInt(std::vector<uint8_t>& out, int32_t v);
void sdAnmPutFloat(std::vector<uint8_t>& out, float v);
void sdAnmPutString(std::vector<uint8_t>& out, const std::string& s);

/*
 * Serialises a tree of animated objects into one flat byte buffer that grows only by appending.
 * sdEncodeAnm writes the object count and hands each object to PutObject, which recurses into
 * children and passes key tracks to the helpers above it. Everything ends in the int, float and
 * string writers, so those alone decide byte order and string layout. Nothing is tagged, so a
 * reader finds a field purely by position and the order of the calls is the format.
 */
#include "tools/sampledata/sd_anm.h"

#include <cstring>

void sdAnmPutInt(std::vector<uint8_t>& out, int32_t v) {
    // Shifting an unsigned copy gives the same bytes on any host: -2 becomes 0xFFFFFFFE and is
    // appended as FE FF FF FF.
    const uint32_t u = (uint32_t)v;
    for (int i = 0; i < 4; ++i) out.push_back((uint8_t)(u >> (8 * i)));
}

void sdAnmPutFloat(std::vector<uint8_t>& out, float v) {
    uint32_t u;
    // Copies the bit pattern instead of converting the value: 1.0f goes out as 0x3F800000.
    std::memcpy(&u, &v, 4);
    sdAnmPutInt(out, (int32_t)u);
}

void sdAnmPutString(std::vector<uint8_t>& out, const std::string& s) {
    // The length counts bytes and no terminator follows, so "ab" takes six bytes.
    sdAnmPutInt(out, (int32_t)s.size());
    out.insert(out.end(), s.begin(), s.end());
}

namespace {

void PutFilter(std::vector<uint8_t>& out, const SdAnmFilter& f) {
    sdAnmPutInt(out, f.mode);
    for (float v : {f.p0, f.p1, f.p2, f.p3}) sdAnmPutFloat(out, v);
}

void PutFloatKeys(std::vector<uint8_t>& out, const std::vector<SdAnmFloatKey>& keys) {
    sdAnmPutInt(out, (int32_t)keys.size());
    for (const SdAnmFloatKey& k : keys) {
        sdAnmPutInt(out, k.event);
        sdAnmPutFloat(out, k.time);
        sdAnmPutFloat(out, k.value);
        PutFilter(out, k.f);
        sdAnmPutString(out, k.sound);
    }
}

void PutVecKeys(std::vector<uint8_t>& out, const std::vector<SdAnmVecKey>& keys) {
    sdAnmPutInt(out, (int32_t)keys.size());
    for (const SdAnmVecKey& k : keys) {
        sdAnmPutInt(out, k.event);
        sdAnmPutFloat(out, k.time);
        sdAnmPutFloat(out, k.x);
        sdAnmPutFloat(out, k.y);
        PutFilter(out, k.fx);
        PutFilter(out, k.fy);
        sdAnmPutString(out, k.sound);
    }
}

void PutObject(std::vector<uint8_t>& out, const SdAnmObject& o) {
    sdAnmPutInt(out, o.blend);
    // These two zeros hold places between blend and name; dropping one would shift every later
    // field.
    sdAnmPutInt(out, 0);
    sdAnmPutInt(out, 0);
    sdAnmPutString(out, o.name);
    sdAnmPutString(out, o.sprite);
    sdAnmPutInt(out, o.frameCount);
    sdAnmPutString(out, o.mask);
    sdAnmPutString(out, o.textKey);
    sdAnmPutInt(out, o.textBlend);
    sdAnmPutFloat(out, o.boxW);
    sdAnmPutFloat(out, o.boxH);
    sdAnmPutString(out, o.font);
    sdAnmPutInt(out, o.alignX);
    sdAnmPutInt(out, o.alignY);
    sdAnmPutInt(out, (int32_t)o.children.size());
    // Each child is written whole, its own tracks included, before the parent's first track.
    for (const SdAnmObject& c : o.children) PutObject(out, c);
    PutVecKeys(out, o.position);
    PutVecKeys(out, o.scale);
    PutFloatKeys(out, o.factor);
    PutFloatKeys(out, o.alpha);
    PutFloatKeys(out, o.rotation);
    PutFloatKeys(out, o.frame);
    sdAnmPutInt(out, (int32_t)o.colour.size());
    for (const SdAnmColorKey& k : o.colour) {
        sdAnmPutInt(out, k.event);
        sdAnmPutFloat(out, k.time);
        sdAnmPutInt(out, (int32_t)k.colour);
        PutFilter(out, k.r);
        PutFilter(out, k.g);
        PutFilter(out, k.b);
        sdAnmPutString(out, k.sound);
    }
}

}  // namespace

std::vector<uint8_t> sdEncodeAnm(const std::vector<SdAnmObject>& objects) {
    std::vector<uint8_t> out;
    sdAnmPutInt(out, (int32_t)objects.size());
    for (const SdAnmObject& o : objects) PutObject(out, o);
    return out;
}

SdAnmFloatKey sdAnmFloatKey(float time, float value, int mode, int event, const std::string& sound) {
    SdAnmFloatKey k;
    k.time = time;
    k.value = value;
    k.f.mode = mode;
    k.event = event;
    k.sound = sound;
    return k;
}

SdAnmVecKey sdAnmVecKey(float time, float x, float y, int mode, int event, const std::string& sound) {
    SdAnmVecKey k;
    k.time = time;
    k.x = x;
    k.y = y;
    // Only the modes are set; p0 to p3 keep their defaults of 1, 0, 1, 0.
    k.fx.mode = k.fy.mode = mode;
    k.event = event;
    k.sound = sound;
    return k;
}

SdAnmColorKey sdAnmColorKey(float time, uint32_t colour, int mode) {
    SdAnmColorKey k;
    k.time = time;
    k.colour = colour;
    k.r.mode = k.g.mode = k.b.mode = mode;
    return k;
}

/*
 * Loads a comic animation from its binary form and owns what it loads. Load gathers the bytes and
 * LoadFromMemory walks them once with an AnimReader, building a tree of objects with their key
 * tracks. Reading is strictly sequential, so the order of the read calls is the format itself, and
 * a failed read is passed up until the top-level object is dropped. LoadResources is a separate
 * later step, which fetches sprites, fonts and wrapped text for the objects already read.
 */
#include "frontend/anim_file.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/file/file.h"
#include "engine/gr/font.h"
#include "engine/gr/load_sprite.h"
#include "engine/gr/sprite.h"
#include "engine/ini/ini.h"
#include "engine/util/str.h"
#include "frontend/anim_text.h"

namespace {

// Comics are small; a file past this is refused rather than read whole.
constexpr int64_t kMaxAnimFile = 64ll << 20;

// Smallest records the counts are checked against.
constexpr int32_t kFilterBytes = 20;
// Event, time, x and y, two filters, and the length of the sound string, which is stored even when
// the string is empty: 60 bytes.
constexpr int32_t kVectorKeyBytes = 4 + 4 + 4 + 4 + 2 * kFilterBytes + 4;
constexpr int32_t kFloatKeyBytes = 4 + 4 + 4 + kFilterBytes + 4;
constexpr int32_t kColorKeyBytes = 4 + 4 + 4 + 3 * kFilterBytes + 4;
// Three leading integers, then five string lengths and seven numbers, then the counts of the seven
// tracks: 88 bytes for an object with no text, children or keys.
constexpr int32_t kObjectBytes = 3 * 4 + 12 * 4 + 7 * 4;

// Copies exactly n bytes and adds the terminator, so the source needs none of its own. The caller
// releases the copy with free.
char* CopyString(const char* s, size_t n) {
    char* c = static_cast<char*>(std::malloc(n + 1));
    if (!c) return nullptr;
    std::memcpy(c, s, n);
    c[n] = 0;
    return c;
}

template <typename T>
void DeleteAll(CDynArray<T*>& a) {
    for (T* p : a) delete p;
    a.Free();
}

// Takes over value and frees the previous string, so the caller must not free or reuse either one.
void Replace(char*& field, char* value) {
    std::free(field);
    field = value;
}

template <typename K>
bool ReadKeys(AnimReader& r, CDynArray<K*>& keys, int32_t minBytes) {
    int32_t count = 0;
    if (!r.Int(&count)) return false;
    // A count of zero or less is a valid empty track, not an error.
    if (count <= 0) return true;
    if (!r.Room(count, minBytes)) return false;
    for (int32_t i = 0; i < count; ++i) {
        K* k = new K();
        const bool ok = k->Read(r);
        // The key joins the track before its result is checked, so one that was read halfway is
        // still owned and gets deleted by Clear.
        keys.PushBackDoubling(k);
        if (!ok) return false;
    }
    return true;
}

}  // namespace

// ---------------------------------------------------------------- reader

bool AnimReader::Bytes(void* out, int32_t n) {
    if (n < 0 || left_ < n) {
        left_ = 0;  // the file ends here: nothing more is read
        return false;
    }
    std::memcpy(out, p_, (size_t)n);
    p_ += n;
    left_ -= n;
    return true;
}

bool AnimReader::Int(int32_t* out) {
    // Put together byte by byte, low byte first, so the result does not depend on the host's byte
    // order: 01 02 00 00 is 513.
    uint8_t b[4];
    if (!Bytes(b, 4)) return false;
    *out = (int32_t)((uint32_t)b[0] | ((uint32_t)b[1] << 8) | ((uint32_t)b[2] << 16) | ((uint32_t)b[3] << 24));
    return true;
}

bool AnimReader::Uint(uint32_t* out) {
    int32_t v = 0;
    if (!Int(&v)) return false;
    *out = (uint32_t)v;
    return true;
}

bool AnimReader::Float(float* out) {
    uint32_t v = 0;
    if (!Uint(&v)) return false;
    std::memcpy(out, &v, sizeof(float));
    return true;
}

bool AnimReader::String(char** out) {
    int32_t n = 0;
    if (!Int(&n)) return false;
    // An empty string is delivered as null, which is why users of these fields test for null
    // rather than for a length.
    if (n <= 0) {
        *out = nullptr;
        return true;
    }
    // The length is checked before CopyString allocates, so a length larger than the remaining
    // data costs no memory and ends the reading.
    if (n > left_) {
        left_ = 0;
        return false;
    }
    char* s = CopyString(reinterpret_cast<const char*>(p_), (size_t)n);
    p_ += n;
    left_ -= n;
    *out = s;
    return true;
}

bool AnimReader::Filter(C_FilterDesc* f) {
    return Int(&f->mode) && Float(&f->p0) && Float(&f->p1) && Float(&f->p2) && Float(&f->p3);
}

// ---------------------------------------------------------------- keys

C_VectorKey::~C_VectorKey() { std::free(sound); }
C_FloatKey::~C_FloatKey() { std::free(sound); }
C_ColorKey::~C_ColorKey() { std::free(sound); }

bool C_VectorKey::Read(AnimReader& r) {
    char* s = nullptr;
    // The string comes last in the chain, so when an earlier read fails s is still null and there
    // is nothing to free. The same holds for the other key types.
    const bool ok = r.Int(&event) && r.Float(&time) && r.Float(&x) && r.Float(&y) && r.Filter(&filterX) &&
                    r.Filter(&filterY) && r.String(&s);
    if (ok) Replace(sound, s);
    return ok;
}

bool C_FloatKey::Read(AnimReader& r) {
    char* s = nullptr;
    const bool ok = r.Int(&event) && r.Float(&time) && r.Float(&value) && r.Filter(&filter) && r.String(&s);
    if (ok) Replace(sound, s);
    return ok;
}

bool C_ColorKey::Read(AnimReader& r) {
    char* s = nullptr;
    const bool ok = r.Int(&event) && r.Float(&time) && r.Uint(&colour) && r.Filter(&filterR) && r.Filter(&filterG) &&
                    r.Filter(&filterB) && r.String(&s);
    if (ok) Replace(sound, s);
    return ok;
}

// ---------------------------------------------------------------- objects

char* StripLeadingBackslash(char* s) {
    // Either hands back s itself or frees it and returns a shorter copy, so only the returned
    // pointer may be used afterwards.
    if (!s || s[0] != '\\') return s;
    char* c = CopyString(s + 1, std::strlen(s + 1));
    std::free(s);
    return c;
}

C_AnimationObject::C_AnimationObject() {
    soundKeys.Reserve(ANIM_RESERVE);
    textLines.Reserve(ANIM_RESERVE);
    children.Reserve(ANIM_RESERVE);
    positionKeys.Reserve(ANIM_RESERVE);
    scaleKeys.Reserve(ANIM_RESERVE);
    factorKeys.Reserve(ANIM_RESERVE);
    alphaKeys.Reserve(ANIM_RESERVE);
    colorKeys.Reserve(ANIM_RESERVE);
    rotationKeys.Reserve(ANIM_RESERVE);
    frameKeys.Reserve(ANIM_RESERVE);
}

C_AnimationObject::~C_AnimationObject() { Clear(); }

// Runs both before a read and from the destructor, so the pointers are set to null after release
// and a second call finds nothing to free. Deleting the children clears the whole subtree through
// their destructors.
void C_AnimationObject::Clear() {
    for (char** s : {&name, &spriteFile, &maskFile, &textKey, &fontFile}) Replace(*s, nullptr);
    if (sprite) grReleaseSprite(sprite);
    sprite = nullptr;
    if (font) grReleaseFont(font);
    font = nullptr;
    for (char16_t* line : textLines) std::free(line);
    textLines.Free();
    DeleteAll(children);
    DeleteAll(positionKeys);
    DeleteAll(scaleKeys);
    DeleteAll(factorKeys);
    DeleteAll(alphaKeys);
    DeleteAll(colorKeys);
    DeleteAll(rotationKeys);
    DeleteAll(frameKeys);
    DeleteAll(soundKeys);
}

bool C_AnimationObject::Read(AnimReader& r, int depth) {
    Clear();
    // Objects nest by recursion, so this bound keeps deeply nested data from exhausting the stack.
    if (depth >= ANIM_MAX_DEPTH) return false;
    int32_t reserved = 0, childCount = 0;
    char* s = nullptr;
    // The second and third integers are read only to move past them; both land in reserved and are
    // not used.
    if (!r.Int(&blend) || !r.Int(&reserved) || !r.Int(&reserved)) return false;
    if (!r.String(&s)) return false;
    // s is reused for the strings that follow, so each must be handed to its field before the next
    // String call overwrites the pointer.
    Replace(name, s);
    if (!r.String(&s)) return false;
    Replace(spriteFile, StripLeadingBackslash(s));
    if (!r.Int(&frameCount)) return false;
    if (!r.String(&s)) return false;
    Replace(maskFile, StripLeadingBackslash(s));
    if (!r.String(&s)) return false;
    Replace(textKey, s);
    if (!r.Int(&textBlend) || !r.Float(&boxWidth) || !r.Float(&boxHeight)) return false;
    if (!r.String(&s)) return false;
    Replace(fontFile, StripLeadingBackslash(s));
    if (!r.Int(&textAlignX) || !r.Int(&textAlignY) || !r.Int(&childCount)) return false;
    if (childCount > 0) {
        if (!r.Room(childCount, kObjectBytes)) return false;
        for (int32_t i = 0; i < childCount; ++i) {
            C_AnimationObject* child = new C_AnimationObject();
            // Evaluate follows this link to combine the child with its parent's transform and
            // colour. It is a plain back reference; ownership runs from parent to child.
            child->parent = this;
            const bool ok = child->Read(r, depth + 1);
            // Added before the check, so a child that failed halfway is freed together with this
            // object.
            children.PushBackDoubling(child);
            if (!ok) return false;
        }
    }
    // The tracks are stored in this order and carry no tags, so swapping two calls would read one
    // track's bytes as another's. The chain stops at the first failure.
    return ReadKeys(r, positionKeys, kVectorKeyBytes) && ReadKeys(r, scaleKeys, kVectorKeyBytes) &&
           ReadKeys(r, factorKeys, kFloatKeyBytes) && ReadKeys(r, alphaKeys, kFloatKeyBytes) &&
           ReadKeys(r, rotationKeys, kFloatKeyBytes) && ReadKeys(r, frameKeys, kFloatKeyBytes) &&
           ReadKeys(r, colorKeys, kColorKeyBytes);
}

void C_AnimationObject::LoadSprite() {
    if (sprite) grReleaseSprite(sprite);
    sprite = nullptr;
    if (!spriteFile) return;
    // The leading colons select the global loader; without them the name would mean this method.
    sprite = ::LoadSprite(spriteFile);
    // A single-frame sprite is left as loaded; frames are set up for a count of 2 or more.
    if (sprite && frameCount > 1) grSetFrames(sprite, 1000, frameCount);
}

void C_AnimationObject::LoadText() {
    // The old font and lines go first, so the method can be called again without leaking them.
    if (font) grReleaseFont(font);
    font = nullptr;
    for (char16_t* line : textLines) std::free(line);
    textLines.Free();
    if (!fontFile) return;
    font = grLoadFont(fontFile, nullptr);
    // Without a text key the font stays loaded and textLines stays empty.
    if (!font || !textKey) return;
    const char16_t* text = iniGetTranslated("data\\translation.ini", "Comics", textKey);
    if (!text || !*text) return;
    // The scale is reset because its address goes to AnimWrapText, and a value left by an earlier
    // call should not carry over.
    textScale = 1.0f;
    AnimWrapText(text, textLines, &textScale, font, boxWidth, boxHeight, 1.0f);
}

// ---------------------------------------------------------------- the file

C_Animation::C_Animation(const char* file) {
    if (file && *file) fileName = CopyString(file, std::strlen(file));
    stopKeys.Reserve(100);
    objects.Reserve(ANIM_RESERVE);
}

C_Animation::~C_Animation() {
    DeleteObjects();
    stopKeys.Free();
    std::free(fileName);
}

void C_Animation::DeleteObjects() { DeleteAll(objects); }

void C_Animation::LoadFromMemory(const uint8_t* data, int64_t size) {
    DeleteObjects();
    AnimReader r(data, size);
    int32_t count = 0;
    if (!r.Int(&count) || count <= 0) return;
    // The remaining data is checked on each turn rather than for the whole count, so a count that
    // is too large still yields the objects that are present.
    for (int32_t i = 0; i < count && r.Room(1, kObjectBytes); ++i) {
        C_AnimationObject* o = new C_AnimationObject();
        if (!o->Read(r)) {
            delete o;  // only objects read whole are kept
            return;
        }
        objects.PushBackDoubling(o);
    }
}

void C_Animation::Load() {
    DeleteObjects();
    if (!fileName || !fileExists(fileName)) return;
    FILE* f = fileOpen(fileName, FILE_MODE_READ);
    if (!f) return;
    std::vector<uint8_t> bytes;
    uint8_t chunk[16384];
    for (;;) {
        const int32_t n = fileRead(f, chunk, (int32_t)sizeof(chunk));
        // Zero or less ends the loop, and the bytes gathered up to then are still parsed.
        if (n <= 0) break;
        if ((int64_t)bytes.size() + n > kMaxAnimFile) break;
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
    fileClose(f);
    LoadFromMemory(bytes.data(), (int64_t)bytes.size());
}

void C_Animation::LoadResources() {
    // Parents before children.
    struct Walk {
        static void Visit(C_AnimationObject* o) {
            o->LoadSprite();
            o->LoadText();
            for (C_AnimationObject* c : o->children) Visit(c);
        }
    };
    for (C_AnimationObject* o : objects) Walk::Visit(o);
}

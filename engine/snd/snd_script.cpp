// snd_script.cpp - the sound scripts: one table sound per section, with
// one variant or up to eight variant sections picked at random per play.
#include "engine/snd/snd_sound.h"

#include "engine/app/log.h"
#include "engine/ini/ini.h"
#include "engine/util/str.h"

#include <climits>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// The file names (name, name0..name7) never fall back to [main]: one there
// would turn every section into that file.
bool isFileKey(const char* key) {
    if (strICmp(key, "name") == 0) return true;
    // The length test comes first so that key[4] exists; name8 is no file key, matching the eight
    // slots.
    if (std::strlen(key) != 5 || key[4] < '0' || key[4] > '7') return false;
    char head[5];
    std::memcpy(head, key, 4);
    head[4] = 0;
    return strICmp(head, "name") == 0;
}

// A key of the section, else the same key of [main], else def.
const char* scriptString(const char* file, const char* section, const char* key, const char* def) {
    const char* v = iniGetString(file, section, key, nullptr);
    if (v) return v;
    if (isFileKey(key)) return def;
    v = iniGetString(file, "main", key, nullptr);
    return v ? v : def;
}

float scriptFloat(const char* file, const char* section, const char* key, float def) {
    // A null default tells a missing key from one written as 0.
    const char* v = scriptString(file, section, key, nullptr);
    return v ? (float)iniAtof(v) : def;
}

int32_t scriptInt(const char* file, const char* section, const char* key, int32_t def) {
    const char* v = scriptString(file, section, key, nullptr);
    return v ? iniAtol(v) : def;
}

}  // namespace

void sndReadSoundFlags(const char* file, const char* section, CSound* s) {
    strCopyN(s->name, section, sizeof(s->name));
    // Type and loop flag have to be set before sndReadVariant, whose Load uses them to pick and
    // fill the buffer.
    s->SetType(scriptInt(file, section, "mode", 0));
    if (scriptInt(file, section, "loop", 0)) s->flags |= SNDF_LOOP;
    else s->flags &= ~SNDF_LOOP;
    if (scriptInt(file, section, "once", 0)) s->flags |= SNDF_ONCE;
    else s->flags &= ~SNDF_ONCE;
}

void sndReadVariant(const char* file, const char* section, CSound* s) {
    CSoundVariant& v = s->Current();
    strCopyN(v.file, scriptString(file, section, "name", ""), sizeof(v.file));
    v.pan = scriptFloat(file, section, "pan", 0.0f);
    if (v.pan > 1.0f) {
        v.pan = 1.0f;
        appMessageBox("Sounds script: pan>1", "Warning", 0);
    }
    // With no volume key in the section or [main], both limits become 0 instead of the record's
    // defaults, and the variant is silent.
    v.maxVolume = scriptFloat(file, section, "maxvolume", 0.0f);
    if (v.maxVolume > 1.0f) {
        v.maxVolume = 1.0f;
        appMessageBox("Sounds script: maxVolume>1", "Warning", 0);
    }
    v.minVolume = scriptFloat(file, section, "minvolume", 0.0f);
    v.maxFreq = scriptFloat(file, section, "maxfrq", 0.0f);
    v.minFreq = scriptFloat(file, section, "minfrq", 0.0f);
    // A maximum of 0 counts as no range given, and both ends become 1, even if minfrq was set.
    if (v.maxFreq == 0.0f) v.maxFreq = v.minFreq = 1.0f;
    int32_t r = scriptInt(file, section, "r", 0);
    // The square is formed in 64 bits and capped: 46340 gives 2147395600, while 46341 gives
    // 2147488281 and is held at 2147483647.
    v.r = (int32_t)((int64_t)r * r > INT32_MAX ? INT32_MAX : (int64_t)r * r);
    v.Load(s->Type(), s->Loops() ? 1 : 0);
}

static std::vector<char> sectionNames(const char* file) {
    // Names come back as strings one after another, ended by an empty one; the two spare zero
    // bytes keep that end in place even when the list fills the buffer.
    std::vector<char> names(32768 + 2, 0);
    iniGetSectionNames(file, names.data(), 32768);
    return names;
}

void sndLoadScript(const char* file) {
    if (!file) return;
    SndGuard g(sndLock());
    std::vector<char> names = sectionNames(file);
    for (const char* sec = names.data(); *sec; sec += std::strlen(sec) + 1) {
        if (strICmp(sec, "main") == 0) continue;
        char single[256];
        strCopyN(single, scriptString(file, sec, "name", ""), sizeof(single));
        // A section with its own name key is a single sound. A variant section that names its file
        // this way therefore also becomes a sound of its own.
        if (single[0]) {
            CSound* s = sndNewSound(sec, 0);
            if (!s) continue;
            sndReadSoundFlags(file, sec, s);
            sndReadVariant(file, sec, s);
            continue;
        }
        CSound* s = sndNewMultiSound(sec, 0);
        if (!s) continue;
        sndReadSoundFlags(file, sec, s);
        for (int i = 0; i < (int)SND_MAX_VARIANTS; ++i) {
            char key[8];
            std::snprintf(key, sizeof(key), "name%d", i);
            char variant[256];
            strCopyN(variant, scriptString(file, sec, key, ""), sizeof(variant));
            // The first gap ends the list: name0, name1 and name3 load two variants.
            if (!variant[0]) break;
            // sndReadVariant writes to the current slot, so the index moves on before it.
            s->SetVariantCount(i + 1);
            s->SetVariantIndex(i);
            sndReadVariant(file, variant, s);
        }
        // The index was left at the last variant loaded and would otherwise decide the first play.
        sndPickVariant(s);
    }
}

void sndUnloadScript(const char* file) {
    if (!file) return;
    SndGuard g(sndLock());
    std::vector<char> names = sectionNames(file);
    for (const char* sec = names.data(); *sec; sec += std::strlen(sec) + 1) {
        // The names are read from the file again, and one sound per section is deleted.
        if (CSound* s = sndFindByName(sec)) sndDelete(s);
    }
}

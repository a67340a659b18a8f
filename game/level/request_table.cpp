/*
 * Reads the numbered request sections of an ini file into one flat array of records and answers
 * questions about them with linear scans. Two private finders, by name and by type, sit behind
 * nearly all the getters and setters, which differ mainly in the field they touch and in the value
 * they give for a miss. Load has to come before ApplyLevelGate and any marking, because a freshly
 * loaded record is disabled, unblocked and has zero counts. Marks gather in one counter and are
 * read from another, so readers see a steady count until PublishCounts copies it over.
 */
#include "game/level/request_table.h"

#include <cstdio>
#include <cstring>

#include "engine/gr/load_sprite.h"
#include "engine/ini/ini.h"
#include "engine/util/str.h"

namespace {

constexpr int kHungry = 2;  // always a class-1 request, always usable

// A null name matches no record, so the look-ups built on ByName accept null and return their miss
// value.
bool sameName(const RequestRecord& r, const char* name) { return name && strICmp(r.name, name) == 0; }

}  // namespace

void CRequestTable::Load(const char* requestFile) {
    records.count = 0;
    for (int n = 0;; ++n) {
        char section[32];
        std::snprintf(section, sizeof section, "request%02d", n);
        const char* name = iniGetString(requestFile, section, "name", "");
        // The first section without a name ends the table: with request00, request01 and request03
        // in the file, only two records are loaded.
        if (!name[0]) break;
        RequestRecord r;
        strCopyN(r.name, name, sizeof r.name);
        r.SpriteAnim = LoadSprite(iniGetString(requestFile, section, "SpriteAnim", ""));
        r.type = iniGetInt(requestFile, section, "type", 0);
        r.sub_type = iniGetInt(requestFile, section, "sub_type", 0);
        r.NumberUse = iniGetInt(requestFile, section, "NumberUse", 0);
        for (int i = 0; i < REQUEST_SPRITES; ++i) {
            char key[16];
            std::snprintf(key, sizeof key, "sprite%02d", i);
            const char* sprite = iniGetString(requestFile, section, key, "");
            // The sprite list also ends at its first gap; the slots after it stay null from the
            // record's constructor.
            if (!sprite[0]) break;
            r.sprites[i] = LoadSprite(sprite);
        }
        records.PushBack(r);
    }
}

// ---------------------------------------------------------------- look-ups

const RequestRecord* CRequestTable::ByName(const char* name) const {
    for (const RequestRecord& r : records)
        if (sameName(r, name)) return &r;
    return nullptr;
}

RequestRecord* CRequestTable::ByName(const char* name) {
    // The cast to const selects the other overload; without it this method would call itself
    // forever.
    return const_cast<RequestRecord*>(static_cast<const CRequestTable*>(this)->ByName(name));
}

const RequestRecord* CRequestTable::ByType(int type) const {
    for (const RequestRecord& r : records)
        if (r.type == type) return &r;
    return nullptr;
}

RequestRecord* CRequestTable::ByType(int type) {
    return const_cast<RequestRecord*>(static_cast<const CRequestTable*>(this)->ByType(type));
}

int CRequestTable::IndexOfName(const char* name) const {
    const RequestRecord* r = ByName(name);
    // Subtracting the array's start from the record's address gives its position, so the index
    // holds only until the next Load.
    return r ? (int)(r - records.data) : -1;
}

int CRequestTable::IndexOfType(int type) const {
    const RequestRecord* r = ByType(type);
    return r ? (int)(r - records.data) : -1;
}

int CRequestTable::GetTypeByName(const char* name) const {
    const RequestRecord* r = ByName(name);
    return r ? r->type : -1;
}

int CRequestTable::GetSubTypeByName(const char* name) const {
    const RequestRecord* r = ByName(name);
    return r ? r->sub_type : -1;
}

int CRequestTable::GetSubTypeByType(int type) const {
    // Answered before the search, so the sub-type is 1 even when the table has no such record.
    if (type == kHungry) return 1;
    const RequestRecord* r = ByType(type);
    return r ? r->sub_type : -1;
}

// The returned text lies inside the record, so it must not be kept across a Load.
const char* CRequestTable::GetNameByType(int type) const {
    const RequestRecord* r = ByType(type);
    return r ? r->name : nullptr;
}

CSprite* CRequestTable::GetSpriteByName(const char* name, int i) const {
    // The index is checked before any record is touched: 0 to 9 are valid, and strcmp below could
    // not take a null name.
    if (!name || i < 0 || i >= REQUEST_SPRITES) return nullptr;
    for (const RequestRecord& r : records)
        if (std::strcmp(r.name, name) == 0) return r.sprites[i];
    return nullptr;
}

CSprite* CRequestTable::GetFirstSpriteByType(int type) const {
    const RequestRecord* r = ByType(type);
    return r ? r->sprites[0] : nullptr;
}

CSprite* CRequestTable::GetSpriteAnimByName(const char* name) const {
    const RequestRecord* r = ByName(name);
    return r ? r->SpriteAnim : nullptr;
}

// A miss gives 0 here, not the -1 of the type and sub-type getters.
int CRequestTable::GetNumberUseByType(int type) const {
    const RequestRecord* r = ByType(type);
    return r ? r->NumberUse : 0;
}

int CRequestTable::GetNumberUseByName(const char* name) const {
    const RequestRecord* r = ByName(name);
    return r ? r->NumberUse : 0;
}

int CRequestTable::GetNeededByType(int type) const {
    const RequestRecord* r = ByType(type);
    return r ? r->published : 0;
}

int CRequestTable::GetNeededByName(const char* name) const {
    const RequestRecord* r = ByName(name);
    return r ? r->published : 0;
}

// The bias is added to the published count: 2 with a bias of -2 gives 0 and false, while an
// unknown name counts as 0 and is needed with a bias of 1.
bool CRequestTable::IsNeeded(const char* name, int bias) const { return GetNeededByName(name) + bias > 0; }

bool CRequestTable::IsUsable(int type) const {
    if (type == kHungry) return true;
    const RequestRecord* r = ByType(type);
    return r && r->enabled && !r->blocked;
}

// ---------------------------------------------------------------- flags and counts

void CRequestTable::EnableByName(const char* name) {
    if (RequestRecord* r = ByName(name)) r->enabled = 1;
}

void CRequestTable::EnableByType(int type) {
    if (RequestRecord* r = ByType(type)) r->enabled = 1;
}

// A flag and not a counter: one UnblockByName lifts the block however many times it was set.
void CRequestTable::BlockByName(const char* name) {
    if (RequestRecord* r = ByName(name)) r->blocked = 1;
}

void CRequestTable::UnblockByName(const char* name) {
    if (RequestRecord* r = ByName(name)) r->blocked = 0;
}

void CRequestTable::AddPendingByType(int type) {
    if (RequestRecord* r = ByType(type)) ++r->pending;
}

// Lowers the published count directly, so the drop shows at once; the next PublishCounts
// overwrites it with the pending count.
void CRequestTable::DecNeededByType(int type) {
    if (RequestRecord* r = ByType(type)) --r->published;
}

void CRequestTable::ResetMarks() {
    for (RequestRecord& r : records) r.pending = 0;
}

bool CRequestTable::PublishCounts() {
    bool changed = false;
    for (RequestRecord& r : records) {
        // The comparison must come before the copy, which makes both counts equal.
        changed |= r.published != r.pending;
        r.published = r.pending;
    }
    return changed;
}

void CRequestTable::ApplyLevelGate(const char* balanceFile, int level) {
    // Everything is disabled first, so nothing stays enabled from an earlier level; a level
    // without a key leaves all records disabled.
    for (RequestRecord& r : records) r.enabled = 0;
    char key[32];
    std::snprintf(key, sizeof key, "level%02d", level);
    char text[INI_RESULT_SIZE];
    strCopyN(text, iniGetString(balanceFile, "EnabledRequest", key, ""), sizeof text);
    // Single blanks separate the names; an empty piece names nothing.
    char* piece = text;
    for (;;) {
        // The local copy is cut in place by turning each blank into a terminator. "Water  Net"
        // with two blanks yields "Water", an empty piece and "Net".
        char* blank = std::strchr(piece, ' ');
        if (blank) *blank = 0;
        if (piece[0]) EnableByName(piece);
        if (!blank) break;
        piece = blank + 1;
    }
}

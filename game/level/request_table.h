// CRequestTable: every request and item kind a level knows, read from the
// request file the level map names ([request00], [request01], ... up to the
// first empty `name`).
//
// Names match without regard to case, except in GetSpriteByName; the first
// matching record wins.  The counts: animals mark what they ask for
// (ResetMarks, AddPendingByType), PublishCounts makes that the needed count
// and says whether anything changed.  Records own no memory: their sprites
// belong to the sprite table.
#pragma once

#include <cstdint>

#include "engine/util/dyn_array.h"

struct CSprite;

enum { REQUEST_SPRITES = 10, REQUEST_NAME_SIZE = 52 };

struct RequestRecord {
    CSprite* sprites[REQUEST_SPRITES];  // "sprite00".."sprite09"; empty after the last given
    CSprite* SpriteAnim;
    char name[REQUEST_NAME_SIZE];
    int32_t pending;    // animals asking now, being counted
    int32_t published;  // the count as last published: the needed count
    int32_t type;       // ObjectKind
    int32_t sub_type;   // 1, 2 or 3 (a mini-game served at a building)
    int32_t NumberUse;
    int32_t enabled;    // the level allows it
    int32_t blocked;    // a keeper's assigned items hold it

    constexpr RequestRecord()
        : sprites{}, SpriteAnim(nullptr), name{}, pending(0), published(0), type(0), sub_type(0), NumberUse(-1),
          enabled(0), blocked(0) {}
};

class CRequestTable {
public:
    CDynArray<RequestRecord> records;

    CRequestTable() = default;
    explicit CRequestTable(const char* requestFile) { Load(requestFile); }
    CRequestTable(const CRequestTable&) = delete;
    CRequestTable& operator=(const CRequestTable&) = delete;

    void Load(const char* requestFile);
    int Count() const { return records.count; }

    int IndexOfName(const char* name) const;
    int IndexOfType(int type) const;
    int GetTypeByName(const char* name) const;
    int GetSubTypeByName(const char* name) const;
    int GetSubTypeByType(int type) const;
    const char* GetNameByType(int type) const;
    CSprite* GetSpriteByName(const char* name, int i) const;
    CSprite* GetFirstSpriteByType(int type) const;
    CSprite* GetSpriteAnimByName(const char* name) const;
    int GetNumberUseByType(int type) const;
    int GetNumberUseByName(const char* name) const;
    int GetNeededByType(int type) const;
    int GetNeededByName(const char* name) const;
    bool IsNeeded(const char* name, int bias) const;
    bool IsUsable(int type) const;
    void EnableByName(const char* name);
    void EnableByType(int type);
    void BlockByName(const char* name);
    void UnblockByName(const char* name);
    void AddPendingByType(int type);
    void DecNeededByType(int type);
    void ResetMarks();
    bool PublishCounts();
    // Enables exactly the records that [EnabledRequest] "levelNN" of the
    // balance file names (blank-separated).
    void ApplyLevelGate(const char* balanceFile, int level);

private:
    RequestRecord* ByName(const char* name);
    const RequestRecord* ByName(const char* name) const;
    const RequestRecord* ByType(int type) const;
    RequestRecord* ByType(int type);
};

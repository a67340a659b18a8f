// CTable<T>: the engine's table of object pointers {items, count, capacity}.
// A removed item leaves a null slot below count that the next Add reuses.
//
// Global tables are constant-initialised: the constructor only records the
// capacity, and the items array is allocated (zeroed) on first use, so a
// table works before any other file's constructors have run.  There is no
// destructor for the same reason; the owner calls DeleteAll or Free.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>

void memFree(void* block);

template <typename T>
class CTable {
public:
    T** items = nullptr;
    int32_t count = 0;
    int32_t capacity = 0;

    constexpr CTable() = default;
    constexpr explicit CTable(int32_t initialCapacity) : capacity(initialCapacity > 0 ? initialCapacity : 0) {}
    CTable(const CTable&) = delete;
    CTable& operator=(const CTable&) = delete;

    // Returns the index, or -1 when the table cannot grow.
    int32_t Add(T* item) {
        if (!EnsureItems()) return -1;
        for (int32_t i = 0; i < count; ++i) {
            if (!items[i]) {
                items[i] = item;
                return i;
            }
        }
        if (count >= capacity) {
            int32_t grown = capacity + capacity / 2;
            if (grown <= capacity) grown = capacity + 1;
            if (!Grow(grown, -1)) return -1;
        }
        items[count] = item;
        return count++;
    }

    // The item, or null when it is not in the table.  count does not change.
    T* Remove(T* item) {
        if (!item || !items) return nullptr;
        for (int32_t i = 0; i < count; ++i) {
            if (items[i] == item) {
                items[i] = nullptr;
                return item;
            }
        }
        return nullptr;
    }

    // A new items array of newCapacity receiving the first copyCount items
    // (-1: all of them; never more than fit).  0 empties the table.
    bool Grow(int32_t newCapacity, int32_t copyCount) {
        if (newCapacity <= 0) {
            Free();
            return true;
        }
        T** block = static_cast<T**>(std::calloc((size_t)newCapacity, sizeof(T*)));
        if (!block) return false;
        int32_t keep = copyCount < 0 ? count : copyCount;
        if (keep > count) keep = count;
        if (keep > newCapacity) keep = newCapacity;
        if (items && keep > 0) std::memcpy(block, items, sizeof(T*) * (size_t)keep);
        std::free(items);
        items = block;
        capacity = newCapacity;
        count = keep;
        return true;
    }

    // Releases every item with memFree, then the items array.
    void DeleteAll() { DeleteAll(nullptr); }
    // The same with the owner's own release (for objects made with new).
    void DeleteAll(void (*release)(T*)) {
        for (int32_t i = 0; items && i < count; ++i) {
            if (!items[i]) continue;
            T* item = items[i];
            items[i] = nullptr;
            if (release) release(item);
            else memFree(item);
        }
        Free();
    }

    // Drops the items array without touching the items.
    void Free() {
        std::free(items);
        items = nullptr;
        count = 0;
        capacity = 0;
    }

    T* Get(int32_t i) const { return (items && i >= 0 && i < count) ? items[i] : nullptr; }
    int32_t IndexOf(const T* item) const {
        for (int32_t i = 0; items && i < count; ++i)
            if (items[i] == item) return i;
        return -1;
    }

private:
    bool EnsureItems() {
        if (items) return true;
        if (capacity <= 0) return true;  // Add grows from nothing
        items = static_cast<T**>(std::calloc((size_t)capacity, sizeof(T*)));
        return items != nullptr;
    }
};

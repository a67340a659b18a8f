// CDynArray<T>: a growable array of plain values, copied bytewise.
//
// Two growth families share the same three fields:
//  - game family: Resize / PushBack / InsertAt / EraseAt / RemoveAt grow by
//    exactly one element when full, so a push may move every element;
//  - front-end family: Reserve / PushBackDoubling double the capacity.
// The doubling push is PushBackDoubling so that a call site says which
// growth it relies on.
// Never keep an element's address across a push.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>

template <typename T>
class CDynArray {
    static_assert(std::is_trivially_copyable_v<T>, "CDynArray holds plain values copied bytewise");
    static_assert(std::is_trivially_destructible_v<T>, "CDynArray never runs element destructors");

public:
    T* data = nullptr;
    int32_t capacity = 0;
    int32_t count = 0;

    constexpr CDynArray() = default;
    ~CDynArray() { Free(); }
    CDynArray(const CDynArray&) = delete;
    CDynArray& operator=(const CDynArray&) = delete;
    CDynArray(CDynArray&& o) noexcept : data(o.data), capacity(o.capacity), count(o.count) {
        o.data = nullptr;
        o.capacity = o.count = 0;
    }
    CDynArray& operator=(CDynArray&& o) noexcept {
        if (this != &o) {
            Free();
            data = o.data;
            capacity = o.capacity;
            count = o.count;
            o.data = nullptr;
            o.capacity = o.count = 0;
        }
        return *this;
    }

    // ---- game family (exact growth)

    // n = 0 empties the array.  Otherwise exactly n slots; old slots keep
    // their values, new ones hold a default element.  Shrinking below the
    // count is refused (the count would point past the block).
    bool Resize(int32_t n) {
        if (n == 0) {
            Free();
            return true;
        }
        if (n < 0 || n < count) return false;
        if (n == capacity) return true;
        return Reallocate(n, n < capacity ? n : capacity);
    }

    // Grows by one slot when the new count reaches the capacity (so a push
    // that fills the last free slot still grows).
    bool PushBack(const T& value) {
        int32_t newCount = count + 1;
        if (newCount >= capacity && !Resize(capacity + 1)) return false;
        data[newCount - 1] = value;
        count = newCount;
        return true;
    }

    // Inserting at the end works only into an empty array, at 0.
    bool InsertAt(const T& value, int32_t i) {
        if (i < 0) return false;
        if (count == 0 ? i != 0 : i >= count) return false;
        if (count == capacity && !Resize(capacity + 1)) return false;
        std::memmove(static_cast<void*>(data + i + 1), data + i, sizeof(T) * (size_t)(count - i));
        data[i] = value;
        ++count;
        return true;
    }

    // shrink: drop the freed slot too (an array emptied this way frees its data).
    bool EraseAt(int32_t i, bool shrink) {
        if (RemoveAt(i) < 0) return false;
        if (shrink) Resize(count);
        return true;
    }

    // Returns i, or -1 when it is out of range.  Never shrinks.
    int32_t RemoveAt(int32_t i) {
        if (i < 0 || i >= count) return -1;
        --count;
        std::memmove(static_cast<void*>(data + i), data + i + 1, sizeof(T) * (size_t)(count - i));
        return i;
    }

    // ---- front-end family (doubling growth)

    // Never shrinks.  False only when the allocation fails.
    bool Reserve(int32_t n) {
        if (n <= capacity) return true;
        return Reallocate(n, count);
    }

    bool PushBackDoubling(const T& value) {
        if (count >= capacity) {
            int32_t n = capacity == 0 ? 1 : (capacity > INT32_MAX / 2 ? INT32_MAX : capacity * 2);
            if (n <= capacity || !Reserve(n)) return false;
        }
        data[count++] = value;
        return true;
    }

    // ---- access

    int32_t Count() const { return count; }
    int32_t Capacity() const { return capacity; }
    bool Empty() const { return count == 0; }
    T& operator[](int32_t i) { return data[i]; }
    const T& operator[](int32_t i) const { return data[i]; }
    T* begin() { return data; }
    T* end() { return data + count; }
    const T* begin() const { return data; }
    const T* end() const { return data + count; }

    void Free() {
        std::free(data);
        data = nullptr;
        capacity = 0;
        count = 0;
    }

private:
    // New block of n slots: the first keep values are copied, the rest default.
    bool Reallocate(int32_t n, int32_t keep) {
        T* block = static_cast<T*>(std::malloc(sizeof(T) * (size_t)n));
        if (!block) return false;
        if (keep > 0) std::memcpy(static_cast<void*>(block), data, sizeof(T) * (size_t)keep);
        for (int32_t k = keep; k < n; ++k) new (block + k) T();
        std::free(data);
        data = block;
        capacity = n;
        return true;
    }
};

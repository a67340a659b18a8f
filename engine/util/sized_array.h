// CSizedArray<T>: a bare resizable block {data, size} of plain values.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>

template <typename T>
class CSizedArray {
    static_assert(std::is_trivially_copyable_v<T>, "CSizedArray holds plain values copied bytewise");
    static_assert(std::is_trivially_destructible_v<T>, "CSizedArray never runs element destructors");

public:
    T* data = nullptr;
    int32_t size = 0;

    constexpr CSizedArray() = default;
    ~CSizedArray() { SetSize(0); }
    CSizedArray(const CSizedArray&) = delete;
    CSizedArray& operator=(const CSizedArray&) = delete;

    // 0 frees.  Another size allocates exactly n elements and keeps the
    // first min(old, n); new elements are default values.  False when n is
    // negative or the allocation fails (the old block is then kept).
    bool SetSize(int32_t n) {
        if (n == 0) {
            std::free(data);
            data = nullptr;
            size = 0;
            return true;
        }
        if (n < 0) return false;
        if (n == size) return true;
        T* block = static_cast<T*>(std::malloc(sizeof(T) * (size_t)n));
        if (!block) return false;
        int32_t keep = n < size ? n : size;
        if (keep > 0) std::memcpy(static_cast<void*>(block), data, sizeof(T) * (size_t)keep);
        for (int32_t k = keep; k < n; ++k) new (block + k) T();
        std::free(data);
        data = block;
        size = n;
        return true;
    }

    // The slot of element i, enlarging the array to i + 1 elements when i is
    // past the end; null for a negative index or a failed allocation.
    T* GrowAt(int32_t i) {
        if (i < 0 || i == INT32_MAX) return nullptr;
        if (i >= size && !SetSize(i + 1)) return nullptr;
        return data + i;
    }

    int32_t Size() const { return size; }
    T& operator[](int32_t i) { return data[i]; }
    const T& operator[](int32_t i) const { return data[i]; }
};

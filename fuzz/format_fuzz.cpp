// libFuzzer target for the translation formatter: the input is a UTF-16
// text (as translation.ini holds it) used as the pattern, with a string and
// a number to fill its holes; the result must stay in its buffer however
// many holes there are.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "frontend/front_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<char16_t> fmt(size / 2 + 1, 0);
    for (size_t i = 0; i + 1 < size; i += 2) fmt[i / 2] = (char16_t)(data[i] | (data[i + 1] << 8));
    const sFrontArg args[] = {sFrontArg::Str(u"Anna"), sFrontArg::Num(-2147483647 - 1), sFrontArg::Str(nullptr),
                              sFrontArg::Num(42)};
    for (size_t room : {(size_t)1, (size_t)2, (size_t)7, (size_t)64, (size_t)1024}) {
        std::vector<char16_t> out(room, 0x5A5A);
        for (int n = 0; n <= 4; ++n) FrontFormat(out.data(), room, fmt.data(), args, n);
    }
    FrontFormat(nullptr, 0, fmt.data(), args, 4);
    return 0;
}

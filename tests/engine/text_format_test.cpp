// Filling texts from data: holes are filled by the code, never by printf.
#include <gtest/gtest.h>

#include <string>

#include "engine/util/text_format.h"

namespace {

std::u16string Int(const char16_t* fmt, int32_t v, size_t size = 64) {
    char16_t out[64];
    strFormatIntW(out, size, fmt, v);
    return out;
}

TEST(TextFormat, TheNumberGoesToTheFirstDAndTheRestIsCopied) {
    struct Case {
        const char16_t* fmt;
        int32_t value;
        const char16_t* want;
    };
    const Case cases[] = {
        {u"%d", 1200, u"1200"},
        {u"Goal: %d", -5, u"Goal: -5"},
        {u"%s %d %n %x", 7, u"%s 7 %n %x"},  // other holes stay as written
        {u"%d of %d", 3, u"3 of %d"},
        {u"100%% %d", 2, u"100%% 2"},
        {u"no hole", 9, u"no hole"},
        {u"%", 1, u"%"},
        {u"", 1, u""},
        {nullptr, 1, u""},
        {u"%d", INT32_MIN, u"-2147483648"},
    };
    for (const Case& c : cases) EXPECT_EQ(Int(c.fmt, c.value), c.want);
    // The result always fits.
    EXPECT_EQ(Int(u"ab %d cd", 123456, 6), u"ab 12");
}

TEST(TextFormat, HolesAreFilledInOrder) {
    char16_t out[64];
    const sFormatArg args[] = {sFormatArg::Str(u"Kim"), sFormatArg::Num(4)};
    strFormatW(out, 64, u"%s: %d%% %i %q", args, 2);
    EXPECT_EQ(std::u16string(out), u"Kim: 4%  %q");  // a hole without an argument stays empty
    strFormatW(out, 64, u"%ls!", args, 1);
    EXPECT_EQ(std::u16string(out), u"Kim!");
}

}  // namespace

// Reading words and numbers from data texts the way "%s", "%d" and "%f"
// read them, without a format string, in every locale, and never past the
// text's terminating zero.  Each skips leading white space, advances *p
// past what it read and returns false (leaving the target alone) when
// nothing of its kind stands there.
#pragma once

#include <cstdint>

// Optional sign, decimal digits; saturates at the int32 limits.
bool ScanInt(const char** p, int32_t* out);
bool ScanFloat(const char** p, float* out);
// A run of non-blank bytes, cut to size - 1 bytes; the rest of it is skipped.
bool ScanWord(const char** p, char* out, int size);

// Narrow and wide string helpers.  Narrow strings are bytes, wide strings
// UTF-16 code units (char16_t).  Every copy is bounded by its size.
#pragma once

#include <cstddef>
#include <cstdint>

void strCopyN(char* dst, const char* src, size_t size);
int strICmp(const char* a, const char* b);
int strPathCmp(const char* a, const char* b);
const char* strMatchExt(const char* name, const char* ext);
const char* strFileName(const char* path);
char* strDirName(const char* path, char* out, size_t outSize);
void strChangeExt(const char* src, const char* ext, char* dst, size_t dstSize);
int strReadLine(const char* buffer, int length, int* position, char* out, int max);
int strReadNumber(const char* buffer, int length, int* position);

// atol on bytes, the same in every locale: leading blanks, an optional
// sign, then digits up to the first non-digit; saturates at the int32
// limits.  The N form never reads past len bytes (nor past a zero byte).
int32_t strToInt(const char* s);
int32_t strToIntN(const char* s, size_t len);

void strCopyW(char16_t* dst, const char16_t* src, size_t dstSize);
void strCatW(char16_t* dst, const char16_t* src, size_t dstSize);
int strLenW(const char16_t* s);
void strToWide(const char* src, char16_t* dst, size_t dstSize);
void strToNarrow(const char16_t* src, char* dst, size_t dstSize);
int StrCmpNW(const char16_t* a, const char16_t* b, int n);
const char16_t* StrFindW(const char16_t* haystack, const char16_t* needle);

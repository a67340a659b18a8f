/*
 * Maps typed codes to stored ones: 1040 gives 192, 256 stays.
 */
#include "frontend/front_text.h"

uint32_t FrontStoredCharCode(uint32_t c) { return c > 256 ? c - 848 : c; }

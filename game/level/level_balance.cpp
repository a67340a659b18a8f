// The level balance file, the upgrade percentages and the goals.
#include "game/level/level_balance.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/gr/load_sprite.h"
#include "engine/ini/ini.h"
#include "engine/util/str.h"
#include "game/game_progress.h"
#include "game/scan_text.h"

namespace {

// Six characters per range: aa-bb and one separator.
constexpr int kRangeStep = 6;
constexpr int kRangeChars = 5;

// Casting a double outside the int32 range is undefined in C++, so the limits are tested before
// the cast. NaN fails every comparison, including the one with itself, and becomes 0.
int32_t Saturate(double v) {
    if (!(v == v)) return 0;
    if (v >= (double)INT32_MAX) return INT32_MAX;
    if (v <= (double)INT32_MIN) return INT32_MIN;
    return (int32_t)v;
}

// Keeps the low 32 bits by way of unsigned types, so a 64-bit result wraps as a 32-bit product
// would: 2147483648 becomes -2147483648.
int32_t Wrap(int64_t v) { return (int32_t)(uint32_t)(uint64_t)v; }

void LevelKey(char (&key)[24], const char* form, int level) { std::snprintf(key, sizeof(key), form, level); }

// iniGetString's buffers rotate; the parsers get a copy of their own.
void ReadText(char (&out)[INI_RESULT_SIZE], const char* file, const char* section, const char* key) {
    strCopyN(out, iniGetString(file, section, key, ""), sizeof(out));
}

void ReadPair(const char* file, const char* section, const char* key, int32_t* a, int32_t* b) {
    char text[INI_RESULT_SIZE];
    ReadText(text, file, section, key);
    BalanceParsePair(text, a, b);
}

void ReadRangePair(const char* file, const char* section, const char* key, sRange* r) {
    ReadPair(file, section, key, &r->min, &r->max);
}

// One range at text[start]: the hyphen at offset 2 becomes a blank, then a
// and b are read (0 when missing).  limit cuts the text after the range.
sRange ReadRangeAt(char* text, size_t length, size_t start, bool cutAfter) {
    // With cutAfter the range is parsed from a five-character piece, so reading cannot run on into
    // the text behind it; without it the scan works directly in the caller's buffer.
    char piece[kRangeChars + 1];
    char* at = text + start;
    if (cutAfter) {
        strCopyN(piece, at, sizeof(piece));
        at = piece;
    }
    // The test keeps the terminator intact: when the text ends two characters after start, at[2]
    // is the closing zero and a blank there would let the scan run past the end. The fixed offset
    // means the first number must fill two characters, as in 05-10.
    if (start + 2 < length) at[2] = ' ';
    sRange r = {0, 0};
    const char* p = at;
    // The second number is tried only after the first was read, so a range without a readable
    // start stays {0, 0}.
    if (ScanInt(&p, &r.min)) ScanInt(&p, &r.max);
    return r;
}

// The parsers mark the ranges in a copy of their own; false for no text.
bool CopyLine(const char* text, char (&copy)[INI_RESULT_SIZE]) {
    if (!text || !*text) return false;
    strCopyN(copy, text, sizeof(copy));
    return true;
}

// count ranges after the first sep, at six-character steps; the count is
// data, so they end with the text.  Returns where the ranges end (the end
// of the text when there is no sep).
size_t ReadRanges(char* text, char sep, int32_t count, bool cutAfter, CDynArray<sRange>* ranges) {
    // The length is taken once. ReadRangeAt replaces characters inside the text but not the
    // terminator, so it stays valid through the loop.
    const size_t length = std::strlen(text);
    const char* at = std::strchr(text, sep);
    if (!at) return length;
    size_t start = (size_t)(at - text) + 1;
    // For "2 10-20 30-40 100 200" with a blank as sep, start is 2, then 8, and the loop ends at
    // 14, where the trailing pair begins.
    for (int32_t i = 0; i < count && start < length; ++i, start += kRangeStep)
        ranges->PushBack(ReadRangeAt(text, length, start, cutAfter));
    // The last range may have no separator behind it, so start can step past the terminator;
    // clamping to length lets the caller test text[end] without reading outside the string.
    return start < length ? start : length;
}

// Makes one random draw per range, in text order, and turns the percentage into a delay in
// milliseconds. The start stays TIMETABLE_NOT_STARTED until the day's first step stamps it with
// the clock. daySeconds must be loaded already, or the delays come out wrong.
void DrawTimes(CDynArray<TimetableEntry>* out, const CDynArray<sRange>& ranges, int32_t daySeconds) {
    out->count = 0;
    for (const sRange& r : ranges) out->PushBack(BalanceDayEntry(RandomRangeInclusive(r), daySeconds));
}

}  // namespace

// ---------------------------------------------------------------- helpers

const char* BalanceRangeName(int level) {
    if (level >= 1 && level <= 3) return "level_1_3";
    if (level >= 4 && level <= 7) return "level_4_7";
    if (level >= 8 && level <= 13) return "level_8_13";
    if (level >= 14 && level <= 20) return "level_14_20";
    if (level >= 21 && level <= 26) return "level_21_26";
    if (level >= 27 && level <= 33) return "level_27_33";
    if (level >= 34 && level <= 39) return "level_34_39";
    return "";
}

// Division truncates toward zero, so 1259 gives 1200 and 1260 gives 1300. For a negative v the
// remainder is zero or negative and the test fails: -160 gives -100.
int Round100(int v) {
    const int q = v / 100 * 100;
    return v - q >= 60 ? q + 100 : q;
}

// The multiplication by percent runs in double, so it cannot overflow an integer: 50 * 33 at 70
// percent is 1155, before any rounding to hundreds.
int32_t BalanceRawGoal(int32_t s, int32_t n, int32_t percent) {
    const int32_t product = Wrap((int64_t)s * n);
    return Saturate(std::trunc((double)product * percent / 100.0));
}

// The division is floating point, so speeds below 100 gain too: 50 with 10 percent becomes 55.
// BalanceBoostTime would add nothing to the same numbers.
int32_t BalanceBoostSpeed(int32_t speed, int32_t percent) {
    return Saturate((double)speed + std::trunc(speed / 100.0 * percent));
}

// The integer division drops the part below 100 before the percentage applies: 1250 with 10
// percent gives 1250 + 12 * 10 = 1370, not 1375.
int32_t BalanceBoostTime(int32_t t, int32_t percent) { return Wrap((int64_t)t + (int64_t)(t / 100) * percent); }

// The sum is formed in 64 bits so it can be clamped instead of overflowing. A negative extra takes
// requests away: 2 with -5 gives 0.
int32_t BalanceRequestsLeft(int32_t left, int32_t extra) {
    const int64_t v = (int64_t)left + extra;
    return v < 0 ? 0 : (v > INT32_MAX ? INT32_MAX : (int32_t)v);
}

// Dividing before the step to milliseconds drops fractions of a second: 50 percent of 125 seconds
// is 62, so the delay is 62000.
TimetableEntry BalanceDayEntry(int32_t percent, int32_t daySeconds) {
    const int64_t seconds = (int64_t)percent * daySeconds / 100;
    return TimetableEntry{TIMETABLE_NOT_STARTED, Wrap(seconds * 1000)};
}

// ---------------------------------------------------------------- parsers

int BalanceParsePair(const char* text, int32_t* a, int32_t* b) {
    if (!text || !*text) return 0;
    const char* p = text;
    if (!ScanInt(&p, a)) return 0;
    return ScanInt(&p, b) ? 2 : 1;
}

sRange BalanceParseDashRange(const char* text) {
    char copy[INI_RESULT_SIZE];
    strCopyN(copy, text ? text : "", sizeof(copy));
    // Searching for the hyphen allows numbers of any width, such as 2-4, unlike the fixed columns
    // of ReadRangeAt.
    if (char* dash = std::strchr(copy, '-')) *dash = ' ';
    sRange r = {0, 0};
    const char* p = copy;
    if (ScanInt(&p, &r.min)) ScanInt(&p, &r.max);
    return r;
}

void BalanceParseWeatherLine(const char* text, float* factor, int32_t* intensity, CDynArray<sRange>* ranges) {
    ranges->count = 0;
    *factor = 0.0f;
    *intensity = 0;
    char copy[INI_RESULT_SIZE];
    if (!CopyLine(text, copy)) return;
    const char* p = copy;
    int32_t count = 0;
    // The numbers are read in order and reading stops at the first one missing; count then stays 0
    // and no ranges are taken, even if the text has some after the bar.
    if (ScanFloat(&p, factor) && ScanInt(&p, intensity)) ScanInt(&p, &count);
    ReadRanges(copy, '|', count, true, ranges);
}

void BalanceParseScheduleLine(const char* text, CDynArray<sRange>* ranges, sRange* height) {
    ranges->count = 0;
    char copy[INI_RESULT_SIZE];
    if (!CopyLine(text, copy)) return;
    const char* p = copy;
    int32_t count = 0;
    ScanInt(&p, &count);
    const size_t end = ReadRanges(copy, ' ', count, false, ranges);
    // When the ranges used up the text, copy[end] is the terminator and height keeps its former
    // values.
    if (height && copy[end]) BalanceParsePair(copy + end, &height->min, &height->max);
}

void BalanceParseNodes(const char* text, CDynArray<int32_t>* nodes, int nodeCount) {
    nodes->count = 0;
    const char* s = text ? text : "";
    for (;;) {
        // The number is taken before looking for a comma, so an empty field counts as an entry
        // just as an empty text does.
        const int32_t node = strToInt(s);  // stops at the comma
        // A negative nodeCount turns the filter off, while 0 leaves every node out.
        if (nodeCount < 0 || (node >= 0 && node < nodeCount)) nodes->PushBack(node);
        const char* comma = std::strchr(s, ',');
        if (!comma) break;
        s = comma + 1;
    }
}

// ---------------------------------------------------------------- loading

void BalanceLoadUpgrades(int32_t percent[UPGRADE_LINES], const char* file, const GameProgress& progress) {
    static const char* const kLines[UPGRADE_LINES] = {"minigame", "harisma", "boots", "stuff"};
    for (int line = 0; line < UPGRADE_LINES; ++line) {
        // Counting down and stopping at the first purchase makes the highest level win: with
        // levels 1 and 3 owned, the percentage of level 3 is used and level 1 is not added.
        for (int n = 3; n >= 1; --n) {
            char purchase[32];
            std::snprintf(purchase, sizeof(purchase), "upgrade_%s%d", kLines[line], n);
            if (!progress.IsPurchased(purchase)) continue;
            percent[line] = iniGetInt(file, "upgrade", purchase + 8, 0);  // the key without "upgrade_"
            break;
        }
    }
}

void BalanceLoadWeather(sLevelBalance* b, const char* file, int level, GameProgress* progress,
                        CDynArray<TimetableEntry>* weather) {
    progress->paymentGold = iniGetInt(file, "PAYMENT", "GOLD", 0);
    progress->paymentSilver = iniGetInt(file, "PAYMENT", "SILVER", 0);

    char key[24];
    char text[INI_RESULT_SIZE];
    LevelKey(key, "level%02d", level);
    ReadText(text, file, "rain", key);
    CDynArray<sRange> ranges;
    BalanceParseWeatherLine(text, &b->rainFactor, &b->rainIntensity, &ranges);
    // The delay holds a bare percentage here, because the day length is read in a later step.
    // UpdateWeatherTimetable converts it when the day starts, so these entries must not go through
    // BalanceDayEntry as well.
    for (const sRange& r : ranges) weather->PushBack(TimetableEntry{TIMETABLE_NOT_STARTED, RandomRangeInclusive(r)});

    b->tornado = iniGetInt(file, "rain", "tornado", 0);
    // A pair whose key is missing keeps its old numbers, so the damage range is cleared explicitly
    // on a day without a tornado.
    if (b->tornado)
        ReadRangePair(file, "tornado", "rangeNumberHammer", &b->tornadoDamage);
    else
        b->tornadoDamage = {0, 0};
    b->snow = iniGetInt(file, "rain", "snow", 0);
    ReadRangePair(file, "rain", "rangeCountSpade", &b->snowCount);
    ReadRangePair(file, "rain", "RangeTimeAppearance", &b->puddleTime);

    b->puddles.count = 0;
    // Numbering starts at 00 and the first missing or empty key ends the list, so puddles after a
    // gap are not loaded.
    for (int i = 0;; ++i) {
        std::snprintf(key, sizeof(key), "Puddle%02d_%02d", level, i);
        ReadText(text, file, "rain", key);
        if (!text[0]) break;
        sPoint at(0, 0);
        BalanceParsePair(text, &at.x, &at.y);
        b->puddles.PushBack(at);
    }
    b->puddleSprites.count = 0;
    for (int i = 0;; ++i) {
        LevelKey(key, "sprPuddle%02d", i);
        ReadText(text, file, "rain", key);
        if (!text[0]) break;
        b->puddleSprites.PushBack(LoadSprite(text));
    }
}

void BalanceLoadPay(sLevelBalance* b, const char* file) {
    b->score = iniGetInt(file, "main", "score", 0);
    b->quickBonus = iniGetInt(file, "main", "bonus", 0);
}

void BalanceLoadPacing(sLevelBalance* b, const char* file, int level) {
    char key[64];
    for (int i = 0; i < BALANCE_SUBTYPES; ++i) {
        for (int j = 0; j < BALANCE_SUBTYPES; ++j) {
            // Keys count from 1 and the tables from 0: type1_3 fills [0][2].
            std::snprintf(key, sizeof(key), "type%d_%d", i + 1, j + 1);
            ReadRangePair(file, "timeAfterWait_Identical", key, &b->waitIdentical[i][j]);
            ReadRangePair(file, "timeAfterWait_NoIdentical", key, &b->waitNoIdentical[i][j]);
        }
    }
    // A level outside the campaign has no range name, so no keys of its own.
    const char* range = BalanceRangeName(level);
    if (*range) {
        ReadPair(file, "main", range, &b->goalPercent, &b->expertPercent);
        std::snprintf(key, sizeof(key), "Penalty_%s", range);
        ReadPair(file, "main", key, &b->lossPenalty, &b->overduePenalty);
        std::snprintf(key, sizeof(key), "CrowPenalty_%s", range);
        b->crowPenalty = iniGetInt(file, "main", key, 0);
    } else {
        b->crowPenalty = 0;
    }
    static const char* const kFactors[BALANCE_REQUEST_FACTORS] = {"ZeroRequest", "OneRequest", "TwoRequest",
                                                                  "ThreeRequest"};
    for (int i = 0; i < BALANCE_REQUEST_FACTORS; ++i)
        b->requestFactor[i] = iniGetFloat(file, "k_number_request", kFactors[i], 0.0f);
    for (int i = 0; i < BALANCE_GO_STREET_SLOTS; ++i) {
        std::snprintf(key, sizeof(key), "Animal%02d", i + 1);
        b->goStreet[i] = iniGetInt(file, "time_GO_STREET", key, 0);
    }
}

void BalanceLoadDay(sLevelBalance* b, const char* file, int level, int nodeCount) {
    char key[24];
    char text[INI_RESULT_SIZE];
    // This key has an underscore, level_03, while the keys built below for the quest and bonus
    // lines are of the form level03.
    LevelKey(key, "level_%02d", level);
    b->extraRequests = iniGetInt(file, "k_number_request", key, 0);
    LevelKey(key, "level%02d", level);
    ReadText(text, file, "monkey_number_quest", key);
    b->monkeyPauses = BalanceParseDashRange(text);
    // The flag comes from the text because the parsed range cannot tell a missing value from a
    // written 0-0.
    b->monkeyPausesSet = std::strchr(text, '-') != nullptr;
    ReadText(text, file, "elephant_number_quest", key);
    b->elephantPauses = BalanceParseDashRange(text);
    b->elephantPausesSet = std::strchr(text, '-') != nullptr;
    LevelKey(key, "time_level_%02d", level);
    b->dayLength = iniGetInt(file, "main", key, 0);
    b->bonusScore = iniGetInt(file, "bonus", "score", 0);
    b->bonusFreezeMs = iniGetInt(file, "bonus", "TimeFreezing", 0);
    b->bonusLifeMs = iniGetInt(file, "bonus", "TimeLife", 0);
    ReadText(text, file, "bonus", "nodes");
    BalanceParseNodes(text, &b->bonusNodes, nodeCount);
    LevelKey(key, "level%02d", level);
    ReadText(text, file, "bonus", key);
    // The ranges are kept undrawn until BalanceComputeDay, so random draws made during the walk
    // over the animals come before the bonus times.
    BalanceParseScheduleLine(text, &b->bonusRanges, nullptr);
}

void BalanceComputeDay(sLevelBalance* b, int32_t requestTotal) {
    b->requestTotal = requestTotal;
    // Needs score from BalanceLoadPay and the percentages from BalanceLoadPacing. With score 50,
    // 33 requests and 70 percent, the raw 1155 becomes a goal of 1100; at 90 percent, 1485 becomes
    // 1500.
    b->goal = Round100(BalanceRawGoal(b->score, requestTotal, b->goalPercent));
    b->expertGoal = Round100(BalanceRawGoal(b->score, requestTotal, b->expertPercent));
    DrawTimes(&b->bonusTimetable, b->bonusRanges, b->dayLength);
}

void BalanceLoadCrow(sLevelBalance* b, const char* file, int level) {
    b->miniGameHappy = iniGetInt(file, "MiniGame", "Happy", 0);
    b->miniGameMedium = iniGetInt(file, "MiniGame", "Medium", 0);
    b->miniGameAngry = iniGetInt(file, "MiniGame", "Angry", 0);
    char key[24];
    for (int i = 0; i < BALANCE_CROW_TIMES; ++i) {
        LevelKey(key, "time%02d", i + 1);
        b->crowTime[i] = iniGetInt(file, "crow_s", key, 0);
    }
    char text[INI_RESULT_SIZE];
    CDynArray<sRange> ranges;
    LevelKey(key, "level%02d", level);
    ReadText(text, file, "crow", key);
    BalanceParseScheduleLine(text, &ranges, &b->flightHeight);
    // Uses dayLength, so BalanceLoadDay must have run. Flights are drawn before raids; swapping
    // them would change both timetables for a given seed.
    DrawTimes(&b->crowFlights, ranges, b->dayLength);
    ReadText(text, file, "crow_s", key);
    BalanceParseScheduleLine(text, &ranges, &b->raidHeight);
    DrawTimes(&b->crowRaids, ranges, b->dayLength);
}

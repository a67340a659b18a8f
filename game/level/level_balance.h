// The level balance: what the episode's balance file tunes for one level
// (payments, weather, request pacing, goals, bonuses, the crow's visits,
// the mini-games' pay) and the player's upgrade percentages.
//
// CGame holds one sLevelBalance for its whole life and fills it step by
// step while a level loads; values read as a pair ("%d %d") keep the
// previous level's numbers when the file has no such key, every other key
// takes its default.  Random draws happen in the loading order, so a run
// repeats for the same seed.
//
// Step 7 is split in two: BalanceLoadDay reads the values, the caller's
// walk over the animals (requests left, pause positions, go-to-street
// slots) adds up the requests of the day, and BalanceComputeDay then works
// out the goals and draws the bonus times.
#pragma once

#include <cstdint>

#include "engine/util/dyn_array.h"
#include "engine/util/helpers.h"
#include "game/level/game.h"

struct CSprite;
class GameProgress;

enum : int32_t {
    BALANCE_SUBTYPES = 3,         // request classes 1 to 3
    BALANCE_REQUEST_FACTORS = 4,  // 0, 1, 2, 3 and more animals asking
    BALANCE_GO_STREET_SLOTS = 10,
    BALANCE_CROW_TIMES = 3,
};

struct sLevelBalance {
    // ---- step 4: weather, puddles, tornado (payments go to the progress)
    float rainFactor = 0.0f;
    int32_t rainIntensity = 0;
    int32_t tornado = 0;                // the day's weather is a tornado
    sRange tornadoDamage = {0, 0};      // houses that break
    int32_t snow = 0;
    sRange snowCount = {0, 0};          // cages that get dung
    sRange puddleTime = {0, 0};         // ms
    CDynArray<sPoint> puddles;
    CDynArray<CSprite*> puddleSprites;

    // ---- step 5: every animal's pay
    int32_t score = 0;
    int32_t quickBonus = 0;

    // ---- step 6: request pacing, goal percentages, penalties
    sRange waitIdentical[BALANCE_SUBTYPES][BALANCE_SUBTYPES] = {};    // [started - 1][next - 1]
    sRange waitNoIdentical[BALANCE_SUBTYPES][BALANCE_SUBTYPES] = {};
    int32_t goalPercent = 0;
    int32_t expertPercent = 0;
    int32_t lossPenalty = 0;
    int32_t overduePenalty = 0;
    int32_t crowPenalty = 0;
    float requestFactor[BALANCE_REQUEST_FACTORS] = {};
    int32_t goStreet[BALANCE_GO_STREET_SLOTS] = {};  // Animal01 .. Animal10

    // ---- step 7: the day
    int32_t extraRequests = 0;     // added to every animal's requests left
    sRange monkeyPauses = {0, 0};  // how many pause positions a monkey draws
    sRange elephantPauses = {0, 0};
    bool monkeyPausesSet = false;  // the value had its '-': pauses are drawn
    bool elephantPausesSet = false;
    int32_t dayLength = 0;         // seconds
    int32_t bonusScore = 0;
    int32_t bonusFreezeMs = 0;
    int32_t bonusLifeMs = 0;
    CDynArray<int32_t> bonusNodes;
    CDynArray<sRange> bonusRanges;  // percentages of the day, drawn by BalanceComputeDay
    CDynArray<TimetableEntry> bonusTimetable;
    int32_t requestTotal = 0;       // N: the requests of the day
    int32_t goal = 0;
    int32_t expertGoal = 0;

    // ---- step 9: mini-game pay and the crow
    int32_t miniGameHappy = 0;
    int32_t miniGameMedium = 0;
    int32_t miniGameAngry = 0;
    int32_t crowTime[BALANCE_CROW_TIMES] = {};  // time01 .. time03
    CDynArray<TimetableEntry> crowFlights;
    CDynArray<TimetableEntry> crowRaids;
    sRange flightHeight = {0, 0};
    sRange raidHeight = {0, 0};
};

// ---------------------------------------------------------------- loading

// Upgrade percentages, in the order minigame, harisma, boots, stuff: the
// highest owned level of each line sets it; a line with none keeps its value.
void BalanceLoadUpgrades(int32_t percent[UPGRADE_LINES], const char* file, const GameProgress& progress);

// Step 4: payments into the progress, weather (its times appended to
// weather, which the caller empties), tornado, snow and puddles.
void BalanceLoadWeather(sLevelBalance* b, const char* file, int level, GameProgress* progress,
                        CDynArray<TimetableEntry>* weather);
// Step 5: base pay and quick bonus.
void BalanceLoadPay(sLevelBalance* b, const char* file);
// Step 6: pacing tables, goal percentages, penalties, go-to-street slots.
void BalanceLoadPacing(sLevelBalance* b, const char* file, int level);
// Step 7, first half: day length, request amendment, pause ranges, bonus
// values, nodes and the bonus line's ranges.  Nodes outside 0 .. nodeCount-1
// of the walking graph are left out.
void BalanceLoadDay(sLevelBalance* b, const char* file, int level, int nodeCount);
// Step 7, second half: N := requestTotal, the goals, the bonus timetable.
void BalanceComputeDay(sLevelBalance* b, int32_t requestTotal);
// Step 9: mini-game pay, the crow's times, flights and raids.
void BalanceLoadCrow(sLevelBalance* b, const char* file, int level);

// ---------------------------------------------------------------- helpers

// "level_1_3" .. "level_34_39"; "" for a level outside the campaign.
const char* BalanceRangeName(int level);

// v to a multiple of 100: up from a remainder of 60; a negative v never
// rounds up.
int Round100(int v);

// trunc(s * n * percent / 100): s * n wraps like a 32-bit product, the rest
// is floating point, the result saturates at the int32 limits.
int32_t BalanceRawGoal(int32_t s, int32_t n, int32_t percent);

// Keeper speed with the boots: speed + trunc(speed / 100 * percent).
int32_t BalanceBoostSpeed(int32_t speed, int32_t percent);
// An animal's time with an upgrade: t + (t / 100) * percent, whole numbers.
int32_t BalanceBoostTime(int32_t t, int32_t percent);
// Requests left after the level's amendment, never below 0.
int32_t BalanceRequestsLeft(int32_t left, int32_t extra);

// A timetable entry due v percent of a day of daySeconds after its start,
// in whole seconds.
TimetableEntry BalanceDayEntry(int32_t percent, int32_t daySeconds);

// ---------------------------------------------------------------- parsers

// "%d %d": a missing or empty text leaves both unchanged; a text that reads
// only one number changes only the first.  Returns the numbers read.
int BalanceParsePair(const char* text, int32_t* a, int32_t* b);
// "a-b" (the first '-' read as a blank): {a, b}, missing numbers 0.
sRange BalanceParseDashRange(const char* text);
// "factor intensity count|aa-bb|..": empty gives 0, 0 and no ranges; ranges
// stop at the end of the text whatever the count says.
void BalanceParseWeatherLine(const char* text, float* factor, int32_t* intensity, CDynArray<sRange>* ranges);
// "count aa-bb aa-bb .. [yMin yMax]": ranges (emptied first) stop at the end
// of the text; with height set, a pair after the last range is read into it
// (an empty text leaves it unchanged).  No blank after the count: no ranges.
void BalanceParseScheduleLine(const char* text, CDynArray<sRange>* ranges, sRange* height);
// Comma list of node numbers (emptied first); an empty text gives node 0.
// nodeCount >= 0 leaves out numbers outside 0 .. nodeCount-1.
void BalanceParseNodes(const char* text, CDynArray<int32_t>* nodes, int nodeCount);

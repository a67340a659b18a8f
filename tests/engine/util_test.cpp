// Containers and the common helpers.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/util/dyn_array.h"
#include "engine/util/helpers.h"
#include "engine/util/sized_array.h"
#include "engine/util/table.h"

namespace {

// Copies the elements up to count, not up to capacity, so spare slots don't show: after a RemoveAt
// an array of capacity 3 yields two values.
std::vector<int> contents(const CDynArray<int>& a) { return std::vector<int>(a.begin(), a.end()); }

// A failed ASSERT_TRUE returns from this helper but not from the test that called it, which then
// goes on with a shorter array.
void fill(CDynArray<int>& a, std::initializer_list<int> values) {
    for (int v : values) ASSERT_TRUE(a.PushBack(v));
}

// ---------------------------------------------------------------- CDynArray, game family

TEST(DynArray, GamePushGrowsByOneEvenWhenFillingTheLastSlot) {
    CDynArray<int> a;
    struct Step {
        int capacity, count;
    } expected[] = {{1, 1}, {2, 2}, {3, 3}, {4, 4}};
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(a.PushBack(10 + i));
        EXPECT_EQ(a.capacity, expected[i].capacity);
        EXPECT_EQ(a.count, expected[i].count);
    }
    EXPECT_EQ(contents(a), (std::vector<int>{10, 11, 12, 13}));

    CDynArray<int> b;
    ASSERT_TRUE(b.Resize(5));
    fill(b, {1, 2, 3, 4});  // capacity 5 holds 4 without growing...
    EXPECT_EQ(b.capacity, 5);
    ASSERT_TRUE(b.PushBack(5));  // ...and the fifth grows it
    EXPECT_EQ(b.capacity, 6);
    EXPECT_EQ(b.count, 5);
}

TEST(DynArray, ResizeKeepsOldSlotsDefaultsNewOnesAndRefusesBelowCount) {
    CDynArray<int> a;
    fill(a, {1, 2, 3});
    ASSERT_TRUE(a.Resize(6));
    EXPECT_EQ(a.capacity, 6);
    EXPECT_EQ(a.count, 3);
    for (int i = 3; i < 6; ++i) EXPECT_EQ(a.data[i], 0);
    ASSERT_TRUE(a.Resize(3));  // shrinking to count is fine
    EXPECT_EQ(contents(a), (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(a.Resize(2));  // below count would leave count past the block
    EXPECT_FALSE(a.Resize(-1));
    EXPECT_EQ(a.capacity, 3);
    EXPECT_EQ(contents(a), (std::vector<int>{1, 2, 3}));
    // Zero is the exception to the rule that a size below count is refused: with three elements
    // stored it still succeeds, frees the block and resets count to 0.
    ASSERT_TRUE(a.Resize(0));
    EXPECT_EQ(a.data, nullptr);
    EXPECT_EQ(a.capacity, 0);
    EXPECT_EQ(a.count, 0);
}

// An index is accepted when it names an existing element, which then moves up one slot with those
// after it. An index equal to count is refused, so InsertAt can't append to {1, 2, 3} at 3; index
// 0 on an empty array is the exception.
TEST(DynArray, InsertAtCases) {
    struct Case {
        std::vector<int> start;
        int index;
        bool ok;
        std::vector<int> after;
    } cases[] = {
        {{}, 0, true, {7}},
        {{}, 1, false, {}},
        {{}, 5, false, {}},
        {{}, -1, false, {}},
        {{1, 2, 3}, 0, true, {7, 1, 2, 3}},
        {{1, 2, 3}, 2, true, {1, 2, 7, 3}},
        {{1, 2, 3}, 3, false, {1, 2, 3}},
        {{1, 2, 3}, -1, false, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        CDynArray<int> a;
        for (int v : c.start) a.PushBack(v);
        EXPECT_EQ(a.InsertAt(7, c.index), c.ok) << "index " << c.index;
        EXPECT_EQ(contents(a), c.after) << "index " << c.index;
        EXPECT_LE(a.count, a.capacity);
    }
}

TEST(DynArray, EraseAndRemoveCases) {
    struct Case {
        int index;
        // With shrink set, capacity drops to the new count, so erasing one of three leaves 2.
        // Without it the block keeps its 3 slots. A refused index changes neither.
        bool shrink;
        bool ok;
        std::vector<int> after;
        int capacityAfter;
    } cases[] = {
        {0, false, true, {2, 3}, 3},
        {2, true, true, {1, 2}, 2},
        {1, true, true, {1, 3}, 2},
        {3, false, false, {1, 2, 3}, 3},
        {-1, false, false, {1, 2, 3}, 3},
    };
    for (const Case& c : cases) {
        CDynArray<int> a;
        fill(a, {1, 2, 3});
        EXPECT_EQ(a.EraseAt(c.index, c.shrink), c.ok) << c.index;
        EXPECT_EQ(contents(a), c.after) << c.index;
        EXPECT_EQ(a.capacity, c.capacityAfter) << c.index;
    }

    CDynArray<int> one;
    fill(one, {9});
    ASSERT_TRUE(one.EraseAt(0, true));  // emptied with shrink frees its data
    EXPECT_EQ(one.data, nullptr);
    EXPECT_EQ(one.capacity, 0);

    CDynArray<int> r;
    fill(r, {1, 2, 3});
    EXPECT_EQ(r.RemoveAt(-1), -1);
    EXPECT_EQ(r.RemoveAt(3), -1);
    EXPECT_EQ(r.RemoveAt(1), 1);
    EXPECT_EQ(contents(r), (std::vector<int>{1, 3}));
    EXPECT_EQ(r.capacity, 3);
}

// ---------------------------------------------------------------- CDynArray, front-end family

struct Row {
    int32_t first = 0;
    char middle[508];
    int32_t last = 0;
};

TEST(DynArray, DoublingPushAndReserve) {
    CDynArray<int> a;
    // Capacity after each of the five pushes: a full block doubles, so the fourth push still fits
    // in 4 and the fifth takes it to 8.
    int capacities[] = {1, 2, 4, 4, 8};
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(a.PushBackDoubling(i));
        EXPECT_EQ(a.capacity, capacities[i]);
    }
    EXPECT_EQ(contents(a), (std::vector<int>{0, 1, 2, 3, 4}));
    ASSERT_TRUE(a.Reserve(3));  // never shrinks
    EXPECT_EQ(a.capacity, 8);
    ASSERT_TRUE(a.Reserve(20));
    EXPECT_EQ(a.capacity, 20);
    EXPECT_EQ(contents(a), (std::vector<int>{0, 1, 2, 3, 4}));

    CDynArray<Row> rows;  // the big records are constructed, not left as garbage
    ASSERT_TRUE(rows.Reserve(2));
    EXPECT_EQ(rows.data[1].first, 0);
    EXPECT_EQ(rows.data[1].last, 0);
}

// ---------------------------------------------------------------- CSizedArray

TEST(SizedArray, SetSizeKeepsPrefixAndGrowAtExtends) {
    CSizedArray<int> s;
    ASSERT_TRUE(s.SetSize(3));
    for (int i = 0; i < 3; ++i) s[i] = i + 1;
    ASSERT_TRUE(s.SetSize(5));
    EXPECT_EQ(s.size, 5);
    EXPECT_EQ(s[2], 3);
    EXPECT_EQ(s[4], 0);
    ASSERT_TRUE(s.SetSize(2));
    EXPECT_EQ(s[1], 2);
    EXPECT_FALSE(s.SetSize(-1));
    EXPECT_EQ(s.size, 2);
    // GrowAt makes an index valid: 6 takes size from 2 to 7, one past the index, and the address
    // returned is that slot in the grown array. An index already inside, such as 1, leaves size
    // alone, and a negative one gives null.
    int* slot = s.GrowAt(6);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(s.size, 7);
    EXPECT_EQ(slot, &s[6]);
    EXPECT_EQ(s.GrowAt(1), &s[1]);
    EXPECT_EQ(s.size, 7);
    EXPECT_EQ(s.GrowAt(-1), nullptr);
    ASSERT_TRUE(s.SetSize(0));
    EXPECT_EQ(s.data, nullptr);
}

// ---------------------------------------------------------------- CTable

constinit CTable<int> g_lazyTable(4);  // like the engine's globals: no storage until used

TEST(Table, ReusesEmptiedSlotsAndGrowsByHalf) {
    EXPECT_EQ(g_lazyTable.items, nullptr);
    EXPECT_EQ(g_lazyTable.capacity, 4);
    int v[8];
    for (int i = 0; i < 4; ++i) EXPECT_EQ(g_lazyTable.Add(&v[i]), i);
    EXPECT_EQ(g_lazyTable.capacity, 4);
    // The fifth item finds all four slots full, and capacity grows by half: 4 + 4 / 2 = 6.
    EXPECT_EQ(g_lazyTable.Add(&v[4]), 4);
    EXPECT_EQ(g_lazyTable.capacity, 6);
    EXPECT_EQ(g_lazyTable.Remove(&v[2]), &v[2]);
    EXPECT_EQ(g_lazyTable.Remove(&v[2]), nullptr);
    // count is the extent of the slots in use, holes included: removing the item in slot 2 leaves
    // it at 5, and the next Add fills that slot without raising it.
    EXPECT_EQ(g_lazyTable.count, 5);
    EXPECT_EQ(g_lazyTable.Add(&v[7]), 2);
    EXPECT_EQ(g_lazyTable.count, 5);
    g_lazyTable.Free();

    CTable<int> one(1);
    EXPECT_EQ(one.Add(&v[0]), 0);
    EXPECT_EQ(one.Add(&v[1]), 1);  // 1 + 1/2 would not grow: at least one more
    EXPECT_EQ(one.capacity, 2);
    // Grow can also cut: asked for 1 while two items are stored, it lowers count to 1 and keeps
    // item 0. Asked for 0 it drops the storage, and the next Add allocates again.
    ASSERT_TRUE(one.Grow(1, 1));
    EXPECT_EQ(one.count, 1);
    EXPECT_EQ(one.Get(0), &v[0]);
    ASSERT_TRUE(one.Grow(0, -1));
    EXPECT_EQ(one.items, nullptr);
    EXPECT_EQ(one.count, 0);
    EXPECT_EQ(one.Add(&v[3]), 0);
    one.Free();
}

TEST(Table, DeleteAllReleasesItemsWithMemFree) {
    CTable<int> t(2);
    for (int i = 0; i < 3; ++i) {
        int* p = static_cast<int*>(std::malloc(sizeof(int)));
        t.Add(p);
    }
    // Remove gives the pointer back to the caller, who must free it. The hole left at slot 1 makes
    // DeleteAll meet an empty slot between two live items.
    std::free(t.Remove(t.Get(1)));
    t.DeleteAll();  // a leak or a double free shows under the sanitizers
    EXPECT_EQ(t.items, nullptr);
    EXPECT_EQ(t.count, 0);
    EXPECT_EQ(t.capacity, 0);
}

// ---------------------------------------------------------------- random

TEST(Random, GeneratorWorkedValues) {
    RandomSeed = RANDOM_SEED_INITIAL;
    EXPECT_EQ(RandomRange(0, 100), 50);
    EXPECT_EQ(RandomSeed, 1074879734u);
    // The next seeds' r values are 29573, 21679, 31563, 13082.
    struct Case {
        int a, b;
        bool inclusive;
        int expected;
    } cases[] = {
        {0, 100, false, 90},
        {0, -10, false, -6},  // b < a: truncation toward zero keeps it in (b, a]
        {5, 5, false, 5},
        {0, 1, true, 0},
    };
    // The rows use up the random sequence in order, starting from the seed the first draw left.
    // Adding, removing or moving a row changes what the rows after it return.
    for (const Case& c : cases) {
        uint32_t before = RandomSeed;
        int got = c.inclusive ? RandomRangeInclusive(c.a, c.b) : RandomRange(c.a, c.b);
        EXPECT_EQ(got, c.expected) << c.a << "," << c.b;
        EXPECT_NE(RandomSeed, before);  // every call advances, also a == b
    }
    RandomSeed = RANDOM_SEED_INITIAL;
    for (int i = 0; i < 200; ++i) {
        int v = RandomRangeInclusive(3, 4);
        EXPECT_TRUE(v == 3 || v == 4);
        int w = RandomRange(3, 7);
        EXPECT_TRUE(w >= 3 && w < 7);
    }
    sRange r = {2, 2};
    EXPECT_EQ(RandomRangeInclusive(r), 2);
    RandomSeed = RANDOM_SEED_INITIAL;
}

// ---------------------------------------------------------------- ranges and geometry

TEST(Helpers, ParseRangeCases) {
    struct Case {
        // Text from the first ';' on is ignored, and ',' parts the two ends. A number alone serves
        // as both, so "4" gives 4 to 4, but "8," has an empty second part and gives 8 to 0; the
        // ends are not put in order. A number too large stops at INT32_MAX.
        const char* text;
        int32_t min, max;
    } cases[] = {
        {"3,7;x", 3, 7}, {"4", 4, 4}, {"", 0, 0}, {nullptr, 0, 0}, {"-2, 5", -2, 5},
        {" 10 ;1,2", 10, 10}, {";5,6", 0, 0}, {"8,", 8, 0}, {"99999999999,1", INT32_MAX, 1},
    };
    for (const Case& c : cases) {
        // No case expects these starting values, so a field left unwritten would show, also for
        // null text.
        sRange r = {123, 456};
        EXPECT_EQ(ParseRange(&r, c.text), &r);
        EXPECT_EQ(r.min, c.min) << (c.text ? c.text : "null");
        EXPECT_EQ(r.max, c.max) << (c.text ? c.text : "null");
    }
    // A literal default goes in unchanged (it used to be cut in place).
    static const char literal[] = "1,2;comment";
    sRange r;
    ParseRange(&r, literal);
    EXPECT_STREQ(literal, "1,2;comment");
}

TEST(Helpers, PointInRectEdgesAreInside) {
    struct Case {
        int px, py, expected;
    } cases[] = {{10, 10, 1}, {0, 0, 1}, {5, 5, 1}, {11, 5, 0}, {-1, 5, 0}, {5, 11, 0}};
    for (const Case& c : cases) EXPECT_EQ(PointInRect(0, 0, 10, 10, c.px, c.py), c.expected) << c.px << "," << c.py;
}

TEST(Helpers, BezierUnionPointColour) {
    sPointF out;
    // At 0.5 the weights are 1/4, 1/2 and 1/4: x = 0 + 5 + 5 and y = 0 + 10 + 0.
    QuadBezier(&out, {0, 0}, {10, 20}, {20, 0}, 0.5f);
    EXPECT_FLOAT_EQ(out.x, 10.0f);
    EXPECT_FLOAT_EQ(out.y, 10.0f);
    QuadBezier(&out, {1, 2}, {10, 20}, {5, 6}, 1.0f);
    EXPECT_EQ(out.x, 5.0f);
    EXPECT_EQ(out.y, 6.0f);

    sRect u;
    EXPECT_EQ(RectUnion(&u, {0, 5, 10, 8}, {-3, 6, 4, 20}), 1);
    EXPECT_EQ(u.x0, -3);
    EXPECT_EQ(u.y0, 5);
    EXPECT_EQ(u.x1, 10);
    EXPECT_EQ(u.y1, 20);

    struct PointCase {
        // Halves go to the even neighbour: 0.5 becomes 0, while 1.5 and 2.5 both become 2. Passing
        // the negated value as y checks the same rule on the other side of zero.
        float in;
        int32_t out;
    } points[] = {{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {-0.5f, 0}, {-1.5f, -2}, {2.4f, 2}, {2.6f, 3}};
    for (const PointCase& c : points) {
        sPoint p;
        p.Set(c.in, -c.in);
        EXPECT_EQ(p.x, c.out) << c.in;
        EXPECT_EQ(p.y, -c.out) << c.in;
    }

    struct ColourCase {
        // Channels above 255 stop there instead of wrapping, so a red of 300 gives FF and not 2C.
        // Value() has alpha in the top byte, then red, green and blue.
        int r, g, b, a;
        uint32_t value;
    } colours[] = {
        {300, 0, 0, 255, 0xFFFF0000u},
        {1, 2, 3, 4, 0x04010203u},
        {255, 256, 1000, 0, 0x00FFFFFFu},
    };
    for (const ColourCase& c : colours) EXPECT_EQ(sColor(c.r, c.g, c.b, c.a).Value(), c.value);
    sColor c(0x80112233u);
    uint8_t bytes[4];
    std::memcpy(bytes, &c, 4);
    EXPECT_EQ(bytes[0], 0x33);  // stored B, G, R, A
    EXPECT_EQ(bytes[3], 0x80);

    char* block = static_cast<char*>(std::malloc(8));
    FreeAndNull(&block);
    EXPECT_EQ(block, nullptr);
    FreeAndNull(&block);  // a null pointer is left alone
}

TEST(Helpers, TrigTables) {
    appInitTrigTables();
    struct Case {
        // One turn is 1024 steps and 1.0 is 4096, with fractions cut toward zero: the cosine at
        // step 1 is 4095.9 and is stored as 4095. The third table is not indexed by a ratio: entry
        // i is the arctangent of the angle i * 2 pi / 1024, in units of 1/4096 radian. At 256 the
        // angle is 1.5708, its arctangent 1.0039, and times 4096 that gives 4111.
        int i;
        int32_t s, c, t;
    } cases[] = {
        {0, 0, 4096, 0},        {1, 25, 4095, 25},        {128, 2896, 2896, 2727},    {256, 4096, 0, 4111},
        {512, 0, -4096, 5171},  {768, -4096, 0, 5577},    {1000, -601, 4051, 5772},   {1023, -25, 4095, 5786},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(g_sinTable[c.i], c.s) << c.i;
        EXPECT_EQ(g_cosTable[c.i], c.c) << c.i;
        EXPECT_EQ(g_atanTable[c.i], c.t) << c.i;
    }
}

}  // namespace

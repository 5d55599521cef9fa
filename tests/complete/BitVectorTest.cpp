/*
 * Checks BitVector sizing, the clipping of out-of-range indices, range setting and counting
 * against a bit-by-bit loop, and the combining of vectors of different lengths. It also checks
 * ValueSet printing, subset tests and algebra across different universes, and the order in which
 * NextSet enumerates sets. Value is checked for equality across kinds, ordering, truncation and
 * deep copying of set values.
 */
#include "complete/BitVector.hpp"
#include "complete/Value.hpp"
#include "complete/ValueSet.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

using GFCLib::BitVector;
using GFCLib::Value;
using GFCLib::ValueSet;

TEST(BitVectorTest, SizesAndWords) {
    BitVector empty;
    EXPECT_EQ(empty.WordCount(), 0);
    EXPECT_EQ(empty.Count(), 0);
    EXPECT_FALSE(empty.Test(0));
    EXPECT_EQ(BitVector(0, true).WordCount(), 0);
    BitVector b33(33, true);
    // The counts imply 32-bit words: 33 bits take two words, and 64 bits plus one pushed take
    // three.
    EXPECT_EQ(b33.WordCount(), 2);
    EXPECT_EQ(b33.Count(), 33);
    BitVector b64(64, false);
    b64.PushBack(true);
    EXPECT_EQ(b64.WordCount(), 3);
    EXPECT_EQ(b64.BitCount(), 65);
    EXPECT_TRUE(b64.Test(64));
    EXPECT_EQ(b64.Count(), 1);
}

TEST(BitVectorTest, ClearAboveAndBelow) {
    BitVector below(64, true);
    // ClearBelow(40) clears bits 0..39 and keeps 40..63, which is 24 bits. ClearAbove(40) keeps
    // 0..40, which is 41 bits. ClearAbove(-1) clears everything.
    below.ClearBelow(40);
    EXPECT_EQ(below.Count(), 24);
    EXPECT_FALSE(below.Test(39));
    EXPECT_TRUE(below.Test(40));
    EXPECT_TRUE(below.Test(63));
    BitVector above(64, true);
    above.ClearAbove(40);
    EXPECT_EQ(above.Count(), 41);
    EXPECT_TRUE(above.Test(40));
    EXPECT_FALSE(above.Test(41));
    BitVector all(64, true);
    all.ClearAbove(-1);
    EXPECT_EQ(all.Count(), 0);
}

TEST(BitVectorTest, OutOfRangeIsSafe) {
    BitVector b(10, true);
    EXPECT_FALSE(b.Test(-1));
    EXPECT_FALSE(b.Test(10));
    // Sets at index 10, at negative indices and far past the end are ignored, so Count stays 10.
    b.Set(10, true);
    b.Set(-5, true);
    b.Set(1000, true);
    EXPECT_EQ(b.Count(), 10);
    // An inverted range counts nothing. Bounds are inclusive and clipped: -4..100 becomes 0..9,
    // and 2..4 counts three bits.
    EXPECT_EQ(b.CountRange(5, 3), 0);
    EXPECT_EQ(b.CountRange(-4, 100), 10);
    EXPECT_EQ(b.CountRange(2, 4), 3);
    b.KeepOnly(99);
    EXPECT_EQ(b.Count(), 0);
}

TEST(BitVectorTest, SetRangeAgainstBitByBit) {
    // Stretches within a word, across one boundary and across whole words, clipped at both
    // ends, set into cleared bits and cleared from set ones; no bit outside changes.
    const int n = 100;
    // a starts below zero and runs past n, and b starts at a-1 (an empty range) and runs well past
    // n. This covers clipping at both ends and every kind of word crossing. Each range is set in
    // both directions.
    for (int a = -3; a < n + 3; a += 5)
        for (int b = a - 1; b < n + 40; b += 7)
            for (const bool bit : {true, false}) {
                BitVector v(n, !bit);
                v.SetRange(a, b, bit);
                for (int i = 0; i < n; ++i)
                    ASSERT_EQ(v.Test(i), (i >= a && i <= b) ? bit : !bit) << a << ".." << b << " at " << i;
            }
}

TEST(BitVectorTest, CountRangeAgainstBitByBit) {
    // Within a word, across boundaries and clipped at both ends, over a pattern of set bits.
    const int n = 100;
    BitVector v(n, false);
    // This is an irregular pattern, so that counts do not line up with word boundaries.
    for (int i = 0; i < n; ++i)
        v.Set(i, (i * 7 + i / 5) % 3 != 0);
    for (int a = -2; a < n + 2; ++a)
        for (int b = a - 1; b < n + 2; b += 3) {
            int expected = 0;
            // The expected count clips the inclusive range a..b to 0..n-1 and counts bit by bit.
            for (int i = std::max(a, 0); i <= std::min(b, n - 1); ++i)
                expected += v.Test(i) ? 1 : 0;
            ASSERT_EQ(v.CountRange(a, b), expected) << a << ".." << b;
        }
}

TEST(BitVectorTest, DifferentLengthsCombineSafely) {
    BitVector shortOne(10, true);
    BitVector longOne(100, true);
    // In each combination the left operand keeps its own length. Short &= long and short |= long
    // both stay at 10 bits, and long &= short leaves only the first 10 set.
    BitVector a = shortOne;
    a &= longOne;
    EXPECT_EQ(a.Count(), 10);
    BitVector b = longOne;
    b &= shortOne; // the short vector has no bits beyond 10
    EXPECT_EQ(b.Count(), 10);
    BitVector c = shortOne;
    c |= longOne;
    EXPECT_EQ(c.Count(), 10);
    BitVector d(40, false);
    // A 40-bit vector or-ed with 33 set bits gains exactly 33, so padding past bit 33 is not
    // carried over.
    d |= BitVector(33, true);
    EXPECT_EQ(d.Count(), 33);
    BitVector e = longOne;
    e = shortOne;
    EXPECT_EQ(e.BitCount(), 10);
    EXPECT_EQ(e.Count(), 10);
}

TEST(BitVectorTest, ComplementAndScans) {
    BitVector b(33, false);
    b.Set(3, true);
    b.Set(32, true);
    // The complement of 33 bits with two set gives 31, so bits beyond the length are not counted.
    const BitVector c = b.Complement();
    EXPECT_EQ(c.Count(), 31);
    EXPECT_EQ(b.First(), 3);
    // NextSet and PrevSet include their start index and return -1 when nothing is found, including
    // from past the end.
    EXPECT_EQ(b.NextSet(4), 32);
    EXPECT_EQ(b.NextSet(33), -1);
    EXPECT_EQ(b.Last(), 32);
    EXPECT_EQ(b.PrevSet(31), 3);
    EXPECT_EQ(b.PrevSet(2), -1);
}

namespace {
std::vector<Value> Ints(std::initializer_list<int> ints) {
    std::vector<Value> values;
    for (int i : ints)
        values.emplace_back(i);
    return values;
}
std::string Printed(const ValueSet& s) {
    std::ostringstream os;
    os << s;
    return os.str();
}
} // namespace

TEST(ValueSetTest, Printing) {
    auto universe = Ints({1, 2, 3, 4, 5});
    // The flag gives an empty set (false) or a full set (true). Indices are positions in the
    // universe, so indices 1 and 4 print as 2 and 5.
    ValueSet s(&universe, false);
    EXPECT_EQ(Printed(s), "{}");
    s.AddIndex(1);
    s.AddIndex(4);
    EXPECT_EQ(Printed(s), "{2,5}");
    EXPECT_EQ(s.Size(), 2);
    EXPECT_TRUE(s.ContainsValue(Value(5)));
    EXPECT_FALSE(s.ContainsValue(Value(9)));
}

TEST(ValueSetTest, UnionOverDifferentUniversesOwnsACopy) {
    auto u1 = Ints({1, 2, 3});
    auto u2 = Ints({3, 7});
    ValueSet a(&u1, false);
    a.AddIndex(0);
    ValueSet b(&u2, true);
    // The union's universe merges {1,2,3} and {3,7} with 3 once, giving four values. The set owns
    // this merged universe and leaves u1 unchanged.
    a |= b;
    EXPECT_EQ(u1.size(), 3u); // the shared universe is untouched
    EXPECT_EQ(a.UniverseSize(), 4);
    EXPECT_EQ(Printed(a), "{1,3,7}");
    ValueSet copy(a); // deep copy of the owned universe
    EXPECT_EQ(Printed(copy), "{1,3,7}");
    // The copy keeps its own universe, so reassigning a does not alter it.
    a = ValueSet(&u1, false);
    EXPECT_EQ(Printed(copy), "{1,3,7}");
}

TEST(ValueSetTest, SubsetsAcrossUniverses) {
    auto u1 = Ints({1, 2, 3});
    auto u2 = Ints({3, 2, 1, 0});
    ValueSet a(&u1, false);
    a.AddIndex(0);
    a.AddIndex(2); // {1,3}
    ValueSet b(&u2, false);
    b.AddIndex(0);
    b.AddIndex(2); // {3,1}
    // Subset compares by value, not by index: {1,3} in u1 equals {3,1} in u2.
    EXPECT_TRUE(ValueSet::Subset(a, b));
    EXPECT_FALSE(ValueSet::StrictSubset(a, b));
    EXPECT_FALSE(ValueSet::NotEqual(a, b));
    b.AddIndex(3);
    EXPECT_TRUE(ValueSet::StrictSubset(a, b));
    EXPECT_TRUE(ValueSet::Superset(b, a));
    // b holds {3,1,0}, and removing a's values leaves {0}. Because 0 is not in u1, the full set
    // over u1 intersected with b is empty.
    b -= a;
    EXPECT_EQ(Printed(b), "{0}");
    ValueSet c(&u1, true);
    c &= b;
    EXPECT_EQ(c.Size(), 0);
}

TEST(ValueSetTest, EnumeratesBySizeThenLexicographically) {
    std::vector<Value> universe{Value("a"), Value("b"), Value("c")};
    ValueSet required(&universe, false);
    ValueSet possible(&universe, true);
    ValueSet s(&universe, false);
    std::vector<std::string> seen;
    // Sets of size 1 come before size 2, and within a size the order follows universe positions.
    while (s.NextSet(required, possible, 1, 2))
        seen.push_back(Printed(s));
    EXPECT_EQ(seen, (std::vector<std::string>{"{a}", "{b}", "{c}", "{a,b}", "{a,c}", "{b,c}"}));
}

TEST(ValueSetTest, EnumerationRespectsRequiredAndPossible) {
    auto universe = Ints({0, 1, 2, 3});
    ValueSet required(&universe, false);
    required.AddIndex(1);
    ValueSet possible(&universe, true);
    possible.RemoveIndex(3);
    ValueSet s(&universe, false);
    std::vector<std::string> seen;
    // 1 is always present and 3 never is. The minimum of 0 still starts at {1}, since the required
    // member is in every set.
    while (s.NextSet(required, possible, 0, 4))
        seen.push_back(Printed(s));
    EXPECT_EQ(seen, (std::vector<std::string>{"{1}", "{0,1}", "{1,2}", "{0,1,2}"}));
}

TEST(ValueTest, EqualityOrderAndCopies) {
    EXPECT_EQ(Value(3), Value(3.0));
    EXPECT_NE(Value(3), Value("3"));
    EXPECT_LT(Value(2), Value(3));
    EXPECT_LT(Value("a"), Value("b"));
    EXPECT_EQ((Value(2) + Value(5)).GetInt(), 7);
    // GetInt truncates toward zero in both signs.
    EXPECT_EQ(Value(2.7).GetInt(), 2);
    EXPECT_EQ(Value(-2.7).GetInt(), -2);
    auto universe = Ints({1, 2});
    // Copies are deep: removing a member from the copy's set leaves s with both members.
    Value s(&universe, 1);
    Value copy = s;
    copy.GetSet().RemoveIndex(0);
    EXPECT_EQ(s.GetSet().Size(), 2);
    EXPECT_EQ(copy.GetSet().Size(), 1);
    EXPECT_NE(s, copy);
    copy = Value(4);
    EXPECT_EQ(copy.GetInt(), 4);
    EXPECT_EQ(Value().GetTag(), Value::kUndefined);
    EXPECT_EQ(Value("x").GetType(), 4);
    EXPECT_EQ(s.GetType(), 6);
}

TEST(ValueSetTest, EnumerationRestartsASizeWhenTheDomainNarrowed) {
    auto universe = Ints({0, 1, 2, 3});
    ValueSet required(&universe, false);
    ValueSet possible(&universe, true);
    ValueSet s(&universe, false);
    s.AddIndex(0);
    s.AddIndex(3); // {0,3}
    // With 0 now impossible, {0,3} is not valid, so the next result is the first valid set of size
    // 2 rather than the successor of {0,3}.
    possible.RemoveIndex(0);
    // {0,3} holds an impossible member: the first set of size 2 comes next.
    ASSERT_TRUE(s.NextSet(required, possible, 0, 4));
    EXPECT_EQ(Printed(s), "{1,2}");
    ASSERT_TRUE(s.NextSet(required, possible, 0, 4));
    EXPECT_EQ(Printed(s), "{1,3}");
    ASSERT_TRUE(s.NextSet(required, possible, 0, 4));
    EXPECT_EQ(Printed(s), "{2,3}");
    ASSERT_TRUE(s.NextSet(required, possible, 0, 4));
    EXPECT_EQ(Printed(s), "{1,2,3}");
    EXPECT_FALSE(s.NextSet(required, possible, 0, 4));
    // Nothing follows the full set, and a required member outside the possible ones leaves none.
    ValueSet full(&universe, true);
    EXPECT_FALSE(full.NextSet(required, ValueSet(&universe, true), 0, 4));
    required.AddIndex(0);
    ValueSet t(&universe, false);
    // Member 0 is required but not possible, so no first set exists.
    EXPECT_FALSE(t.FirstSet(required, possible, 1));
}

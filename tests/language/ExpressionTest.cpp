/*
 * Tests of the expression language's parser. Each test wraps statements in a fixed problem text
 * with shared variables and domains, parses it, and compares the printed constraints, error
 * messages or error codes with expected values. Constant folding is checked in two ways: by
 * hand-picked rows, and against RandomExpression, which builds seeded random expressions and
 * evaluates them in 128 bits without the parser. The other tests cover type errors, built-in
 * shapes, forall ranges, if/else, user definitions, soft constraints, objectives, linear real
 * problems, deep nesting and the eight-queens model.
 */
#include "ParseHelpers.hpp"

#include "language/raw/RawCon.hpp"
#include "language/raw/RawConstant.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <sstream>

using namespace TavLanguage;

namespace {

// Shared variables for every test that goes through Constraints. q has four elements, so
// q[0]..q[3] exist. b is the only boolean, s and t are set variables over sd, and w is the left
// side of most folding checks.
const char* const kVars = "intvar x, y, z, q[4] :: d; boolvar b; setvar s, t :: sd; intvar w :: d;\n";
// d is [0, 9], so a variable such as x can be zero. sd is {1, 2, 3}.
const char* const kDomains = "domains { intdom d = [0, 9]; setdom sd = {1, 2, 3}; }\n";

// Builds the problem text from kVars, the statements, kDomains and an optional trailing section,
// then parses it. The trailing section is where the optimisation tests put their objective.
ParseResult Constraints(const std::string& constraints, const std::string& after = "") {
    return ParseText(Problem(kVars, constraints, kDomains, after));
}

// The printed form of the only constraint of a statement.
std::string One(const std::string& statement) {
    ParseResult r = Constraints(statement);
    EXPECT_TRUE(r.Ok()) << statement << ": " << r.Message();
    // EXPECT_TRUE does not stop the function, so this early return keeps a failed parse from
    // reaching the problem below.
    if (!r.Ok()) return "<error>";
    EXPECT_EQ(r.problem->GetConstraints().size(), 1u) << statement;
    // The size mismatch is already reported above. Checking for empty here keeps indexing [0] from
    // running on a problem with no constraints.
    return r.problem->GetConstraints().empty() ? "<none>" : r.problem->GetConstraints()[0]->ToString();
}

} // namespace

// Each row becomes "w = expression;", and the printed right side must be the folded form. For
// example, -7 / 2 gives -3 (truncation toward zero), and -7 % 2 gives -1 (the remainder takes the
// dividend's sign). x - x folds to 0, but x / x stays, because d lets x be 0, where the quotient
// has no value.
TEST(Expressions, ConstantFolding) {
    struct Row {
        std::string expression;
        std::string folded;
    };
    const std::vector<Row> rows = {
        {"7 / 2", "3"},
        {"-7 / 2", "-3"},
        {"-7 % 2", "-1"},
        {"7 % -2", "1"},
        {"2 + 3 * 4", "14"},
        {"(2 + 3) * 4", "20"},
        {"- 3 - 4", "-7"},
        // Exact, never wrapped round: a value beyond the 32-bit integers stays an expression
        // that every solver computes as it would for a variable of that one value.
        {"2147483647 + 1", "(2147483647 + 1)"},
        {"(-2147483647 - 1) / -1", "(-2147483648 / -1)"},
        {"(-2147483647 - 1) % -1", "0"},
        {"65536 * 65536", "(65536 * 65536)"},
        {"(65536 * 65536) / 65536 + 1", "65537"},
        {"2147483647 + 1 + 2147483647 + 1 - 2147483647 - 2147483647 - 2", "0"},
        {"-(-2147483647 - 1)", "-(-2147483648)"},
        {"abs(-2147483647 - 1)", "Abs(-2147483648)"},
        {"power(2, 32)", "Power(2, 32)"},
        {"power(2, 32) / power(2, 2)", "1073741824"},
        {"sum([2147483647, 1])", "Sum([2147483647, 1])"},
        {"sum([2147483647, 1, -2])", "2147483646"},
        {"scalprod([65536, 1], [65536, -1])", "ScalProd([65536, 1], [65536, -1])"},
        // Without a value in a constraint: the comparison holding it is false.
        {"7 / 0", "(7 / 0)"},
        {"7 % (3 - 3)", "(7 % 0)"},
        {"#{1, 2, 2, 5}", "3"},
        {"sum([1, 2, 3])", "6"},
        {"maximum([4, 9, 2])", "9"},
        {"minimum([4, 9, 2])", "2"},
        {"count([1, 2, 1], [1])", "2"},
        // Over sets: the sets holding a counted value.
        {"count([{1, 2}, {3}, {2, 5}, {2}], [2, 5])", "3"},
        {"scalprod([1, 2], [3, 4])", "11"},
        {"abs(-5)", "5"},
        {"power(2, 10)", "1024"},
        {"true + true", "2"},
        {"(3 < 5) + (2 = 1)", "1"},
        {"(3 < 5)", "1"},
        {"x - x", "0"},
        {"x + x", "(2 * x)"},
        {"x / x", "(x / x)"},
        {"x % x", "(x % x)"},
        {"x / 0", "(x / 0)"},
        {"-x", "-x"},
    };
    // One also fails the test if a statement yields anything but a single constraint.
    for (const auto& row : rows) {
        EXPECT_EQ(One("w = " + row.expression + ";"), "w = " + row.folded) << row.expression;
    }
}

// Contexts that need a number are a data definition, a forall bound and a soft weight. In these, a
// constant divided by zero is refused with code 64, not kept as an undefined expression.
TEST(Expressions, DivisionByZeroOfConstantsWhereAValueIsNeeded) {
    // A name's definition, a bound, a weight: an error. In a constraint the expression has no
    // value and follows the undefined-value rule (ConstantFolding).
    for (const std::string e : {"3 / 0", "3 % 0"}) {
        // The three statement forms put the zero division in, in order, a definition, a range end
        // and a soft weight.
        for (const std::string& statement :
             {"n := " + e + ";", "forall (i in [0 .. " + e + "]) { w > i; }", "soft(w = 1, " + e + ");"}) {
            ParseResult r = Constraints(statement);
            EXPECT_EQ(r.err.GetCode(), 64) << statement;
            // e[2] is the operator character: "3 / 0" has '/' at index 2 and "3 % 0" has '%', so
            // the expected message names the right operator.
            EXPECT_EQ(r.Message(),
                      std::string("In ") + (e[2] == '/' ? "/" : "%") + " : Cannot divide by zero\n");
        }
    }
}

TEST(Expressions, ConstantsWithoutAValueFollowTheUndefinedValueRule) {
    // t[3] and 1 / 0 have no value: the smallest comparison holding them is false, and the
    // logical operators combine that as they do for every solver.
    struct Row {
        std::string statement;
        std::string constraints; // what the parser keeps, one per line
    };
    // tb has two elements, so tb[3] has no value, and 3 - (w - w) folds to 3 first. A false
    // disjunct drops out, leaving w = 1. The product 50000 * 50000 is 2500000000, which is past 32
    // bits but exact, so "< 0" is a false comparison kept as 0 = 1, and "> 0" holds and is
    // dropped.
    const std::vector<Row> rows = {
        {"tb := [9, 9]; (w = 1) or (tb[3 - (w - w)] = 4);", "w = 1\n"},
        {"tb := [9, 9]; (w = 1) or (tb[3] = 4);", "w = 1\n"},
        {"tb := [9, 9]; not (tb[2] = 4); w > 2;", "w > 2\n"},
        {"(w = 1) or (1 / 0 = 4);", "w = 1\n"},
        {"(w = 1) or (1 / 0 <> 4);", "w = 1\n"},
        {"(w = 1) or (7 % (2 - 2) >= -5);", "w = 1\n"},
        {"tb := [9, 9]; w = tb[2];", "w = Index(2, [9, 9])\n"},
        {"w = 1 / 0;", "w = (1 / 0)\n"},
        {"soft(w = 1 / 0, 3);", ""},
        // Past the 32-bit integers the value is exact.
        {"power(2, 32) = 0;", "0 = 1\n"},
        {"50000 * 50000 < 0;", "0 = 1\n"},
        {"50000 * 50000 > 0; w = 2;", "w = 2\n"},
    };
    for (const auto& row : rows) {
        ParseResult r = Constraints(row.statement);
        ASSERT_TRUE(r.Ok()) << row.statement << ": " << r.Message();
        // Constraints() on the result prints each kept hard constraint on its own line, so an
        // empty string means nothing was posted.
        EXPECT_EQ(r.Constraints(), row.constraints) << row.statement;
    }
    // The soft row leaves the hard list empty, so its soft list is checked here. The undefined
    // right side stays inside Soft, unfolded.
    ParseResult soft = Constraints("soft(w = 1 / 0, 3);");
    ASSERT_TRUE(soft.Ok()) << soft.Message();
    ASSERT_EQ(soft.problem->GetSoftConstraints().size(), 1u);
    EXPECT_EQ(soft.problem->GetSoftConstraints()[0]->ToString(), "Soft(w = (1 / 0), 3)");
}

// Two kinds of refusal are checked. A value past 64 bits anywhere gives "Integer overflow" and
// names the whole expression. A value that fits 64 bits but is needed as a 32-bit integer (range
// bound, soft weight, count's value list) is refused and its computed value is printed.
TEST(Expressions, ConstantsPastTheIntegersTheyNeedAreRefusedNamingTheExpression) {
    struct Row {
        std::string statement;
        std::string message;
    };
    const std::vector<Row> rows = {
        {"\n\nw = power(2, 100);",
         "Integer overflow: the value of Power(2, 100) is beyond the 64-bit integers (line 9)\n"},
        {"\n\nn := 65536 * 65536; w = n * n * n;", "Integer overflow: the value of (65536 * 65536) * (65536 "
                                                   "* 65536) is beyond the 64-bit integers (line 9)\n"},
        {"\n\nforall (i in [0 .. 65536 * 65536]) { w > i; }",
         "The value of 65536 * 65536, 4294967296, is beyond the 32-bit integers (line 9)\n"},
        {"\n\nsoft(w = 1, 2147483647 + 1);",
         "The value of 2147483647 + 1, 2147483648, is beyond the 32-bit integers (line 9)\n"},
        {"\n\nw = count([x], [2147483647 + 1]);",
         "The value of 2147483647 + 1, 2147483648, is beyond the 32-bit integers (line 9)\n"},
    };
    for (const auto& row : rows) {
        ParseResult r = Constraints(row.statement);
        // Only the message is compared; its line part relies on the two leading newlines in each
        // statement.
        EXPECT_EQ(r.Message(), row.message) << row.statement;
    }
}

TEST(Expressions, ComparisonsOfConstantsFoldToTruthValues) {
    // 5 + 1 folds inside the third statement, so x < 6 is kept beside the false 0 = 1.
    ParseResult r = Constraints("3 < 5;\n3 >= 5;\nx < 5 + 1;\n");
    ASSERT_TRUE(r.Ok()) << r.Message();
    // The true comparison is dropped, the false one kept as a constraint that never holds.
    EXPECT_EQ(r.Constraints(), "0 = 1\nx < 6\n");
}

// Each message names the operator or built-in where the type check failed, when there is one. Some
// rows, such as the index and not-found errors, print without an operator or line.
TEST(Expressions, TypeErrorsNameTheOperatorAndTheLine) {
    struct Row {
        std::string statement;
        std::string message;
    };
    const std::vector<Row> rows = {
        {"x + s = 1;", "In + : Expected integer (line 9)\n"},
        {"#x = 1;", "In # : Expected set (line 9)\n"},
        {"x = s;", "In = : Incompatible types (line 9)\n"},
        {"\"a\" = \"b\";", "In = : Some variable arguments required (line 9)\n"},
        {"s < t;", "In < : Expected integer (line 9)\n"},
        {"alldifferent(x);", "In AllDifferent : Expect list (line 9)\n"},
        {"alldifferent([s, t]);", "In AllDifferent : Expected list of finite variables (line 9)\n"},
        {"sum([s]) = 1;", "In Sum : Expected list of integer values and/or variables (line 9)\n"},
        {"count(q, [x]) = 1;", "In Count : Expected list of integer values (line 9)\n"},
        // Sets and integers mixed where the list's type cannot tell (constants).
        {"count([{1, 2}, 3], [1]) = 1;", "In Count : Elements of list are not of the same type (line 9)\n"},
        {"count([s, {1}] ++ [x], [1]) = 1;", "Incompatible types (line 9)\n"},
        {"scalprod(q, [1, 2]) = 1;",
         "In ScalProd : The two list arguments aren't the same length (line 9)\n"},
        {"element(x, q, y);", "In Element : Expected list of integer values (line 9)\n"},
        {"member(x, q);", "In Member : Expected set (line 9)\n"},
        {"x and y;", "In And : Expected constraint (line 9)\n"},
        {"x;", "Expected constraint (line 9)\n"},
        {"power(x, y) = 1;", "In Power : Expected integer value (line 9)\n"},
        {"q[s] = 1;", "Expected integer (line 9)\n"},
        {"q[9] = 1;", "Index 9 is out of range for array q\nBad identifier possibly 9 or q\n"},
        {"nope = 1;", "Variable or Index nope not found (line 9)\n"},
        {"nope[1] = 1;", "Array nope not found (line 9)\n"},
        {"x[1] = 1;", "Attempt to access element in expression which is not an array\n"},
        {"[x, s] = [1];", "Elements of list are not of the same type (line 9)\n"},
        {"forall (i in [1..3], x > 1) { x > i; }", "Expected boolean value (line 9)\n"},
        {"if (i in [1..3]) { x > 1; }", "No range declarations allowed in If statements (line 9)\n"},
        {"soft(x > 1, y);", "Expected integer value (line 9)\n"},
        {"1 < 2 + \"a\";", "In + : Expected integer (line 9)\n"},
    };
    for (const auto& row : rows) {
        // The two leading newlines put every statement on the same line of the problem text, so
        // every expected message can carry the same line.
        ParseResult r = Constraints("\n\n" + row.statement + "\n");
        EXPECT_EQ(r.Message(), row.message) << row.statement;
    }
}

// Each built-in must give one constraint with the expected RawType at the top and the expected
// printed form. An array argument such as q is expanded into its elements.
TEST(Expressions, BuiltInsProduceTheRawShapesTheBridgesRead) {
    struct Row {
        std::string statement;
        RawType type;
        std::string text;
    };
    // Comparisons take the type of the comparison, not of the built-in under them: minimum(q) = x
    // is Equal, and a bare boolean b becomes b = 1. The final row is not run by the loop.
    const std::vector<Row> rows = {
        {"alldifferent(q);", RawType::AllDifferent, "AllDifferent([q[0], q[1], q[2], q[3]])"},
        {"alldifferent([x, y, 3]);", RawType::AllDifferent, "AllDifferent([x, y, 3])"},
        {"sequence(q, [1, 2]);", RawType::Sequence, "Sequence([q[0], q[1], q[2], q[3]], [1, 2])"},
        {"circuit(q);", RawType::Circuit, "Circuit([q[0], q[1], q[2], q[3]])"},
        {"element(x, [3, 5, 7], y);", RawType::Element, "Element(x, [3, 5, 7], y)"},
        {"member(x, s);", RawType::Member, "Member(x, s)"},
        {"notmember(x, {1, 2});", RawType::NotMember, "NotMember(x, {1, 2})"},
        {"alldisjoint([s, t]);", RawType::AllDisjoint, "AllDisjoint([s, t])"},
        {"s subsetof t;", RawType::Subset, "s SubsetOf t"},
        {"s strictsubsetof {1, 2};", RawType::StrictSubset, "s StrictSubsetOf {1, 2}"},
        {"minimum(q) = x;", RawType::Equal, "Minimum([q[0], q[1], q[2], q[3]]) = x"},
        {"maximum([x, y]) > 2;", RawType::Greater, "Maximum([x, y]) > 2"},
        {"sum(q) <= 4;", RawType::LessEqual, "Sum([q[0], q[1], q[2], q[3]]) <= 4"},
        {"count(q, [1, 2]) >= 1;", RawType::GreaterEqual, "Count([q[0], q[1], q[2], q[3]], [1, 2]) >= 1"},
        {"scalprod([x, y], [2, 3]) <> 1;", RawType::NotEqual, "ScalProd([x, y], [2, 3]) <> 1"},
        {"abs(x - y) < 2;", RawType::Less, "Abs(x - y) < 2"},
        {"power(x, 2) = y;", RawType::Equal, "Power(x, 2) = y"},
        {"#union([s, t]) = 3;", RawType::Equal, "#Union([s, t]) = 3"},
        {"#intersection([s, {1}]) = 0;", RawType::Equal, "#Intersection([s, {1}]) = 0"},
        {"l := [1, 5, 9]; l[x] = y;", RawType::Equal, "Index(x, [1, 5, 9]) = y"},
        {"b;", RawType::Equal, "b = 1"},
        {"not b;", RawType::Not, "Not (b = 1)"},
        {"x = 1 and y = 2;", RawType::And, "(x = 1) And (y = 2)"},
        {"x = 1 or y = 2 xor z = 3;", RawType::Xor, "((x = 1) Or (y = 2)) Xor (z = 3)"},
        {"x = 1 implies y = 2 iff z = 3;", RawType::Iff, "((x = 1) Implies (y = 2)) Iff (z = 3)"},
        {"x = 1 or true;", RawType::Equal, "0 = 1"}, // placeholder replaced below
    };
    // i + 1 < rows.size() skips the last row, because "x = 1 or true" folds to no constraint at
    // all and is checked separately below.
    for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
        const Row& row = rows[i];
        ParseResult r = Constraints(row.statement);
        ASSERT_TRUE(r.Ok()) << row.statement << ": " << r.Message();
        ASSERT_EQ(r.problem->GetConstraints().size(), 1u) << row.statement;
        const auto& c = r.problem->GetConstraints()[0];
        EXPECT_EQ(c->GetType(), row.type) << row.statement;
        EXPECT_EQ(c->ToString(), row.text) << row.statement;
    }
    // A list argument is one RawArr argument; value lists are RawArr of RawInt.
    ParseResult r = Constraints("count(q, [1, 2]) >= 1;");
    // Arg 0 of the comparison is its left side, here the Count expression.
    RPtr<RawExpr> count = r.problem->GetConstraints()[0]->GetArg(0);
    EXPECT_EQ(count->GetType(), RawType::Count);
    EXPECT_EQ(count->GetArg(0)->GetType(), RawType::Array);
    // Element 1 of the value list [1, 2] is the constant 2, stored as an IntVal.
    EXPECT_EQ(count->GetArg(1)->GetElement(1)->GetType(), RawType::IntVal);
    // Over sets the count is a kind of its own, written alike.
    RPtr<RawExpr> sets = Constraints("count([s, t, s], [1]) >= 1;").problem->GetConstraints()[0]->GetArg(0);
    EXPECT_EQ(sets->GetType(), RawType::CountSets);
    EXPECT_EQ(sets->ToString(), "Count([s, t, s], [1])");
    // Constant logic folds away: "or true" holds always, "and false" never.
    EXPECT_EQ(Constraints("x = 1 or true;").problem->GetConstraints().size(), 0u);
    // A conjunction with false keeps the never-holding 0 = 1, so the problem stays infeasible,
    // while a constant truth is dropped entirely.
    EXPECT_EQ(Constraints("x = 1 and false;").Constraints(), "0 = 1\n");
    EXPECT_EQ(Constraints("false implies x = 1;").problem->GetConstraints().size(), 0u);
}

// The printed brackets show the grouping the parser chose. Multiplication binds tighter than
// addition, not binds tighter than and, and a leading minus binds tighter than *.
TEST(Expressions, PrecedenceFromTheWorkbenchTexts) {
    EXPECT_EQ(One("#s > 0 Implies #t = 0;"), "(#s > 0) Implies (#t = 0)");
    EXPECT_EQ(One("x + y * z - 1 = 2;"), "((x + (y * z)) - 1) = 2");
    EXPECT_EQ(One("not x = 1 and y = 2;"), "(Not (x = 1)) And (y = 2)");
    // ++ concatenates the expanded q with [x] into one five-element list.
    EXPECT_EQ(One("count(q ++ [x], [1]) = 1;"), "Count([q[0], q[1], q[2], q[3], x], [1]) = 1");
    EXPECT_EQ(One("- x * 2 = y;"), "(-x * 2) = y");
    // Folded truth values inside expressions are the integers 0 and 1, never boolean constants.
    EXPECT_EQ(One("sum([x > 1, 2 < 3, alldifferent([1, 1])]) >= 1;"), "Sum([x > 1, 1, 0]) >= 1");
}

TEST(Expressions, ForallOverOneTwoAndThreeRangesWithConditions) {
    // The condition keeps only even i, so of 0..3 only 0 and 2 post a constraint.
    ParseResult one = Constraints("forall (i in [0..3], i % 2 = 0) { q[i] > i; }");
    ASSERT_TRUE(one.Ok()) << one.Message();
    EXPECT_EQ(one.Constraints(), "q[0] > 0\nq[2] > 2\n");

    // The first range is outer. For i = 1, j runs 1..3, giving 11, 12, 13, before i = 2 gives 21,
    // 22, 23.
    ParseResult two = Constraints("forall (i in [1..2], j in [1..3]) { x <> i * 10 + j; }");
    ASSERT_TRUE(two.Ok()) << two.Message();
    EXPECT_EQ(two.Constraints(), "x <> 11\nx <> 12\nx <> 13\nx <> 21\nx <> 22\nx <> 23\n");

    // Ranges may use "=" or "in" and may depend on earlier indices. With n = 3, j > i and k >= j,
    // the sum 4 holds only for (0, 1, 3) and (0, 2, 2), so the constants are 13 and 22.
    ParseResult three =
        Constraints("n := 3;\nforall (i = [0..n], j = [i + 1 .. n], k in [j .. n], i + j + k = 4) "
                    "{ x <> 100 * i + 10 * j + k; }");
    ASSERT_TRUE(three.Ok()) << three.Message();
    EXPECT_EQ(three.Constraints(), "x <> 13\nx <> 22\n");

    // Ranges may be lists or sets. The output 5, 10, 7, 14 shows the set {2, 1} iterated as 1 then
    // 2.
    ParseResult lists = Constraints("forall (v in [5, 7], e in {2, 1}) { x <> v * e; }");
    ASSERT_TRUE(lists.Ok()) << lists.Message();
    EXPECT_EQ(lists.Constraints(), "x <> 5\nx <> 10\nx <> 7\nx <> 14\n");

    // An empty range such as [3..1] is not an error; it simply posts nothing.
    ParseResult empty = Constraints("forall (i in [3..1]) { x > i; }");
    ASSERT_TRUE(empty.Ok());
    EXPECT_EQ(empty.Constraints(), "");

    // An index hides a variable of the same name inside the body only.
    ParseResult shadow = Constraints("forall (x in [1..2]) { y <> x; }\ny <> x;");
    ASSERT_TRUE(shadow.Ok()) << shadow.Message();
    EXPECT_EQ(shadow.Constraints(), "y <> 1\ny <> 2\ny <> x\n");

    // The inner range starts at the outer index, so the pairs are (1,1), (1,2), (2,2).
    ParseResult nested = Constraints("forall (i in [1..2]) { forall (j in [i..2]) { x <> 10 * i + j; } }");
    EXPECT_EQ(nested.Constraints(), "x <> 11\nx <> 12\nx <> 22\n");

    // A forall with only a condition and no range declaration is refused with code 58.
    EXPECT_EQ(Constraints("forall (1 < 2) { x > 1; }").err.GetCode(), 58);
}

TEST(Expressions, SubRangesAndIntensionalLists) {
    // Sublists are the contiguous runs, taken by start then length: [1], [1,2], [1,2,3], [2],
    // [2,3], [3], with sums 1, 3, 6, 2, 5, 3. Duplicate constraints are kept.
    EXPECT_EQ(Constraints("forall (sublists l of [1, 2, 3]) { sum(l) <> x; }").Constraints(),
              "1 <> x\n3 <> x\n6 <> x\n2 <> x\n5 <> x\n3 <> x\n");
    // Subsequences come in binary counting order over the positions: [1], [2], [1,2], [4], [1,4],
    // [2,4], [1,2,4], whose sums happen to be 1 to 7.
    EXPECT_EQ(Constraints("forall (subseqs l of [1, 2, 4]) { sum(l) <> x; }").Constraints(),
              "1 <> x\n2 <> x\n3 <> x\n4 <> x\n5 <> x\n6 <> x\n7 <> x\n");
    // The three non-empty subsets of a two-element list have sizes 1, 1 and 2.
    EXPECT_EQ(Constraints("forall (subsets l of [2, 1]) { #l <> x; }").Constraints(),
              "1 <> x\n1 <> x\n2 <> x\n");
    // An intensional list with a filter: i <> 1 drops q[1].
    EXPECT_EQ(One("alldifferent([q[i] | i in [0..3], i <> 1]);"), "AllDifferent([q[0], q[2], q[3]])");
    // A set comprehension is folded to the constant set of squares.
    EXPECT_EQ(One("member(x, {i * i | i in [1..3]});"), "Member(x, {1, 4, 9})");
}

TEST(Expressions, IfElseIfElse) {
    // With a constant condition only one branch is expanded for each i: 0 takes the first, 1 the
    // else-if, and 2 and 3 the else.
    const std::string body = "forall (i in [0..3]) { if (i = 0) { q[i] = 0; } else if (i < 2) { q[i] = 1; } "
                             "else { q[i] > 1; } }";
    ParseResult r = Constraints(body);
    ASSERT_TRUE(r.Ok()) << r.Message();
    EXPECT_EQ(r.Constraints(), "q[0] = 0\nq[1] = 1\nq[2] > 1\nq[3] > 1\n");
    // A false constant condition with no else posts nothing.
    EXPECT_EQ(Constraints("if (1 > 2) { x = 1; }").Constraints(), "");
    // A condition over variables makes the branches conditional.
    EXPECT_EQ(Constraints("if (b) { x = 1; } else { x = 2; y = 3; }").Constraints(),
              "(b = 1) Implies (x = 1)\n(Not (b = 1)) Implies ((x = 2) And (y = 3))\n");
}

TEST(Expressions, UserDefinedConstraintsAndFunctions) {
    // between posts two constraints, twice returns an expression, and pairs loops over a list
    // parameter. Parameters are substituted by the call's arguments.
    const std::string defs = "constraint between(v, lo, hi) { v >= lo; v <= hi; }\n"
                             "function twice(v) { return 2 * v; }\n"
                             "constraint pairs(l) { forall (i in [0..2]) { l[i] < l[i + 1]; } }\n";
    // Used as a statement, between posts its constraints one by one. Under not it becomes a single
    // Not of their conjunction, with 2 + 1 already folded to 3.
    ParseResult r =
        Constraints(defs + "between(x, 1, 3);\ntwice(y) = z;\nnot between(w, 2, 2 + 1);\npairs(q);\n");
    ASSERT_TRUE(r.Ok()) << r.Message();
    EXPECT_EQ(r.Constraints(), "x >= 1\nx <= 3\n(2 * y) = z\nNot ((w >= 2) And (w <= 3))\n"
                               "q[0] < q[1]\nq[1] < q[2]\nq[2] < q[3]\n");
    // Used as one constraint, a body of many constraints is a balanced And tree.
    ParseResult balanced = Constraints(defs + "b implies pairs(q);");
    ASSERT_TRUE(balanced.Ok()) << balanced.Message();
    EXPECT_EQ(balanced.Constraints(),
              "(b = 1) Implies (((q[0] < q[1]) And (q[1] < q[2])) And (q[2] < q[3]))\n");

    // Passing two arguments to a three-parameter constraint is refused.
    EXPECT_EQ(Constraints(defs + "\nbetween(x, 1);").Message(),
              "Wrong number of parameters to user defined constraint (line11)\n");
    EXPECT_EQ(Constraints("\nnowhere(x);").Message(),
              "Identifier nowhere not found\nBad identifier possibly nowhere\n");
    // Calling a variable as though it were a definition gives code 24.
    EXPECT_EQ(Constraints("\nx(1);").err.GetCode(), 24);
    // A definition that calls itself, directly or through another, is refused as such where it
    // does, not followed until a bound of depth.
    EXPECT_EQ(Constraints("constraint loop(v) { loop(v); }\nloop(x);").Message(),
              "loop calls itself (line 7): a function or constraint may not call itself, directly or through "
              "others\n");
    // The cycle goes f to g to f. It is reported at f, the definition where the call returns to
    // itself.
    EXPECT_EQ(Constraints("function f(a) {\nreturn g(a) + 1; }\nfunction g(a) { return f(a); }\nf(x) = 3;")
                  .Message(),
              "f calls itself (line 9): a function or constraint may not call itself, directly or through "
              "others\n");
    // A function's own constraints are posted with the statement using it; its result may use its data.
    ParseResult scaled =
        Constraints("function scaled(v) { k := 3; v >= 1; return v * k; }\nscaled(y) <= 6;\n");
    ASSERT_TRUE(scaled.Ok()) << scaled.Message();
    EXPECT_EQ(scaled.Constraints(), "y >= 1\n(y * 3) <= 6\n");
    // A body's data declarations and definitions end with it.
    ParseResult local = Constraints("forall (i in [1..2]) { k := i * 3; x <> k; }\nk := 7;\nx <> k;");
    ASSERT_TRUE(local.Ok()) << local.Message();
    EXPECT_EQ(local.Constraints(), "x <> 3\nx <> 6\nx <> 7\n");
}

// A soft constraint whose body folds to true is dropped. One that folds to false is kept as Soft(0
// = 1, 5), so three of the four remain. The weight 2 + 2 is folded to 4, and none of them enter
// the hard list.
TEST(Expressions, SoftConstraintsGoToTheSoftList) {
    ParseResult r =
        Constraints("soft(x = 1, 3);\nsoft(x <> y and b, 2 + 2);\nsoft(1 > 2, 5);\nsoft(1 < 2, 5);\n");
    ASSERT_TRUE(r.Ok()) << r.Message();
    EXPECT_TRUE(r.problem->GetConstraints().empty());
    ASSERT_EQ(r.problem->GetSoftConstraints().size(), 3u);
    EXPECT_EQ(r.problem->GetSoftConstraints()[0]->ToString(), "Soft(x = 1, 3)");
    EXPECT_EQ(r.problem->GetSoftConstraints()[1]->GetWeight(), 4);
    EXPECT_EQ(r.problem->GetSoftConstraints()[1]->GetConstraint()->GetType(), RawType::And);
    EXPECT_EQ(r.problem->GetSoftConstraints()[2]->ToString(), "Soft(0 = 1, 5)");
    // A user constraint holding a soft constraint, used inside an or, is refused with code 22.
    EXPECT_EQ(Constraints("constraint c(v) { soft(v = 1, 2); }\nb or c(x);").err.GetCode(), 22);
}

TEST(Expressions, OptimisationTargets) {
    // The objective goes in the trailing section, so the constraint text is empty.
    ParseResult min = Constraints("", "optimisation { minimise(x + y); }\n");
    ASSERT_TRUE(min.Ok()) << min.Message();
    ASSERT_TRUE(min.problem->GetObjective());
    EXPECT_EQ(min.problem->GetObjective()->GetType(), RawType::Minimise);
    EXPECT_EQ(min.problem->GetObjective()->GetExpression()->ToString(), "x + y");
    // The keyword is accepted capitalised. An integer objective leaves the real objective empty.
    ParseResult max = Constraints("", "optimisation { Maximise(sum(q)); }\n");
    ASSERT_TRUE(max.Ok()) << max.Message();
    EXPECT_EQ(max.problem->GetObjective()->GetType(), RawType::Maximise);
    EXPECT_FALSE(max.problem->GetRealObjective());
    // Minimising a set variable is refused with code 7.
    EXPECT_EQ(Constraints("", "optimisation { minimise(s); }\n").err.GetCode(), 7);
}

TEST(Expressions, RealProblemsFillTheRealListsAndMustBeLinear) {
    const std::string vars = "realvar r, u; intvar k :: d;\n";
    const std::string doms = "domains { intdom d = [0, 5]; }\n";
    // This problem has its own variables and domains: two real variables and one integer k. Real
    // constraints go to the real list, leaving the integer constraints empty, and the real literal
    // 6.5 is accepted.
    ParseResult lp = ParseText(Problem(vars, "2 * r + 3 * u <= 12;\nr + 5 >= u - 1;\n3 * (r - u) = 6.5;\n",
                                       doms, "optimisation { maximise(r + 2 * u); }\n"));
    ASSERT_TRUE(lp.Ok()) << lp.Message();
    EXPECT_EQ(lp.problem->GetRealVariables().size(), 2u);
    EXPECT_EQ(lp.problem->GetVariables().size(), 1u);
    EXPECT_TRUE(lp.problem->GetConstraints().empty());
    ASSERT_EQ(lp.problem->GetRealConstraints().size(), 3u);
    EXPECT_EQ(lp.problem->GetRealConstraints()[0]->ToString(), "((2 * r) + (3 * u)) <= 12");
    ASSERT_TRUE(lp.problem->GetRealObjective());
    EXPECT_FALSE(lp.problem->GetObjective());
    EXPECT_EQ(lp.problem->GetRealObjective()->GetType(), RawType::Maximise);

    struct Row {
        std::string text;
        std::string message;
    };
    // Refusals: a strict comparison, a product or quotient involving variables, a real mixed with
    // the integer k, a constant truth, and a conjunction. Each reports the operator when there is
    // one.
    const std::vector<Row> rows = {
        {"\nr < 3;",
         "In < : Linear constraint expected: only <=, >=, = allowed, and if constraint contains one "
         "real variable, all variables must be real (line 8)\n"},
        {"\nr * u <= 3;", "In <= : Linear expression expected (line 8)\n"},
        {"\nr + k <= 3;",
         "In <= : Linear constraint expected: only <=, >=, = allowed, and if constraint contains "
         "one real variable, all variables must be real (line 8)\n"},
        {"\nr / 2 >= 1;", "In >= : Linear expression expected (line 8)\n"},
        {"\ntrue;", "Linear constraint expected: only <=, >=, = allowed, and if constraint contains one real "
                    "variable, all variables must be real (line 8)\n"},
        {"\nr >= 1 and u >= 1;",
         "In And : Linear constraint expected: only <=, >=, = allowed, and if constraint "
         "contains one real variable, all variables must be real (line 8)\n"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(ParseText(Problem(vars, row.text, doms)).Message(), row.message);
    // A product of two real variables in the objective is refused with code 30.
    EXPECT_EQ(ParseText(Problem(vars, "", doms, "optimisation { minimise(r * u); }\n")).err.GetCode(), 30);
}

TEST(Expressions, DeepExpressionsDoNotOverflowTheStack) {
    std::ostringstream sum, conj;
    // The 50000 additions form one long chain. The test checks that parsing it succeeds and that
    // the right side of = is a Plus.
    sum << "w = x";
    for (int i = 0; i < 50000; ++i)
        sum << " + y";
    sum << ";\n";
    ParseResult r = Constraints(sum.str());
    ASSERT_TRUE(r.Ok()) << r.Message();
    EXPECT_EQ(r.problem->GetConstraints()[0]->GetArg(1)->GetType(), RawType::Plus);

    // big expands to 5000 constraints under implies, and the statement after it is a 20000-term
    // conjunction. Each must stay one constraint, giving two in all.
    conj << "constraint big(v) { forall (i in [1..5000]) { v <> i; } }\nb implies big(x);\nx = 1";
    for (int i = 0; i < 20000; ++i)
        conj << " and y = 1";
    conj << ";\n";
    ParseResult c = Constraints(conj.str());
    ASSERT_TRUE(c.Ok()) << c.Message();
    EXPECT_EQ(c.problem->GetConstraints().size(), 2u);

    // Nesting deeper than the bound is refused with the bound at its line.
    std::string nested = "\nw = ";
    // 5000 nested abs calls go past the 2000 bound, which the message names.
    for (int i = 0; i < 5000; ++i)
        nested += "abs(";
    nested += "x" + std::string(5000, ')') + ";";
    EXPECT_EQ(Constraints(nested).Message(),
              "Nested too deeply: more than 2000 brackets inside one another (line 8)\n");
}

TEST(Expressions, QueensGivesEightyFourConstraintsInOrder) {
    // The eight-queens model, written with CRLF line ends and capitalised keywords. There are 28
    // pairs i < j and three constraints for each, so 84 constraints.
    ParseResult r =
        ParseText("Problem:test\r\n{\r\nData\r\n{\r\nQueens := 8;\r\n}\r\nDomains\r\n{\r\nIntDom "
                  "Column=[0,Queens-1];\r\n\r\n}"
                  "\r\nVariables\r\n{\r\nIntVar Row[Queens]::Column;\r\n}\r\nConstraints\r\n{\r\nForall (i "
                  "in [0 .. Queens - 1], "
                  "j in [0 .. Queens - 1] , i < j)\r\n{\r\nRow[i] <> Row[j];\r\nRow[i] - Row[j] <> i - "
                  "j;\r\nRow[i] - Row[j] <> "
                  "j - i;\r\n}\r\n\r\n}\r\n\r\n}");
    ASSERT_TRUE(r.Ok()) << r.Message();
    const auto& cons = r.problem->GetConstraints();
    ASSERT_EQ(cons.size(), 84u);
    // k walks the constraints in pair order, checking each pair's three constraints in the order
    // the body writes them.
    std::size_t k = 0;
    for (int i = 0; i < 8; ++i) {
        for (int j = i + 1; j < 8; ++j) {
            const std::string a = "Row[" + std::to_string(i) + "]", b = "Row[" + std::to_string(j) + "]";
            EXPECT_EQ(cons[k++]->ToString(), a + " <> " + b);
            // i - j is folded to a constant, so for (0, 1) the right side prints as -1.
            EXPECT_EQ(cons[k++]->ToString(), "(" + a + " - " + b + ") <> " + std::to_string(i - j));
            EXPECT_EQ(cons[k++]->ToString(), "(" + a + " - " + b + ") <> " + std::to_string(j - i));
        }
    }
}

namespace {

// Random constant expressions and their value computed independently of the parser, in 128
// bits: division truncating toward zero, remainder with the dividend's sign, a zero divisor
// leaving the expression without a value, a value past the 64-bit integers anywhere refusing
// it.
struct RandomExpression {
    // State of the generator. Each seed gives one repeatable expression.
    std::uint32_t seed;

    // Undefined marks a zero divisor anywhere below. TooLarge marks any intermediate value outside
    // the 64-bit integers.
    enum class Outcome { Exact, Undefined, TooLarge };
    struct Value {
        Outcome outcome = Outcome::Exact;
        // 128 bits hold the product of two 64-bit values exactly, so an overflow can be detected
        // after the operation.
        __int128 v = 0;
    };

    std::uint32_t Next() {
        // Unsigned arithmetic wraps modulo 2^32. Returning seed >> 8 keeps the upper 24 bits and
        // drops the weakest low ones.
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    }
    // Keeps the exact value but marks it TooLarge when it falls outside int64.
    static Value Checked(__int128 v) {
        const bool fits =
            v >= std::numeric_limits<std::int64_t>::min() && v <= std::numeric_limits<std::int64_t>::max();
        return {fits ? Outcome::Exact : Outcome::TooLarge, v};
    }

    // Builds the text of an expression of the given depth and returns its value.
    Value Build(int depth, std::string& text) {
        // A leaf is forced at depth 0 and otherwise chosen about one time in four, so the trees
        // vary in shape.
        if (depth == 0 || Next() % 4 == 0) {
            // Now and then a large literal, so that products pass 32 and 64 bits.
            const std::int32_t v = Next() % 5 == 0
                                       ? static_cast<std::int32_t>(Next() % 2147483647) - 1073741823
                                       : static_cast<std::int32_t>(Next() % 2000) - 1000;
            // Negative literals are bracketed so that text such as "(3 - (-5))" never puts two
            // minus signs side by side.
            text += v < 0 ? "(" + std::to_string(v) + ")" : std::to_string(v);
            return {Outcome::Exact, v};
        }
        // About one interior node in six is a negation of a single subexpression.
        if (Next() % 6 == 0) {
            text += "-(";
            const Value v = Build(depth - 1, text);
            text += ")";
            // Negating an int64 minimum leaves the 64-bit range, so Checked marks it TooLarge.
            return v.outcome == Outcome::Exact ? Checked(-v.v) : v;
        }
        static const char* const ops[] = {"+", "-", "*", "/", "%"};
        const int op = static_cast<int>(Next() % 5);
        text += "(";
        const Value a = Build(depth - 1, text);
        text += std::string(" ") + ops[op] + " ";
        const Value b = Build(depth - 1, text);
        text += ")";
        // TooLarge is tested before Undefined. An expression that both overflows and divides by
        // zero is therefore expected to be refused, matching the check for code 72 below.
        if (a.outcome == Outcome::TooLarge || b.outcome == Outcome::TooLarge) return {Outcome::TooLarge, 0};
        if (a.outcome == Outcome::Undefined || b.outcome == Outcome::Undefined)
            return {Outcome::Undefined, 0};
        switch (op) {
        case 0:
            return Checked(a.v + b.v);
        case 1:
            return Checked(a.v - b.v);
        case 2:
            return Checked(a.v * b.v);
        default:
            // Operations on __int128 truncate toward zero and give the remainder the dividend's
            // sign, the same rule the folding rows expect. A zero divisor makes the value
            // Undefined.
            if (b.v == 0) return {Outcome::Undefined, 0};
            return Checked(op == 3 ? a.v / b.v : a.v % b.v);
        }
    }
};

} // namespace

TEST(Expressions, FoldingAgreesWithAnIndependentEvaluation) {
    int counts[3] = {};
    // 2000 seeds give 2000 depth-5 expressions.
    for (std::uint32_t seed = 1; seed <= 2000; ++seed) {
        RandomExpression gen{seed};
        std::string text;
        const RandomExpression::Value expected = gen.Build(5, text);
        // counts follows the Outcome order: Exact, Undefined, TooLarge.
        ++counts[static_cast<int>(expected.outcome)];
        ParseResult r = Constraints("w = " + text + ";");
        if (expected.outcome == RandomExpression::Outcome::TooLarge) {
            // A value past 64 bits anywhere is refused as a whole with code 72.
            EXPECT_EQ(r.err.GetCode(), 72) << "seed " << seed << ": " << text;
            continue;
        }
        ASSERT_TRUE(r.Ok()) << "seed " << seed << ": " << text << " " << r.Message();
        ASSERT_EQ(r.problem->GetConstraints().size(), 1u);
        // Arg 1 of "w = ..." is the folded right side, which may still be an expression if its
        // value is past 32 bits or undefined.
        RPtr<RawExpr> folded = r.problem->GetConstraints()[0]->GetArg(1);
        RawConstantValue value;
        // ConstantValue evaluates the tree the parser kept, so expressions left unfolded can still
        // be compared with the reference value.
        ASSERT_TRUE(ConstantValue(*folded, value)) << text;
        if (expected.outcome == RandomExpression::Outcome::Undefined) {
            EXPECT_EQ(value.outcome, Platform::IntOutcome::Undefined) << "seed " << seed << ": " << text;
            continue;
        }
        ASSERT_EQ(value.outcome, Platform::IntOutcome::Exact) << "seed " << seed << ": " << text;
        EXPECT_EQ(value.value, static_cast<long long>(expected.v)) << "seed " << seed << ": " << text;
        // Folded to a constant exactly when the value is one of the 32-bit integers.
        EXPECT_EQ(folded->GetType() == RawType::IntVal, Platform::FitsInt(value.value)) << text;
    }
    // Every outcome is met.
    for (int n : counts)
        EXPECT_GT(n, 20);
}

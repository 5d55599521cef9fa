// What the parser says about a text it refuses (what it met or expected, where, and why), and
// how it takes texts nested deeply or chained at length.

#include "language/ParseContext.hpp"
#include "tests/language/ParseHelpers.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace TavLanguage;

namespace {

const std::string kDiagnosticDomains = "domains { intdom d = [0, 3]; }\n";
const std::string kDiagnosticVars = "intvar x :: d; intvar y :: d; boolvar b;\n";

// The statements from line 6 on.
std::string InProblem(const std::string& constraints, const std::string& data = "") {
    return "problem:t {\n" + data + kDiagnosticDomains + "variables {\n" + kDiagnosticVars +
           "} constraints {\n" + constraints + "\n}\n}\n";
}

// The error as tav-parse writes it, for a file "f.csp".
std::string Positioned(const std::string& text) {
    const ParseResult r = ParseText(text);
    return r.Ok() ? "parsed" : r.err.PositionedMessage("f.csp");
}

std::string Repeated(const std::string& part, int times) {
    std::string text;
    text.reserve(part.size() * static_cast<std::size_t>(times));
    for (int i = 0; i < times; ++i)
        text += part;
    return text;
}

} // namespace

TEST(Diagnostics, SyntaxErrorsSayWhatWasMetAndExpectedAtItsColumnAndTheLineOnce) {
    struct Row {
        std::string constraints;
        std::string positioned;
    };
    const std::vector<Row> rows = {
        {"x = 1\nY = 2;", "f.csp:7:1: Syntax error: unexpected 'Y' (a ';' missing at the end of line 6?)"},
        {"x = 1 }", "f.csp:6:7: Syntax error: unexpected '}' (a ';' missing before it?)"},
        {"forall(i in [0..1]) { x <> i }",
         "f.csp:6:30: Syntax error: unexpected '}' (a ';' missing before it?)"},
        {"x = (1 + ;", "f.csp:6:10: Syntax error: unexpected ';'"},
        {"alldifferent([x, y);", "f.csp:6:19: Syntax error: unexpected ')', expected ']' or ','"},
        {"x = 1 $ 2;", "f.csp:6:7: Syntax error: unexpected '$'"},
        {"x = 1 \xE2\x82\xAC 2;", "f.csp:6:7: Syntax error: unexpected '\xE2\x82\xAC'"},
        {"x = 1 \x01 2;", "f.csp:6:7: Syntax error: unexpected '\\x01'"},
        {"x = " + Repeated("Long", 20) + " 1;", "f.csp:6:86: Syntax error: unexpected '1'"},
        {"x = 1 " + Repeated("Long", 20) + ";",
         "f.csp:6:7: Syntax error: unexpected '" + Repeated("Long", 10) + "...'"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(Positioned(InProblem(row.constraints)), row.positioned) << row.constraints;
    // Keywords as they are written, not the grammar's names for them.
    EXPECT_EQ(Positioned("problem:t {\ndomains { x }\n"),
              "f.csp:2:11: Syntax error: unexpected 'x', expected 'IntDom', 'EnumDom' or 'SetDom'");
    EXPECT_EQ(Positioned("problem:t {\ndomains { intdom d = [0, 3]; x }\n"),
              "f.csp:2:30: Syntax error: unexpected 'x', expected '}', 'IntDom', 'EnumDom' or 'SetDom'");
    // The end of the text is met, not a token of it.
    EXPECT_EQ(Positioned("problem:t {\nvariables { }\n"),
              "f.csp:3: Syntax error: unexpected end of the text, expected 'Constraints'");
    // Messages without a position keep their line and add what was met after it.
    EXPECT_EQ(ParseText(InProblem("x = (1 + ;")).Message(), "Syntax error (line 6): unexpected ';'\n");
}

TEST(Diagnostics, AByteOrderMarkStartingTheTextIsSkipped) {
    const std::string bom = "\xEF\xBB\xBF";
    EXPECT_TRUE(ParseText(bom + InProblem("x = 1;")).Ok());
    // Columns count from the first character after it.
    EXPECT_EQ(Positioned(bom + "$"), "f.csp:1:1: Syntax error: unexpected '$'");
    // Anywhere else it is no text of the language.
    EXPECT_EQ(Positioned(InProblem("x = 1; " + bom)), "f.csp:6:8: Syntax error: unexpected '" + bom + "'");
}

TEST(Diagnostics, NumbersOutOfRangeSayTheNumberAndTheRange) {
    const std::string range = " out of range: integers are -2147483648 to 2147483647";
    struct Row {
        std::string constraints;
        std::string data;
        std::string positioned;
    };
    const std::vector<Row> rows = {
        {"x > 2147483648;", "", "f.csp:6:5: Number 2147483648" + range},
        {"x > 99999999999;", "", "f.csp:6:5: Number 99999999999" + range},
        {"x > 1 - 2147483648;", "", "f.csp:6:9: Number 2147483648" + range},
        {"x > -2147483649;", "", "f.csp:6:6: Number 2147483649" + range},
        {"x = 1;", "data { q := [1, 18446744073709551616]; }\n",
         "f.csp:2:17: Number 18446744073709551616" + range},
        {"x = q[99999999999];", "data { q := [1, 2]; }\n", "f.csp:7:7: Number 99999999999" + range},
        {"x > " + std::string(100, '9') + ";", "",
         "f.csp:6:5: Number " + std::string(40, '9') + "... (100 characters)" + range},
        {"x > 1.0e999;", "",
         "f.csp:6:5: Number 1.0e999 out of range: real numbers are at most 1.8e308 in size"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(Positioned(InProblem(row.constraints, row.data)), row.positioned) << row.constraints;

    // The least integer is written with its minus sign, wherever an integer may stand.
    const ParseResult least =
        ParseText(InProblem("x > -2147483648;\nx > -2147483648 + 1;\nx > 0 - -2147483648 * 0;",
                            "data { q := [-2147483648, 0]; }\n"));
    ASSERT_TRUE(least.Ok()) << least.Message();
    EXPECT_EQ(least.Constraints(), "x > -2147483648\nx > -2147483647\nx > 0\n");
    const ParseResult domain = ParseText("problem:t {\ndomains { intdom d = [-2147483648, 2147483647]; }\n"
                                         "variables { intvar x :: d; }\nconstraints { x < 0; }\n}\n");
    ASSERT_TRUE(domain.Ok()) << domain.Message();
}

TEST(Diagnostics, RefusalsOfNamesAndOperatorsGiveTheirColumnAndWhy) {
    struct Row {
        std::string constraints;
        std::string data;
        std::string positioned;
    };
    const std::string lists = "data { P := [[1, 2], [3, 4]]; L := [1, 2]; }\n";
    const std::vector<Row> rows = {
        {"x = 1 + z;", "", "f.csp:6:9: Variable or Index z not found"},
        {"x = 1;\n  alldifferent(1);", "", "f.csp:7:3: In AllDifferent : Expect list"},
        {"x = 1;\n  x = y + \"s\";", "", "f.csp:7:9: In + : Expected integer"},
        // An element chosen by a variable must be the last index, into a list of integers.
        {"y = P[x][1];", lists,
         "f.csp:7:5: Expected integer value: a variable may index only the last position of a list"},
        {"alldifferent(P[x]);", lists,
         "f.csp:7:14: Expected integer value: a variable may index only a list of integers"},
        {"y = P[1][x] + L[x];", lists, "parsed"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(Positioned(InProblem(row.constraints, row.data)), row.positioned) << row.constraints;
    // Declarations: at the name of the domain or the variable.
    EXPECT_EQ(Positioned("problem:t {\nvariables { intvar x :: nowhere; } constraints { }\n}\n"),
              "f.csp:2:25: Integer Domain type nowhere unknown");
    EXPECT_EQ(Positioned("problem:t {\n" + kDiagnosticDomains +
                         "variables { intvar x, q[-1] :: d; } constraints { }\n}\n"),
              "f.csp:3:23: Invalid range for q");

    // A linear programme takes sums written out, not Sum or ScalProd: the message says so at the
    // function's column.
    const std::string real = "problem:t {\nvariables { realvar r[3]; }\nconstraints {\n";
    EXPECT_EQ(
        Positioned(real + "  r[0] + Sum(r) <= 5;\n}\n}\n"),
        "f.csp:4:10: In <= : Linear expression expected: Sum is not taken in a linear programme: write the "
        "linear expression with + and *");
    EXPECT_EQ(
        Positioned(real + "  r[0] >= 1;\n}\noptimisation { maximise(ScalProd(r, [1, 2, 3])); }\n}\n"),
        "f.csp:6:25: Linear expression expected: ScalProd is not taken in a linear programme: write the "
        "linear expression with + and *");
    EXPECT_EQ(Positioned(real + "  1 * r[0] + 2 * r[1] + 3 * r[2] <= 5;\n}\n"
                                "optimisation { maximise(r[0] + r[1] + r[2]); }\n}\n"),
              "parsed");
}

TEST(Diagnostics, NestingPastItsBoundIsRefusedWithTheBoundAtItsLine) {
    const int bound = ParseContext::kMaxExpressionDepth;
    const std::string expressionRefusal =
        "Expression nested too deeply: more than " + std::to_string(bound) + " operators inside one another";
    // Each form nests one operator per step around a comparison (one operator itself).
    struct Form {
        const char* name;
        std::function<std::string(int)> statement;
    };
    const std::vector<Form> forms = {
        {"not", [](int n) { return Repeated("not ", n - 1) + "(x = 1);"; }},
        {"unary minus", [](int n) { return "x = " + Repeated("- ", n - 1) + "y;"; }},
        {"abs", [](int n) { return "x = " + Repeated("abs(", n - 1) + "y" + std::string(n - 1, ')') + ";"; }},
        {"implies",
         [](int n) { return Repeated("(x = 1 implies ", n - 1) + "y = 1" + std::string(n - 1, ')') + ";"; }},
        {"comparisons", [](int n) { return "x = 1" + Repeated(" = b", n - 1) + ";"; }},
        {"divisions", [](int n) { return "x = 1" + Repeated(" / y", n - 1) + ";"; }},
    };
    for (const Form& form : forms) {
        SCOPED_TRACE(form.name);
        const ParseResult deepest = ParseText(InProblem(form.statement(bound)));
        EXPECT_TRUE(deepest.Ok()) << deepest.Message();
        const ParseResult deeper = ParseText(InProblem("x = 1;\n" + form.statement(bound + 1)));
        EXPECT_EQ(deeper.err.GetLine(), 7);
        EXPECT_EQ(deeper.err.Message(false), expressionRefusal + "\n");
        // Far deeper, where the operators stand inside brackets or calls, the bound of the text's
        // own nesting is met first.
        const ParseResult farDeeper = ParseText(InProblem("x = 1;\n" + form.statement(20'000)));
        EXPECT_TRUE(farDeeper.err.GetCode() == 69 || farDeeper.err.GetCode() == 68) << farDeeper.Message();
        EXPECT_EQ(farDeeper.err.GetLine(), 7);
    }
    // Brackets of every kind inside one another have a bound of their own, one count whatever
    // they are: grouping, a call's, a list's, a block's.
    const auto brackets = [](const std::string& open, const std::string& close, int n) {
        return "x = " + Repeated(open, n) + "y" + Repeated(close, n) + ";";
    };
    const int most = ParseContext::kMaxNesting;
    const std::string function = "function f(a) { return a; }\n";
    const struct {
        const char* what;
        std::string within;
        std::string past;
    } kinds[] = {
        {"grouping", brackets("(", ")", most), brackets("(", ")", 1'000'000)},
        {"calls", function + brackets("f(", ")", most - 1), function + brackets("f(", ")", most + 1)},
        {"a sum of a list, two brackets",
         "x = " + Repeated("(", most - 2) + "sum([y])" + Repeated(")", most - 2) + ";",
         brackets("sum([", "])", most / 2 + 1)},
        // The innermost forall's own brackets open inside the blocks around it.
        {"blocks", Repeated("forall (i in [1..1]) { ", most - 1) + "x = 1;" + std::string(most - 1, '}'),
         Repeated("forall (i in [1..1]) { ", most + 1) + "x = 1;" + std::string(most + 1, '}')},
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.what);
        const ParseResult within = ParseText(InProblem(kind.within));
        EXPECT_TRUE(within.Ok()) << within.Message();
        const ParseResult past = ParseText(InProblem(kind.past));
        EXPECT_EQ(past.err.GetCode(), 68);
        EXPECT_EQ(past.err.Message(false),
                  "Nested too deeply: more than " + std::to_string(most) + " brackets inside one another\n");
    }
    // The text of a name with its indices, kept for the side information, is cut short where it
    // nests past a hundred levels: printing it walks every level.
    const ParseResult index =
        ParseText(InProblem("x = L[" + Repeated("- ", 150) + "1];", "data { L := [1, 2]; }\n"));
    ASSERT_TRUE(index.Ok()) << index.Message();
    EXPECT_EQ(index.Constraints(), "x = 2\n");
    // The statement's list, before the empty one that the next statement would fill.
    ASSERT_GE(index.info.GetLists().size(), 2u);
    EXPECT_EQ(index.info.GetLists().end()[-2],
              (std::vector<std::string>{"x", "l[" + std::string(100, '-') + "...]"}));
}

TEST(Diagnostics, LongChainsOfOneOperatorStayShallow) {
    // Chains of an operator that groups either way are rebuilt as balanced trees: their depth
    // grows with the logarithm of their length, and every road walks them without trouble.
    struct Chain {
        const char* link;
        const char* first;
        const char* last;
    };
    const std::vector<Chain> chains = {
        {" + y", "x <= y", ";"},      {" - y", "x <= y", ";"},         {" * y", "x <= y", ";"},
        {" and y = 1", "x = 1", ";"}, {" or y = 1", "x = 1", ";"},     {" xor y = 1", "x = 1", ";"},
        {" iff y = 1", "x = 1", ";"}, {" + y - x", "x <= y", " + 1;"},
    };
    for (const Chain& chain : chains) {
        SCOPED_TRACE(chain.link);
        const ParseResult r = ParseText(InProblem(chain.first + Repeated(chain.link, 5'000) + chain.last));
        ASSERT_TRUE(r.Ok()) << r.Message();
        ASSERT_EQ(r.problem->GetConstraints().size(), 1u);
        EXPECT_LE(r.problem->GetConstraints()[0]->GetDepth(), 16);
    }
    // A short chain keeps the form it was written in.
    const ParseResult shortChain = ParseText(InProblem("x <= y" + Repeated(" + b - x", 3) + ";"));
    ASSERT_TRUE(shortChain.Ok()) << shortChain.Message();
    EXPECT_EQ(shortChain.Constraints(), "x <= ((((((y + b) - x) + b) - x) + b) - x)\n");
}

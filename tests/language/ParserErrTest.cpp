/*
 * Pins the texts that parse errors and internal bugs produce. A ParseLineScope set on a local line
 * variable makes every error and Bug built while it lives take that line, so the expected texts
 * can name it; most tests open their own. ParserErr is checked through Message and
 * PositionedMessage, through the rule that Set keeps the first error, through Reset and
 * SetLineIfUnset, and through its place under Platform::Error. TokenName is checked against a
 * table of token codes.
 */
#include "language/ParserErr.hpp"
#include "language/Bug.hpp"
#include "language/ParseLine.hpp"
#include "language/TokenCodes.hpp"

#include <gtest/gtest.h>

using namespace TavLanguage;

namespace {
std::string Text(const ParserErr& e) {
    return e.Message();
}
} // namespace

TEST(ParserErr, MessageTableQuirks) {
    int line = 9;
    ParseLineScope scope(&line);
    struct Row {
        ParserErr err;
        std::string text;
    };
    // SetOperator puts the operator's name in front of the text, giving the "In AllDifferent : "
    // prefix in the table.
    ParserErr inAllDiff(ParseCode::kIncompatibleTypes);
    inAllDiff.SetOperator(Token::ALL_DIFFERENT);
    ParserErr twoNames;
    // Set with two names: the operator slot -1 adds no prefix, and both names go into the closing
    // "Bad identifier possibly i or Row" line.
    twoNames.Set(ParseCode::kIndexOutOfRange, -1, "i", "Row");
    // Texts are pinned character for character. Only some codes add the line, and one adds it with
    // no space. A name given to a code adds a second line naming it. A code with no text of its
    // own yields only that second line, or nothing.
    const std::vector<Row> rows = {
        {ParserErr(), "Parsed CSP file successfully\n"},
        {ParserErr(ParseCode::kCannotOpen), "Can't open CSP File\n"},
        {ParserErr(ParseCode::kSyntax), "Syntax error (line 9)\n"},
        {ParserErr(ParseCode::kNameUsed), " identifier already used\n"},
        {ParserErr(ParseCode::kNameUsed, "x"), "Identifier x already used\nBad identifier possibly x\n"},
        {ParserErr(ParseCode::kWrongArgCount),
         "Wrong number of parameters to user defined constraint (line9)\n"},
        {ParserErr(ParseCode::kNameNotFound, "foo"),
         "Identifier foo not found\nBad identifier possibly foo\n"},
        {ParserErr(ParseCode::kVariableNotFound, "x"), "Variable x not found (line 9)\n"},
        {ParserErr(ParseCode::kNoMessage), ""},
        {ParserErr(static_cast<ParseCode>(71)), ""},
        {ParserErr(static_cast<ParseCode>(71), "z"), "Bad identifier possibly z\n"},
        {ParserErr(ParseCode::kBracketsTooDeep, "2000"),
         "Nested too deeply: more than 2000 brackets inside one another (line 9)\n"},
        {ParserErr(ParseCode::kNestingTooDeep, "4000"),
         "Nested too deeply: more than 4000 levels of calls, statements and operators "
         "inside one another (line 9)\n"},
        {ParserErr(ParseCode::kCallsItself, "f"),
         "f calls itself (line 9): a function or constraint may not call itself, "
         "directly or through others\n"},
        {ParserErr(ParseCode::kExpressionTooDeep, "500"),
         "Expression nested too deeply: more than 500 operators inside one another (line 9)\n"},
        {ParserErr(ParseCode::kExpansionTooLarge, "10 bodies or elements generated"),
         "Expansion too large: forall loops and list comprehensions exceed 10 bodies or elements generated "
         "(line "
         "9)\n"},
        {ParserErr(ParseCode::kNoForallRanges), "No ranges in Forall construct\n"},
        {ParserErr(ParseCode::kDivideByZero), "Cannot divide by zero\n"},
        {inAllDiff, "In AllDifferent : Incompatible types (line 9)\n"},
        {twoNames, "Index i is out of range for array Row\nBad identifier possibly i or Row\n"},
        {ParserErr(ParseCode::kExpectedLinearCon),
         "Linear constraint expected: only <=, >=, = allowed, and if constraint contains one real "
         "variable, all variables must be real (line 9)\n"},
        {ParserErr(ParseCode::kUnknownIntDomain, "d"), "Integer Domain type d unknown (line 9)\n"},
    };
    // The code is streamed on failure so a broken row can be found in the table.
    for (const auto& r : rows)
        EXPECT_EQ(Text(r.err), r.text) << "code " << r.err.GetCode();
}

TEST(ParserErr, APositionedMessageSaysTheLineOnceAndADetailFollowsTheText) {
    int line = 7;
    ParseLineScope scope(&line);
    // Returns a copy that carries a detail and a column. The default column 0 leaves the column
    // out of the positioned form, as the rows without a column show.
    const auto detailed = [](ParserErr err, const char* detail, int column = 0) {
        err.SetDetail(detail);
        err.SetColumn(column);
        return err;
    };
    ParserErr twoNames;
    twoNames.Set(ParseCode::kIndexOutOfRange, -1, "i", "Row");
    struct Row {
        ParserErr err;
        std::string message;    // Message(): the text with its line
        std::string positioned; // PositionedMessage("f.csp")
    };
    // Message keeps the line suffix and the newline, and puts the detail after a colon.
    // PositionedMessage moves line and column into a file:line:column prefix, drops the suffix and
    // the newline, and joins a two-line text with "; ".
    const std::vector<Row> rows = {
        {detailed(ParserErr(ParseCode::kSyntax), "unexpected ';'", 3),
         "Syntax error (line 7): unexpected ';'\n", "f.csp:7:3: Syntax error: unexpected ';'"},
        {ParserErr(ParseCode::kVariableNotFound, "x"), "Variable x not found (line 7)\n",
         "f.csp:7: Variable x not found"},
        {ParserErr(ParseCode::kWrongArgCount),
         "Wrong number of parameters to user defined constraint (line7)\n",
         "f.csp:7: Wrong number of parameters to user defined constraint"},
        {ParserErr(ParseCode::kUnknownIntDomain, "d"), "Integer Domain type d unknown (line 7)\n",
         "f.csp:7: Integer Domain type d unknown"},
        {detailed(ParserErr(ParseCode::kExpectedIntValue),
                  "a variable may index only the last position of a list", 5),
         "Expected integer value (line 7): a variable may index only the last position of a list\n",
         "f.csp:7:5: Expected integer value: a variable may index only the last position of a list"},
        {twoNames, "Index i is out of range for array Row\nBad identifier possibly i or Row\n",
         "f.csp:7: Index i is out of range for array Row; Bad identifier possibly i or Row"},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(r.err.Message(), r.message) << "code " << r.err.GetCode();
        EXPECT_EQ(r.err.PositionedMessage("f.csp"), r.positioned) << "code " << r.err.GetCode();
    }
    // A file that cannot be opened: its reason follows the text.
    EXPECT_EQ(detailed(ParserErr(ParseCode::kCannotOpen), "No such file or directory").Message(),
              "Can't open CSP File: No such file or directory\n");
}

TEST(ParserErr, FirstRecordedErrorIsKeptAndResetKeepsTexts) {
    int line = 4;
    ParseLineScope scope(&line);
    ParserErr e;
    e.Set(ParseCode::kExpectedInteger);
    line = 5;
    e.Set(ParseCode::kExpectedSet, "late");
    EXPECT_EQ(e.GetCode(), 7);
    EXPECT_EQ(e.GetLine(), 4);
    EXPECT_TRUE(e.GetText1().empty());
    e.Set(ParseCode::kExpectedInteger, -1, "a", nullptr);
    // Reset clears the code and puts the operator back to -1.
    e.Reset();
    EXPECT_TRUE(e.IsOk());
    EXPECT_EQ(e.GetOperator(), -1);
    // SetLineIfUnset takes a line only while none is held, so 12 stays and 13 is ignored.
    e.SetLineIfUnset(12);
    e.SetLineIfUnset(13);
    EXPECT_EQ(e.GetLine(), 12);
}

TEST(Bug, LineComesFromTheParseOrElseFromTheSource) {
    // With no ParseLineScope alive, a Bug takes the line that is given with its source file.
    EXPECT_EQ(Bug("RawVar.cpp", 40).GetLine(), 40);
    int line = 3;
    ParseLineScope scope(&line);
    Bug bug("RawVar.cpp", 40);
    EXPECT_EQ(bug.GetLine(), 3);
    EXPECT_EQ(bug.Message(), "Bug in file RawVar.cpp (at line 3)\nBad identifier possibly RawVar.cpp\n");
}

TEST(TokenCodes, NamesOfOperatorTokens) {
    // Codes with a name come back as that name. Codes without one, here 285 and 262, come back as
    // their decimal digits.
    const std::vector<std::pair<int, std::string>> rows = {
        {280, "Implies"},
        {281, "Iff"},
        {282, "And"},
        {283, "Or"},
        {284, "Xor"},
        {286, "="},
        {287, "<>"},
        {288, "<"},
        {289, ">"},
        {290, "<="},
        {291, ">="},
        {292, "-"},
        {293, "+"},
        {294, "*"},
        {295, "/"},
        {296, "%"},
        {297, "Abs"},
        {298, "Power"},
        {299, "ScalProd"},
        {300, "Sum"},
        {301, "AllDifferent"},
        {302, "Sequence"},
        {303, "Count"},
        {307, "Minimum"},
        {308, "Maximum"},
        {309, "Element"},
        {310, "Member"},
        {311, "NotMember"},
        {312, "Subset"},
        {313, "StrictSubset"},
        {314, "Union"},
        {315, "Intersection"},
        {316, "AllDisjoint"},
        {317, "#"},
        {285, "285"},
        {262, "262"},
    };
    for (const auto& [token, name] : rows)
        EXPECT_EQ(TokenName(token), name);
}

TEST(ParserErr, IsAnErrorOfTheOneRootWhoseTextFollowsItsFields) {
    int line = 3;
    ParseLineScope scope(&line);
    ParserErr e;
    EXPECT_EQ(e.Text(), "Parsed CSP file successfully\n");
    e.Set(ParseCode::kVariableNotFound, "x");
    EXPECT_EQ(e.GetCode(), 53);
    // what() returns the same text that Message gives.
    EXPECT_STREQ(e.what(), "Variable x not found (line 3)\n");
    e.SetOperator(Token::ALL_DIFFERENT);
    EXPECT_EQ(e.Text(), e.Message());
    e.Reset();
    EXPECT_EQ(e.GetCode(), 0);
    EXPECT_EQ(e.Text(), e.Message());
    // A Bug caught through the Platform::Error base keeps its code and text. Its line is 3 from
    // the scope, not 98.
    try {
        throw Bug("RawExpr.cpp", 98);
    } catch (const Platform::Error& caught) {
        EXPECT_EQ(caught.GetCode(), 66);
        EXPECT_EQ(caught.Text(),
                  "Bug in file RawExpr.cpp (at line 3)\nBad identifier possibly RawExpr.cpp\n");
    }
}

/*
 * Tests of the problem language's front end, driven from outside through a text parser, a file
 * parser and a reusable RawParser, each of which fills a RawCSP with domains, variables,
 * constraints and an objective, and side information about each constraint statement. The tests
 * check that declarations expand into numbered variables and that names keep their declared
 * spelling while being read ignoring case. They also cover errors carrying message, code, line and
 * column; stop requests ending a parse by throwing Platform::Cancelled; and expansion bounds
 * refusing oversized loops and arrays. Smaller groups check GenType compatibility, scanner tokens
 * and the case-lowering helpers directly.
 */
#include "ParseHelpers.hpp"

#include "language/Declarations.hpp"
#include "language/ParseContext.hpp"
#include "language/raw/RawInt.hpp"
#include "language/raw/RawRange.hpp"
#include "language/raw/RawStr.hpp"
#include "language/TokenCodes.hpp"
#include "language/tree/GenArgList.hpp"
#include "language/tree/GenBody.hpp"
#include "language/tree/GenIf.hpp"
#include "language/tree/GenType.hpp"
#include "language/tree/GenVal.hpp"
#include "platform/Cancelled.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <future>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace TavLanguage;

namespace {

// One problem that uses every declaration form, with keywords and names in mixed case. With N = 3
// it declares 14 variables: a, the 2 x 3 elements of Grid, c, two of s, b, two of flags, and e.
const char* const kDeclarations = R"(PROBLEM:Decl {
  DATA { N := 3; L := [4, 5, 6]; Q := {3, 1, 2}; }
  DOMAINS {
    INTDOM Range = [1, N + 2];
    INTDOM Listed = {2, 4, 8};
    ENUMDOM Colour = {"Red", "green"};
    SETDOM Pool = {1, 2, 3};
  }
  VARIABLES {
    INTVAR a, Grid[2][N] :: Range;
    ENUMVAR c :: Colour;
    SETVAR s[2] :: Pool;
    BOOLVAR b, flags[2];
    INTVAR e :: Listed;
  }
  CONSTRAINTS { }
})";

// Puts a carriage return before each line feed, so "a\nb" becomes "a\r\nb". This lets a test show
// that CR LF text parses as LF text does.
std::string WithCrLf(const std::string& text) {
    std::string out;
    for (char ch : text) {
        if (ch == '\n') out += '\r';
        out += ch;
    }
    return out;
}

} // namespace

TEST(FrontEnd, EveryDeclarationFormReachesTheRawProblemInAnyCaseAndLineEnd) {
    // The same checks run once on LF text and once on CR LF text, so both line ends must give the
    // same problem.
    for (const std::string& text : {std::string(kDeclarations), WithCrLf(kDeclarations)}) {
        ParseResult r = ParseText(text);
        ASSERT_TRUE(r.Ok()) << r.Message();
        const auto& domains = r.problem->GetDomains();
        ASSERT_EQ(domains.size(), 4u);
        EXPECT_EQ(domains[0]->GetType(), RawType::IntDom);
        // Names are read ignoring case and kept as their declarations spell them.
        EXPECT_EQ(domains[0]->GetName(), "Range");
        ASSERT_EQ(domains[0]->GetValues()->GetType(), RawType::Range);
        // The range's upper bound is evaluated from the data block: N + 2 with N = 3 gives 5.
        EXPECT_EQ(RPtr<RawRange>(domains[0]->GetValues())->GetHigh(), 5);
        EXPECT_EQ(domains[1]->GetValues()->ToString(), "[2, 4, 8]");
        EXPECT_EQ(domains[2]->GetType(), RawType::StrDom);
        // String values in a domain are lowered, "Red" becoming "red", while names keep their
        // declared spelling.
        EXPECT_EQ(domains[2]->GetValues()->ToString(), "[\"red\", \"green\"]");
        EXPECT_EQ(domains[3]->GetType(), RawType::SetDom);

        std::vector<std::string> names;
        std::vector<RawType> kinds;
        for (const auto& v : r.problem->GetVariables()) {
            names.push_back(v->GetName());
            kinds.push_back(v->GetType());
        }
        // Arrays expand in row-major order: Grid[0][0..2] come before Grid[1][0..2], and the
        // variables follow the order of their declarations.
        const std::vector<std::string> expected = {
            "a", "Grid[0][0]", "Grid[0][1]", "Grid[0][2]", "Grid[1][0]", "Grid[1][1]", "Grid[1][2]",
            "c", "s[0]",       "s[1]",       "b",          "flags[0]",   "flags[1]",   "e"};
        EXPECT_EQ(names, expected);
        EXPECT_EQ(kinds[0], RawType::IntVar);
        EXPECT_EQ(kinds[7], RawType::StrVar);
        EXPECT_EQ(kinds[8], RawType::SetVar);
        EXPECT_EQ(kinds[10], RawType::BoolVar);
        // Each variable's id equals its position in the list, from 0 to 13.
        for (std::size_t i = 0; i < r.problem->GetVariables().size(); ++i) {
            EXPECT_EQ(r.problem->GetVariables()[i]->GetId(), static_cast<int>(i));
        }
        EXPECT_EQ(r.problem->GetVariables()[4]->GetDomainName(), "Range");
        EXPECT_EQ(r.problem->GetVariables()[13]->GetDomainName(), "Listed");
        // A boolean variable has no domain, so its domain name is empty.
        EXPECT_EQ(r.problem->GetVariables()[10]->GetDomainName(), "");
    }
}

TEST(FrontEnd, SmallestProblemAndOptionalBlocks) {
    // The data and domains blocks may be left out, and spaces may stand around the colon after the
    // problem keyword.
    EXPECT_TRUE(ParseText("problem:p { variables { } constraints { } }").Ok());
    EXPECT_TRUE(ParseText("problem : p { variables { } constraints { } }").Ok());
    // Without a domains block, the domain d is unknown, which the parser reports as code 47.
    EXPECT_TRUE(ParseText("problem:p { variables { intvar x :: d; } constraints { } }").err.GetCode() == 47);
}

TEST(FrontEnd, ErrorsCarryTheirTextAndLine) {
    struct Row {
        std::string text;
        std::string message;
    };
    // Line numbers count from 1. Each message ends in a line feed, and some faults add a second
    // line, such as the duplicate name. The division by zero in the data block reports no line.
    const std::vector<Row> rows = {
        {"problem:p {\nvariables { }\n$ constraints { } }", "Syntax error (line 3): unexpected '$'\n"},
        {"problem:p {\n\nconstraints { } }", // missing variables block
         "Syntax error (line 3): unexpected 'constraints', expected 'Variables'\n"},
        {"problem:p {\nvariables {\nintvar x :: nowhere;\n}\nconstraints { } }",
         "Integer Domain type nowhere unknown (line 3)\n"},
        {"problem:p {\nvariables {\nsetvar x :: d;\n}\nconstraints { } }",
         "Set Domain type d unknown (line 3)\n"},
        {"problem:p {\nvariables {\nenumvar x :: d;\n}\nconstraints { } }",
         "String Domain type d unknown (line 3)\n"},
        {"problem:p {\ndomains { intdom d = [1, 2]; }\nvariables {\nintvar x, x :: d;\n}\nconstraints { } }",
         "Identifier x already used\nBad identifier possibly x\n"},
        {"problem:p {\ndomains {\nintdom d = [1, \"a\"]; }\nvariables { }\nconstraints { } }",
         "Expected integer value (line 3)\n"},
        {"problem:p {\nvariables { }\nconstraints {\nx = 2147483648; } }",
         "Number 2147483648 out of range: integers are -2147483648 to 2147483647 (line 4)\n"},
        {"problem:p {\nvariables { } constraints { }\noptimisation { minimise(1); maximise(2); } }",
         "Syntax error (line 3): unexpected 'maximise', expected '}'\n"},
        {"problem:p {\n/* a\ncomment */ variables { } // note\n\n constraints { } } Extra",
         "Syntax error (line 5): unexpected 'Extra', expected the end of the text\n"},
        {"problem:p {\ndata { n := 1 / 0; }\nvariables { } constraints { } }",
         "In / : Cannot divide by zero\n"},
        {"problem:p {\ndata { n := m; }\nvariables { } constraints { } }",
         "Variable or Index m not found (line 2)\n"},
    };
    // The whole text is streamed with a mismatch, so a failing row can be identified.
    for (const auto& row : rows) {
        ParseResult r = ParseText(row.text);
        EXPECT_EQ(r.Message(), row.message) << row.text;
    }
}

TEST(FrontEnd, FilesThatCannotBeReadAndFilesWithCarriageReturns) {
    RawCSP problem;
    ParserInfo info;
    const ParserErr missing = ParseCSPFile("/nonexistent/none.csp", &info, &problem);
    EXPECT_EQ(missing.GetCode(), 1);
    EXPECT_EQ(missing.Message(), "Can't open CSP File: No such file or directory\n");
    EXPECT_EQ(missing.GetLine(), 0);
    EXPECT_TRUE(problem.GetVariables().empty());
    // Null info and problem pointers are accepted. Opening a directory fails with its own system
    // reason.
    EXPECT_EQ(ParseCSPFile("/tmp", nullptr, nullptr).Message(), "Can't open CSP File: Is a directory\n");

    const std::string path = ::testing::TempDir() + "crlf.csp";
    {
        // Binary mode keeps each carriage return in the file, so the parser sees the CR LF bytes.
        std::ofstream out(path, std::ios::binary);
        out << WithCrLf(kDeclarations);
    }
    EXPECT_TRUE(ParseCSPFile(path, nullptr, nullptr).IsOk());
    // The first call, with no problem to fill, only checks the text. The second fills the problem,
    // which must then hold the 14 variables of kDeclarations.
    EXPECT_TRUE(ParseCSPFile(path, nullptr, &problem).IsOk());
    EXPECT_EQ(problem.GetVariables().size(), 14u);
    std::remove(path.c_str());
}

TEST(FrontEnd, CaseInsensitiveCopyLowersAsciiOnlyAndKeepsEveryOtherByte) {
    // The explicit length of 8 keeps every byte, including the two non-ASCII ones. Only A to Z are
    // lowered, and the bytes 0xC4 and 0xFF, underscore and digit pass through unchanged.
    const std::string in = std::string("AbC\xC4\xFFZ_9", 8);
    EXPECT_EQ(CreateCaseInsensitiveCopy(in), std::string("abc\xC4\xFFz_9", 8));
}

TEST(FrontEnd, AByte255IsReadAsTheOtherBytesAreAndChangesNoNumber) {
    // Dropped, it would read "1\xFF0" as 10 without a word.
    const std::string doms = "domains { intdom d = [0, 20]; }\n";
    const ParseResult number = ParseText(Problem("intvar x :: d;\n",
                                                 "x = 1\xFF"
                                                 "0;\n",
                                                 doms));
    EXPECT_EQ(number.err.GetCode(), 2);
    EXPECT_EQ(number.err.GetLine(), 7);
    EXPECT_EQ(number.err.GetColumn(), 6);
    // The message shows the byte as the escape \xFF, not as the raw byte.
    EXPECT_NE(number.Message().find("unexpected '\\xFF'"), std::string::npos) << number.Message();
    // In a comment or a string it is text like any other.
    EXPECT_TRUE(ParseText(Problem("intvar x :: d; // \xFF\n", "x = 10; /* \xFF */\n", doms)).Ok());
}

TEST(FrontEnd, CaseMarksLowerEveryByteAsTheCopyDoesAndRestoreTheSpelling) {
    // Every byte value at every position of an eight-byte word, and a tail past the last word.
    std::string text;
    // Every byte value from 1 to 255, three times over, making 765 bytes before the tail. The loop
    // starts at 1, so no zero byte enters the text.
    for (int round = 0; round < 3; ++round)
        for (int c = 1; c < 256; ++c)
            text.push_back(static_cast<char>(c));
    text += "TaIL";
    std::string lowered = text;
    // Lower changes the string in place and returns marks that record which bytes it changed.
    const CaseMarks marks = CaseMarks::Lower(lowered);
    EXPECT_EQ(lowered, CreateCaseInsensitiveCopy(text));
    // Restore takes the lowered text and its starting position in the original. Position 0 gives
    // back the whole original.
    EXPECT_EQ(marks.Restore(lowered, 0), text);
    // Restoring only the last four bytes needs their offset, 765, so that the marks line up with
    // them.
    EXPECT_EQ(marks.Restore(lowered.substr(text.size() - 4), text.size() - 4), "TaIL");
    std::string lower = "all lower case";
    // A text with nothing to lower gives empty marks.
    EXPECT_TRUE(CaseMarks::Lower(lower).Empty());
}

TEST(FrontEnd, TwoParsesOnTwoThreadsAtOnceAreBothRight) {
    // Builds an n-queens problem: n variables r[0..n-1], each pair differing in row and in both
    // diagonals. The constraint text therefore grows with n.
    auto queens = [](int n) {
        return "problem:q { data { n := " + std::to_string(n) +
               "; } domains { intdom c = [0, n - 1]; } variables { intvar r[n] :: c; } constraints {\n"
               "forall (i in [0 .. n - 1], j in [0 .. n - 1], i < j) { r[i] <> r[j]; r[i] - r[j] <> i - j; "
               "r[i] - r[j] <> j - i; } } }";
    };
    const std::string a = queens(9), b = queens(14);
    // The expected constraint texts are made on this thread before either worker starts, so the
    // workers only read them.
    const std::string expectA = ParseText(a).Constraints(), expectB = ParseText(b).Constraints();
    std::string gotA, gotB;
    std::size_t varsA = 0, varsB = 0;
    // Each thread writes only its own result variables, so the two workers share nothing they
    // write. The twenty rounds make overlapping parses likely.
    std::thread t1([&] {
        for (int k = 0; k < 20; ++k) {
            ParseResult r = ParseText(a);
            if (!r.Ok() || r.Constraints() != expectA) gotA = "mismatch";
            varsA = r.problem->GetVariables().back()->GetId();
        }
    });
    std::thread t2([&] {
        for (int k = 0; k < 20; ++k) {
            ParseResult r = ParseText(b);
            if (!r.Ok() || r.Constraints() != expectB) gotB = "mismatch";
            varsB = r.problem->GetVariables().back()->GetId();
        }
    });
    t1.join();
    t2.join();
    EXPECT_EQ(gotA, "");
    EXPECT_EQ(gotB, "");
    // The last variable of an n-queens problem is r[n-1], whose id is n - 1: 8 for nine queens and
    // 13 for fourteen.
    EXPECT_EQ(varsA, 8u);
    EXPECT_EQ(varsB, 13u);
}

TEST(FrontEnd, ProblemsWithAHundredThousandStatementsParse) {
    std::ostringstream vars, cons;
    const int n = 100000;
    // 100,000 scalar declarations, one per line, followed by 99,999 constraints linking each
    // variable to the next.
    for (int i = 0; i < n; ++i)
        vars << "intvar v" << i << " :: d;\n";
    for (int i = 0; i + 1 < n; ++i)
        cons << "v" << i << " <> v" << i + 1 << ";\n";
    ParseResult r = ParseText(Problem(vars.str(), cons.str(), "domains { intdom d = [0, 1]; }\n"));
    ASSERT_TRUE(r.Ok()) << r.Message();
    EXPECT_EQ(r.problem->GetVariables().size(), static_cast<std::size_t>(n));
    EXPECT_EQ(r.problem->GetConstraints().size(), static_cast<std::size_t>(n - 1));
}

TEST(FrontEnd, SideInformationListsTheIdentifiersOfEachConstraint) {
    ParseResult r =
        ParseText(Problem("intvar x[3] :: d; intvar y :: d;\n",
                          "k := 2;\nx[0] = y;\nforall (i in [1..k]) { x[i] > y; }\nalldifferent(x);\n",
                          "domains { intdom d = [0, 5]; }\n"));
    ASSERT_TRUE(r.Ok()) << r.Message();
    // The assignment k := 2 is not a constraint statement, so the three entries are x[0] = y, the
    // forall and alldifferent.
    ASSERT_EQ(r.info.GetNames().size(), 3u);
    EXPECT_EQ(r.info.GetNames()[0], "=");
    EXPECT_EQ(r.info.GetNames()[2], "AllDifferent");
    EXPECT_EQ(r.info.GetLists()[0], (std::vector<std::string>{"x[0]", "y"}));
    // The forall's list holds its identifiers as written, k, i, x[i] and y, not the expanded x[1]
    // and x[2].
    EXPECT_EQ(r.info.GetLists()[1], (std::vector<std::string>{"k", "i", "x[i]", "y"}));
    EXPECT_EQ(r.info.GetLists()[2], (std::vector<std::string>{"x"}));
    std::ostringstream out;
    out << r.info;
    // The first entry prints as the 12 characters "=: {x[0],y}\n", and the 2 characters after it
    // begin the next entry.
    EXPECT_EQ(out.str().substr(0, 14), "=: {x[0],y}\n33");
}

TEST(FrontEnd, LiteralIndicesPickTheirElementsInAnyNumberOfDimensions) {
    const std::string vars = "intvar x[3] :: d; intvar z[2][2][2][2] :: d;\n";
    const std::string doms = "domains { intdom d = [0, 5]; }\n";
    // Problem takes the objective block as a fourth argument, after the variables, the constraints
    // and the text placed before them.
    ParseResult r = ParseText(
        Problem(vars, "x[2] = z[1][0][1][1];\nforall (i in [0..1]) { x[i] < x[1] + z[i][0][1][0]; }\n", doms,
                "optimisation { minimise(x[0] + z[1][1][1][1]); }\n"));
    ASSERT_TRUE(r.Ok()) << r.Message();
    // The forall is expanded for i = 0 and i = 1, with i replaced in every index. Sums print in
    // parentheses.
    EXPECT_EQ(r.Constraints(),
              "x[2] = z[1][0][1][1]\nx[0] < (x[1] + z[0][0][1][0])\nx[1] < (x[1] + z[1][0][1][0])\n");
    // The target's identifiers are in no list: it is not a constraint statement.
    ASSERT_EQ(r.info.GetNames().size(), 2u);
    EXPECT_EQ(r.info.GetLists()[0], (std::vector<std::string>{"x[2]", "z[1][0][1][1]"}));
    // The list keeps each use as written, so i appears twice and x[i] is not expanded.
    EXPECT_EQ(r.info.GetLists()[1], (std::vector<std::string>{"i", "x[i]", "x[1]", "i", "z[i][0][1][0]"}));
    EXPECT_EQ(r.problem->GetObjective()->ToString(), "Minimise(x[0] + z[1][1][1][1])");

    // An index out of range gives the same message whether it is written as a literal or reached
    // through a forall index.
    EXPECT_EQ(ParseText(Problem(vars, "\nx[3] = 1;\n", doms)).Message(),
              ParseText(Problem(vars, "\nforall (i in [3..3]) { x[i] = 1; }\n", doms)).Message());
    // An index of 2 in a dimension of 2 elements, two indices on the one-dimensional x, and an
    // undeclared array y each get their own code.
    EXPECT_EQ(ParseText(Problem(vars, "z[1][0][2][0] = 1;\n", doms)).err.GetCode(), 63);
    EXPECT_EQ(ParseText(Problem(vars, "x[1][0] = 1;\n", doms)).err.GetCode(), 60);
    EXPECT_EQ(ParseText(Problem(vars, "y[1] = 1;\n", doms)).err.GetCode(), 54);
}

TEST(FrontEnd, AFileParsesAsItsTextDoes) {
    // Upper case, a byte 255 in a comment and a last line without an end: read whole and lowered
    // as a text.
    const std::string text = "PROBLEM:p {\nVariables { IntVar X[2] :: D; }\nDomains { }\n}";
    const std::string good = std::string("Problem:p {\nDomains { IntDom D = [0, 3]; }\n") +
                             "Variables { IntVar X[2] :: D; }\nConstraints { X[0] /*\xFF*/< X[1]; }\n}";
    const std::string path = ::testing::TempDir() + "whole.csp";
    // Each text is written to the same path and parsed both as a file and as text. The messages,
    // constraint counts and printed side information must match.
    for (const std::string& t : {text, good}) {
        {
            std::ofstream out(path, std::ios::binary);
            out << t;
        }
        RawCSP fromFile;
        ParserInfo fileInfo;
        const ParserErr fileErr = ParseCSPFile(path, &fileInfo, &fromFile);
        ParseResult fromText = ParseText(t);
        EXPECT_EQ(fileErr.Message(), fromText.Message()) << t;
        EXPECT_EQ(fromFile.GetConstraints().size(), fromText.problem->GetConstraints().size());
        std::ostringstream a, b;
        a << fileInfo;
        b << fromText.info;
        EXPECT_EQ(a.str(), b.str());
    }
    // Keywords and names are read ignoring case, and the constraint prints the variables as
    // declared, X[0] and X[1].
    EXPECT_EQ(ParseText(good).Constraints(), "X[0] < X[1]\n");
    std::remove(path.c_str());
}

TEST(GenType, CompatibilityEqualityAndRefinement) {
    const GenType intVal(GenKind::IntVal), intVar(GenKind::IntVar), strVal(GenKind::StrVal);
    const GenType arrNone(GenKind::Array), arrInt(GenKind::Array, {intVal}), arrVar(GenKind::Array, {intVar});
    const GenType setInt(GenKind::Set, {intVal}), setStr(GenKind::Set, {strVal});
    // An array with no subtype equals, and is compatible with, an array of integer values.
    EXPECT_TRUE(arrNone == arrInt);
    EXPECT_TRUE(arrNone.IsCompatible(arrInt));
    EXPECT_FALSE(setInt == setStr);
    EXPECT_FALSE(setInt.IsCompatible(setStr));
    // An array of integer values is compatible with a single integer value.
    EXPECT_TRUE(arrInt.IsCompatible(intVal));
    const GenType tupA(GenKind::Tuple, {intVal, intVar}), tupB(GenKind::Tuple, {intVal, intVal}),
        tupC(GenKind::Tuple, {intVal, intVal, intVal});
    // Tuples are compatible only when their lengths and element kinds match: {IntVal, IntVar} is
    // refused against {IntVal, IntVal}, and length 2 against length 3.
    EXPECT_FALSE(tupA.IsCompatible(tupB));
    EXPECT_FALSE(tupB.IsCompatible(tupC));
    EXPECT_TRUE(tupB.IsCompatible(tupB));
    // A boolean value, and a constraint, are compatible with an integer variable. A float value is
    // not compatible with an integer value.
    EXPECT_TRUE(GenType(GenKind::BoolVal).IsCompatible(intVar));
    EXPECT_TRUE(GenType(GenKind::Constraint).IsCompatible(intVar));
    EXPECT_FALSE(GenType(GenKind::FltVal).IsCompatible(intVal));
    // A range is not compatible even with another range.
    EXPECT_FALSE(GenType(GenKind::Range).IsCompatible(GenType(GenKind::Range)));

    RPtr<RawArr> mixed(new RawArr);
    mixed->AddElement(RPtr<RawExpr>(new RawInt(1)));
    mixed->AddElement(RPtr<RawExpr>(new RawStr("a")));
    // A type built from an array holding an integer and then a string takes StrVal as its subtype.
    const GenType typed{RPtr<RawExpr>(mixed)};
    EXPECT_EQ(typed.GetKind(), GenKind::Array);
    EXPECT_EQ(typed.GetSubType().GetKind(), GenKind::StrVal);

    GenType refined = arrInt;
    // Refining with an array of variables turns the IntVal subtype into IntVar.
    refined.AddArraySubTypes(arrVar);
    EXPECT_EQ(refined.GetSubType().GetKind(), GenKind::IntVar);
    GenType filled = arrNone;
    // An array with no subtype takes the subtype of the array it is refined with, here SetVal.
    filled.AddArraySubTypes(GenType(GenKind::Array, {GenType(GenKind::SetVal)}));
    EXPECT_EQ(filled.GetSubType().GetKind(), GenKind::SetVal);

    EXPECT_TRUE(arrVar.IsArrayOfVariables());
    EXPECT_TRUE(arrInt.IsArrayOfValues());
    // A boolean variable counts as an integer variable for this test.
    EXPECT_TRUE(GenType(GenKind::BoolVar).IsIntVariable());
    EXPECT_TRUE(GenType(GenKind::StrVar).IsIntOrStrVariable());
    EXPECT_TRUE(GenType(GenKind::SetVar).IsSetVariable());
}

TEST(Scanner, TokensOfTheEdgeCases) {
    using Tokens = std::vector<std::pair<std::string, std::string>>;
    // Keywords lose their text, while identifiers and strings keep theirs lowered, so "Test" scans
    // as "test".
    EXPECT_EQ(ScanText("Problem:Test"), (Tokens{{"START_PROBLEM", ""}, {"IDENT", "test"}}));
    EXPECT_EQ(ScanText("a:=b"), (Tokens{{"IDENT", "a"}, {"IS", ""}, {"IDENT", "b"}}));
    EXPECT_EQ(ScanText("1..5"), (Tokens{{"INT_VAL", "1"}, {"TO", ""}, {"INT_VAL", "5"}}));
    // TRUE and false scan as the integer values 1 and 0.
    EXPECT_EQ(ScanText("TRUE false"), (Tokens{{"INT_VAL", "1"}, {"INT_VAL", "0"}}));
    // A keyword is matched only as a whole word: "intvars" is an identifier.
    EXPECT_EQ(ScanText("intvar intvars"), (Tokens{{"INTVAR_DECL", ""}, {"IDENT", "intvars"}}));
    EXPECT_EQ(ScanText("x::d ++ <> <= # \"Ab\""), (Tokens{{"IDENT", "x"},
                                                          {"AS", ""},
                                                          {"IDENT", "d"},
                                                          {"CONCAT_OP", ""},
                                                          {"NEQ", ""},
                                                          {"LTEQ", ""},
                                                          {"CARDINALITY", ""},
                                                          {"STR_VAL", "ab"}}));
    // Leading zeros are dropped, and the largest 32-bit integer scans as an ordinary value.
    EXPECT_EQ(ScanText("00000000000042 2147483647"), (Tokens{{"INT_VAL", "42"}, {"INT_VAL", "2147483647"}}));
    // A number of 23 digits cannot be held and throws rather than producing a token.
    EXPECT_THROW(ScanText("99999999999999999999999"), ParserErr);
    // The least integer's digits, which only a minus sign makes an integer.
    EXPECT_EQ(ScanText("2147483648"), (Tokens{{"INT_MIN_DIGITS", "2147483648"}}));
    // An exponent too large for a double throws.
    EXPECT_THROW(ScanText("1.0e999"), ParserErr);
    // 2.5e1 prints with six decimals as 25.000000. The line comment and the two-line block comment
    // between the values give no tokens.
    EXPECT_EQ(ScanText("2.5e1 // comment\n/* a\nb */ 7"),
              (Tokens{{"REAL_VAL", "25.000000"}, {"INT_VAL", "7"}}));
    try {
        ScanText("a\n\n$");
        FAIL();
    } catch (const ParserErr& err) {
        EXPECT_EQ(err.Message(), "Syntax error (line 3): unexpected '$'\n");
    }
}

TEST(FrontEnd, MutatedProblemsAlwaysComeBackAsAResultNeverACrash) {
    // A valid problem using data, domains, constraint and function definitions, forall with
    // conditions, if chains, soft constraints, set operators, list comprehensions and an
    // objective. It is the seed text for the mutations.
    const std::string base = R"(problem:m { data { n := 4; l := [1, 2, 3]; }
      domains { intdom d = [0, n - 1]; setdom s = {1, 2}; }
      variables { intvar x[n] :: d; setvar t :: s; boolvar b; }
      constraints {
        constraint c(v, k) { forall (i in [0 .. k]) { v[i] <> i; } }
        function f(v) { return v + 1; }
        forall (i in [0 .. n - 1], j = [i + 1 .. n - 1], i < j) { x[i] <> x[j]; x[i] - x[j] <> i - j; }
        if (n > 2) { c(x, 2); } else if (n = 1) { b; } else { not b; }
        soft(f(x[0]) = 2 or b, 3); #t = 1 implies member(x[0], t);
        count(x ++ [x[0]], l) <= sum([x[i] | i in [0..1]]);
      }
      optimisation { maximise(scalprod(x, [1, 2, 3, 4])); } })";
    ASSERT_TRUE(ParseText(base).Ok()) << ParseText(base).Message();
    // The characters that insertions and replacements draw from: the language's punctuation, a few
    // identifier letters, digits, space and line feed.
    const std::string alphabet = "(){}[],;:=<>+-*/%#|.\"xnibvtl0123456789 \n";
    // A fixed seed makes the 1500 rounds the same on every run, so a failing round can be
    // reproduced from its number.
    std::uint32_t seed = 12345;
    auto next = [&seed] {
        // A linear congruential step on 32-bit unsigned arithmetic, which wraps without undefined
        // behaviour. Shifting by 8 and masking keeps 24 of the higher bits.
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) & 0xFFFFFF;
    };
    int failures = 0;
    for (int round = 0; round < 1500; ++round) {
        std::string text = base;
        // One to four edits per round. With at most 3 bytes erased per edit, the base text never
        // becomes empty, so the modulo by its size below stays defined.
        const int edits = 1 + static_cast<int>(next() % 4);
        for (int e = 0; e < edits; ++e) {
            const std::size_t at = next() % text.size();
            switch (next() % 3) {
            case 0:
                // std::string::erase shortens the count at the end of the text, so erasing near
                // the end cannot go past it.
                text.erase(at, 1 + next() % 3);
                break;
            case 1:
                text.insert(at, 1, alphabet[next() % alphabet.size()]);
                break;
            default:
                text[at] = alphabet[next() % alphabet.size()];
                break;
            }
        }
        ParseResult r = ParseText(text);
        // Whatever the damage, the parse returns a result whose code lies between 0 and 66, rather
        // than crashing or throwing out of ParseText.
        EXPECT_GE(r.err.GetCode(), 0) << "seed round " << round;
        EXPECT_LE(r.err.GetCode(), 66) << "seed round " << round;
        failures += r.Ok() ? 0 : 1;
    }
    // At least one mutation must be refused, which shows that the edits do reach the parser.
    EXPECT_GT(failures, 0);
}

TEST(FrontEnd, AStopRequestEndsTheParseAtItsNextCheck) {
    const std::string text = Problem("intvar x :: d;\n", "forall (i in [0 .. 9]) { x <> i; }\n",
                                     "domains { intdom d = [0, 9]; }\n");
    // The parser keeps a pointer to this flag, so setting it later affects the next parse.
    std::atomic<bool> stop{false};
    RawParser parser;
    parser.SetStopRequest(&stop);
    RawCSP problem;
    EXPECT_TRUE(parser.ParseText(text, &problem)); // not set: the parse is as without one
    EXPECT_EQ(problem.GetConstraints().size(), 10u);
    stop = true;
    RawCSP stopped;
    // The same parser, now with the flag set, stops by throwing Platform::Cancelled instead of
    // returning false.
    EXPECT_THROW((void)parser.ParseText(text, &stopped), Platform::Cancelled);
}

TEST(FrontEnd, AStopRequestIsSeenWithinALongLineAndALongList) {
    // A list of a million elements is one line: the scanner looks at the request between its
    // tokens, not only at the line's end; then its elements are made into a list constant or a
    // domain, which look at it between elements too.
    std::atomic<bool> stop{true};
    RawCSP problem;
    ParserInfo info;
    ParseContext ctx(problem, info);
    ctx.SetStopRequest(&stop);
    const char line[] = "1, 2, 3";
    // Tokens are noted within one line that never ends. kTokensPerStopCheck notes must reach a
    // check without any line end.
    ctx.StartLine(line);
    EXPECT_THROW(
        {
            for (unsigned i = 0; i < ParseContext::kTokensPerStopCheck; ++i)
                ctx.NoteToken(line + 3, 1);
        },
        Platform::Cancelled);
    const auto numbers = [] {
        GenList list;
        for (int i = 0; i < 3; ++i)
            list.emplace_back(new GenVal(1, i));
        return list;
    };
    // A domain built from a list checks the request while adding elements. Here the list holds
    // three constants.
    EXPECT_THROW(Declarations::AddIntDomainList(ctx, 1, "d", numbers(), false), Platform::Cancelled);
    GenArgList constant(1, numbers(), false);
    EXPECT_THROW((void)constant.Gen(ctx), Platform::Cancelled);
    // A statement that names many variables, and a chain of many Else If branches, are worked
    // through after they are read: the request is heard there too.
    IdentDecls names(3);
    for (int i = 0; i < 3; ++i)
        names[static_cast<std::size_t>(i)].name = "b" + std::to_string(i);
    // The three boolean variables b0 to b2 are added under the request. The check below shows that
    // none was added before the throw.
    EXPECT_THROW(Declarations::AddVariables(ctx, Token::BOOLVAR_DECL, names, "", 1, 0), Platform::Cancelled);
    EXPECT_TRUE(problem.GetVariables().empty());
    std::vector<GenIf::Branch> branches;
    for (int i = 0; i < 3; ++i) {
        GenList condition;
        condition.emplace_back(new GenVal(1, i));
        // Three branches, each with a constant condition and an empty body, form the chain. Both
        // checking and generating must hear the request.
        branches.push_back(GenIf::Branch{std::move(condition), GenPtr(new GenBody(1, GenList()))});
    }
    GenIf chain(1, std::move(branches));
    EXPECT_THROW((void)chain.Check(ctx), Platform::Cancelled);
    EXPECT_THROW((void)chain.Gen(ctx), Platform::Cancelled);
}

TEST(FrontEnd, AStopRequestIsSeenWithinALongName) {
    // A name of megabytes is one token: it is read in pieces, looking at the request between
    // them, not only once it has been read whole (here there is no line end nor many tokens).
    std::atomic<bool> stop{true};
    RawParser parser;
    parser.SetStopRequest(&stop);
    RawCSP problem;
    // The text ends inside a 100,000-byte name, so only the check between pieces of that one token
    // can stop it.
    EXPECT_THROW(
        (void)parser.ParseText("problem:t { variables { intvar " + std::string(100'000, 'a'), &problem),
        Platform::Cancelled);
    // Without a request the long name is read whole.
    const std::string name(100'000, 'n');
    // The same length of name, with no request, is read whole and used both as a declaration and
    // in a constraint.
    const ParseResult r = ParseText("problem:t { domains { intdom d = [0, 1]; } variables { intvar " + name +
                                    " :: d; } constraints { " + name + " = 1; } }");
    ASSERT_TRUE(r.Ok()) << r.Message().substr(0, 200);
    EXPECT_EQ(r.problem->GetVariables().front()->GetName(), name);
}

TEST(FrontEnd, ExpansionsPastTheirBoundsAreRefusedAsTooLarge) {
    // The defaults, documented in ParseContext, keep a problem to some hundreds of megabytes.
    EXPECT_EQ(ParseContext::kMaxGenerated, 1'000'000);
    EXPECT_EQ(ParseContext::kMaxWalked, 20'000'000);
    struct Row {
        const char* name;
        std::string constraints;
        std::string message;
    };
    const std::string frame = "domains { intdom d = [0, 9]; }\n";
    const std::vector<Row> rows = {
        {"a forall generating too many bodies", "forall (i in [0 .. 100000000]) { x <> i; }\n",
         "Expansion too large: forall loops and list comprehensions exceed 1000 bodies or elements generated "
         "(line "
         "7)\n"},
        {"nested foralls walking too many combinations",
         "x = 1;\nforall (i in [0 .. 10000], j in [0 .. 10000], i > j + 20000) { x <> i; }\n",
         "Expansion too large: forall loops and list comprehensions exceed 5000 index combinations walked "
         "(line "
         "8)\n"},
        {"a set comprehension", "x = Sum([i | i in [0 .. 100000000]]);\n",
         "Expansion too large: forall loops and list comprehensions exceed 1000 bodies or elements generated "
         "(line "
         "7)\n"},
        // The 1830 sublists of 60 elements would be walked within the bound, but they hold 37820
        // elements: refused before any is made.
        {"the sublists of a long list",
         "forall (sublists l of [i | i in [0 .. 59]], 1 > 2) { x <> Sum(l); }\n",
         "Expansion too large: forall loops and list comprehensions exceed 5000 index combinations walked "
         "(line "
         "7)\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        RawParser parser;
        // The first bound is for index combinations walked and the second for bodies or elements
        // generated, as the messages below show: 5000 and 1000.
        parser.SetExpansionBounds(5000, 1000);
        RawCSP problem;
        // Each row fails with code 67, and the message quotes the bound that was passed and the
        // line of the statement.
        EXPECT_FALSE(parser.ParseText(Problem("intvar x :: d;\n", row.constraints, frame), &problem));
        EXPECT_EQ(parser.GetError().GetCode(), 67);
        EXPECT_EQ(parser.GetError().Message(), row.message);
    }
    // Just inside the bounds, the same loops expand (the variable x counts as one).
    RawParser parser;
    parser.SetExpansionBounds(5000, 1000);
    RawCSP problem;
    // 999 bodies plus the variable x make exactly 1000 generated, the bound itself, which is
    // accepted.
    EXPECT_TRUE(parser.ParseText(Problem("intvar x :: d;\n", "forall (i in [1 .. 999]) { x <> i; }\n", frame),
                                 &problem));
    EXPECT_EQ(problem.GetConstraints().size(), 999u);
}

TEST(FrontEnd, VariablesCountTowardsTheBoundAndADeclarationPastItIsRefusedAtOnce) {
    struct Row {
        const char* name;
        std::string variables;
        std::string constraints;
        std::string message; // empty: the problem is read
    };
    const std::string frame = "domains { intdom d = [0, 9]; }\n";
    const std::vector<Row> rows = {
        {"an array of the whole bound", "intvar x[1000] :: d;\n", "", ""},
        {"one element more", "intvar x[1001] :: d;\n", "", "Invalid range for x (line 4)\n"},
        {"two dimensions past it", "intvar x[10][101] :: d;\n", "", "Invalid range for x (line 4)\n"},
        {"scalars and arrays together", "intvar a, b[499] :: d;\nboolvar c[500];\nintvar s :: d;\n", "",
         "Invalid range for s (line 6)\n"},
        {"a dimension whose product wraps round", "intvar x[65536][65536][65536] :: d;\n", "",
         "Invalid range for x (line 4)\n"},
        {"a zero dimension makes nothing", "intvar x[0][2147483647] :: d;\nintvar y[1000] :: d;\n", "", ""},
        {"variables and forall bodies share the bound", "intvar x[500] :: d;\n",
         "forall (i in [0 .. 500]) { x[0] <> i; }\n",
         "Expansion too large: forall loops and list comprehensions exceed 1000 bodies or elements generated "
         "(line 7)\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        RawParser parser;
        parser.SetExpansionBounds(5000, 1000);
        RawCSP problem;
        const bool read = parser.ParseText(Problem(row.variables, row.constraints, frame), &problem);
        EXPECT_EQ(read, row.message.empty());
        if (!read) {
            EXPECT_EQ(parser.GetError().Message(), row.message);
        }
    }
    // At the default bound a huge array is refused before any of it is made (it once took
    // 1.5 GB), as is a damaged size.
    for (const char* size : {"1000001", "8388611", "16777216", "-1"}) {
        ParseResult r = ParseText(Problem("intvar x[" + std::string(size) + "] :: d;\n", "", frame));
        EXPECT_EQ(r.Message(), "Invalid range for x (line 4)\n") << size;
        EXPECT_EQ(r.problem->GetVariables().size(), 0u) << size;
    }
}

TEST(FrontEnd, ANameThatDiffersOnlyInCaseSaysHowAndWhereItWasDeclared) {
    struct Row {
        const char* name;
        std::string before;
        std::string variables;
        std::string constraints;
        // Line and column of the second name, and the message's first line.
        int line;
        int column;
        std::string first;
    };
    const std::vector<Row> rows = {
        {"a constant and a variable", "data {\n  G := 3;\n}\ndomains { intdom d = [0, 3]; }\n",
         "intvar x :: d;\n   intvar g :: d;\n", "", 8, 11,
         "Identifier g already used (declared as G at line 3; names ignore case)"},
        {"a domain and a variable", "domains { intdom Pos = [0, 3]; }\n", "intvar pos :: Pos;\n", "", 4, 8,
         "Identifier pos already used (declared as Pos at line 2; names ignore case)"},
        {"two variables", "domains { intdom d = [0, 3]; }\n", "intvar Ab :: d;\nintvar x, aB :: d;\n", "", 5,
         11, "Identifier aB already used (declared as Ab at line 4; names ignore case)"},
        {"a constant and a definition", "data { F := 1; }\ndomains { intdom d = [0, 3]; }\n",
         "intvar x :: d;\n", "function f(a) { return a; }\nx > F;\n", 8, 10,
         "Identifier f already used (declared as F at line 2; names ignore case)"},
        // Written the same way twice: the message as it always was.
        {"the same name twice", "domains { intdom d = [0, 3]; }\n", "intvar x, x :: d;\n", "", 4, 11,
         "Identifier x already used"},
        {"the same name twice in capitals", "domains { intdom d = [0, 3]; }\n", "intvar Ab, Ab :: d;\n", "",
         4, 12, "Identifier Ab already used"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The text before the variables takes the place of the one-line frame, shifting the
        // expected lines by its extra lines.
        const ParseResult r = ParseText(Problem(row.variables, row.constraints, row.before));
        ASSERT_FALSE(r.Ok());
        // Every row gives code 3. When the spelling differs, the message adds where the first name
        // was declared and how it was written.
        EXPECT_EQ(r.err.GetCode(), 3);
        EXPECT_EQ(r.err.GetLine(), row.line);
        EXPECT_EQ(r.err.GetColumn(), row.column);
        EXPECT_EQ(r.Message().substr(0, r.Message().find('\n')), row.first);
    }
}

TEST(FrontEnd, NamesKeepTheSpellingOfTheirDeclarationAndAreReadIgnoringCase) {
    // Declared in one case, used in others; a comment and a string on the declaring line spell
    // the name otherwise; an array's elements and a declaration over two lines.
    const std::string text = "Problem:p {\n"
                             "Data { L := [1, 2]; }\n"
                             "Domains { IntDom Pick = [0, 1]; SetDom Pool = {1, 2}; }\n"
                             "Variables {\n"
                             "  /* take */ IntVar Take[2],\n"
                             "     OTHER :: pick;\n"
                             "  SetVar S :: POOL;\n"
                             "}\n"
                             "Constraints { TAKE[0] + take[1] + other = L[0]; Member(2, s); }\n"
                             "}\n";
    const std::string path = ::testing::TempDir() + "names.csp";
    {
        std::ofstream out(path, std::ios::binary);
        out << text;
    }
    ParseResult fromText = ParseText(text);
    ParseResult fromFile;
    // The file is parsed into the problem held by a fresh ParseResult, so both readings can be
    // checked by the same loop.
    fromFile.err = ParseCSPFile(path, nullptr, fromFile.problem.get());
    std::remove(path.c_str());
    for (const ParseResult* r : {&fromText, &fromFile}) {
        ASSERT_TRUE(r->Ok()) << r->Message();
        const auto& domains = r->problem->GetDomains();
        ASSERT_EQ(domains.size(), 2u);
        EXPECT_EQ(domains[0]->GetName(), "Pick");
        EXPECT_EQ(domains[1]->GetName(), "Pool");
        std::vector<std::string> names;
        for (const auto& v : r->problem->GetVariables())
            names.push_back(v->GetName() + "::" + v->GetDomainName());
        EXPECT_EQ(names,
                  (std::vector<std::string>{"Take[0]::Pick", "Take[1]::Pick", "OTHER::Pick", "S::Pool"}));
        // rfind at 0 tests that the constraint text starts with this line. L[0] is replaced by its
        // value 1, and the variables print as declared.
        EXPECT_EQ(r->Constraints().rfind("((Take[0] + Take[1]) + OTHER) = 1\n", 0), 0u) << r->Constraints();
        // Looked up in any case.
        EXPECT_TRUE(r->problem->FindVariable("take[1]"));
        EXPECT_TRUE(r->problem->FindDomain("PICK"));
    }

    // Messages name a declared name as it was declared.
    ParseResult index =
        ParseText(Problem("intvar x :: d;\n", "x = M;\n",
                          "data { L := [1, 2]; M := L[5]; }\ndomains { intdom d = [0, 3]; }\n"));
    ASSERT_FALSE(index.Ok());
    EXPECT_NE(index.Message().find("for array L"), std::string::npos) << index.Message();
    // A negative dimension is an invalid range, and the message keeps the spelling Grid.
    ParseResult range = ParseText(Problem("intvar Grid[-1] :: d;\n", "", "domains { intdom d = [0, 3]; }\n"));
    ASSERT_FALSE(range.Ok());
    EXPECT_NE(range.Message().find("Invalid range for Grid"), std::string::npos) << range.Message();

    // A name no declaration has, as the user wrote it where it is at fault.
    const std::string doms = "data { L := [1, 2]; }\ndomains { intdom d = [0, 3]; }\n";
    const struct {
        std::string variables, constraints, expected;
    } unknown[] = {
        {"intvar x :: d;\n", "x = LateX;\n", "Variable or Index LateX not found"},
        {"intvar x :: d;\n", "x = Lst[0];\n", "Array Lst not found"},
        {"intvar x :: d;\n", "Orderd(x, 3);\n", "Identifier Orderd not found"},
        {"intvar x :: SlotZ;\n", "", "Integer Domain type SlotZ unknown"},
        {"setvar s :: PoolX;\n", "", "Set Domain type PoolX unknown"},
    };
    // Each undeclared name is reported as the user wrote it, not lowered. The five rows cover a
    // value, an array, a call and two domain kinds.
    for (const auto& row : unknown) {
        const ParseResult r = ParseText(Problem(row.variables, row.constraints, doms));
        ASSERT_FALSE(r.Ok()) << row.expected;
        EXPECT_NE(r.Message().find(row.expected), std::string::npos) << r.Message();
    }
}

TEST(FrontEnd, AFileThatIsAPipeIsReadOnceAlsoForItsMessage) {
    // The message's line once came from the file opened again: a pipe then gave nothing (the
    // token lower-cased), a named pipe waited for a writer for ever.
    const std::string text = "Problem:p {\nDomains { IntDom D = [0, 1]; }\nVariables { IntVar X :: D; }\n"
                             "Constraints { X = 1 Forall; }\n}\n";
    const std::string expected = "Syntax error (line 4): unexpected 'Forall'";
    int ends[2];
    // The whole text is written before parsing and the write end is closed, so reading through
    // /proc/self/fd meets the end of the data. The text is small enough not to block the write.
    ASSERT_EQ(pipe(ends), 0);
    ASSERT_EQ(write(ends[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
    close(ends[1]);
    const ParserErr fromPipe = ParseCSPFile("/proc/self/fd/" + std::to_string(ends[0]), nullptr, nullptr);
    close(ends[0]);
    EXPECT_EQ(fromPipe.Message().substr(0, expected.size()), expected) << fromPipe.Message();

    const std::string fifo = ::testing::TempDir() + "named-" + std::to_string(getpid()) + ".csp";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // Opening a named pipe blocks until both ends are open, so a writer thread opens the write end
    // while the parse opens the read end.
    std::thread writer([&] {
        const int out = open(fifo.c_str(), O_WRONLY);
        if (out < 0) return;
        (void)!write(out, text.data(), text.size());
        close(out);
    });
    // The parse runs on its own thread, so a hang on the pipe can be detected by a timeout here.
    auto parse = std::async(std::launch::async, [&] { return ParseCSPFile(fifo, nullptr, nullptr); });
    // Five minutes only guard against a hang.
    const bool ended = parse.wait_for(std::chrono::minutes(5)) == std::future_status::ready;
    EXPECT_TRUE(ended) << "the parse waits on the named pipe";
    writer.join();
    if (!ended) {
        // A writer that comes and goes lets the waiting open return.
        const int out = open(fifo.c_str(), O_WRONLY);
        if (out >= 0) close(out);
    }
    const ParserErr fromFifo = parse.get();
    std::remove(fifo.c_str());
    // A parse that timed out may have read nothing, so its message is checked only when it ended
    // in time.
    if (ended) EXPECT_EQ(fromFifo.Message().substr(0, expected.size()), expected) << fromFifo.Message();
}

TEST(FrontEnd, ANameOfMegabytesIsShownByItsStartAndLength) {
    // Whole, it made a message of megabytes: on standard error, in a box, in a D-Bus reply.
    const std::string name = "Y" + std::string(2'000'000, 'y');
    const std::string doms = "domains { intdom d = [0, 3]; }\n";
    // A name of 2,000,001 characters is shown as its first 40 characters, then an ellipsis and the
    // full length.
    const std::string cut = "Y" + std::string(39, 'y') + "... (2000001 characters)";
    const struct {
        std::string variables, constraints, expected;
    } rows[] = {
        {"intvar x :: d;\n", "x = " + name + ";\n", "Variable or Index " + cut + " not found"},
        {"intvar x :: " + name + ";\n", "", "Integer Domain type " + cut + " unknown"},
        {"intvar " + name + ", " + name + " :: d;\n", "", "Identifier " + cut + " already used"},
    };
    for (const auto& row : rows) {
        const ParseResult r = ParseText(Problem(row.variables, row.constraints, doms));
        ASSERT_FALSE(r.Ok());
        // Each message stays under 300 bytes however long the name is, in all three kinds of
        // error.
        EXPECT_LT(r.Message().size(), 300u) << r.Message().substr(0, 300);
        EXPECT_NE(r.Message().find(row.expected), std::string::npos) << r.Message().substr(0, 300);
    }
}

TEST(FrontEnd, AnIndexNamedLikeADataConstantIsRefusedAtItsLine) {
    // Names ignore case: "n" is the constant N.
    struct Row {
        const char* name;
        std::string constraints;
        std::string index;
        int line;
        // How the constant was written, and where.
        std::string declared;
    };
    const std::vector<Row> rows = {
        {"the constant bounds the index's own range", "x <> 1;\nforall (n in [0 .. N - 1]) { x <> n; }\n",
         "n", 9, "N at line 2"},
        {"the constant is not used in the header", "forall (i in [0 .. 1],\n n in [0 .. 2]) { x <> n; }\n",
         "n", 9, "N at line 2"},
        {"an index of a list comprehension", "x = Sum([n | n in [0 .. N - 1]]);\n", "n", 8, "N at line 2"},
        // The index as it was written.
        {"a constant declared among the constraints", "m := 2;\nforall (M in [0 .. 1]) { x <> M; }\n", "M", 9,
         "m at line 8"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ParseResult r = ParseText(Problem("intvar x :: d;\n", row.constraints,
                                          "data { N := 3; }\ndomains { intdom d = [0, 9]; }\n"));
        ASSERT_FALSE(r.Ok());
        EXPECT_EQ(r.err.GetCode(), 3);
        EXPECT_EQ(r.err.GetLine(), row.line);
        // The full message has two lines: the duplicate, with where and how the constant was
        // declared, and the identifier at fault.
        EXPECT_EQ(r.Message(), "Identifier " + row.index + " already used (declared as " + row.declared +
                                   "; names ignore case)\nBad identifier possibly " + row.index + "\n");
    }
    // An index may still hide a variable or an outer index; a range's bounds are read before
    // its own index is bound, so a bound that names an outer index of the same name means it.
    ParseResult outer = ParseText(
        Problem("intvar x :: d;\n", "forall (i in [1 .. 2]) { forall (i in [0 .. i]) { x <> 10 * i; } }\n",
                "domains { intdom d = [0, 9]; }\n"));
    ASSERT_TRUE(outer.Ok()) << outer.Message();
    EXPECT_EQ(outer.Constraints(), "x <> 0\nx <> 10\nx <> 0\nx <> 10\nx <> 20\n");
}

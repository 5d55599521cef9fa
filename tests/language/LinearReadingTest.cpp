// The statements and target of a linear programme are read in one piece where their shape
// allows: whatever the text, the outcome must be that of reading it token by token (the raw
// model, the side information, and every error with its line and column).

#include "language/RawParser.hpp"
#include "language/raw/RawCSP.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace TavLanguage;

namespace {

struct Outcome {
    std::string error;
    std::string model;
    std::string facts;
    std::vector<std::vector<std::string>> lists;
};

// What each node of an expression tells those who build on it: its depth and whether it is over
// variables, node by node in prefix order.
void AddFacts(const RawExpr& node, std::string& facts) {
    facts += std::to_string(node.GetDepth()) + (node.IsVar() ? "v " : " ");
    for (int k = 0; k < node.GetArgCount(); ++k)
        AddFacts(*node.GetArg(k), facts);
}

Outcome Read(const std::string& text, bool atOnce) {
    RawParser parser;
    parser.SetReadsLinearAtOnce(atOnce);
    RawCSP problem;
    Outcome outcome;
    if (!parser.ParseText(text, &problem)) {
        const ParserErr& err = parser.GetError();
        outcome.error = std::to_string(err.GetCode()) + " at " + std::to_string(err.GetLine()) + ":" +
                        std::to_string(err.GetColumn()) + " " + err.Message();
    }
    for (const auto& c : problem.GetConstraints())
        outcome.model += c->ToString() + "\n";
    for (const auto& c : problem.GetRealConstraints()) {
        outcome.model += "real " + c->ToString() + "\n";
        AddFacts(*c, outcome.facts);
    }
    if (problem.GetObjective()) outcome.model += "target " + problem.GetObjective()->ToString() + "\n";
    if (problem.GetRealObjective())
        outcome.model += "real target " + problem.GetRealObjective()->ToString() + "\n";
    outcome.lists = parser.GetInfo().GetLists();
    return outcome;
}

std::string Programme(const std::string& constraints, const std::string& target = "x[0][0] + y") {
    return "Problem:lp\n{\nData { n := 2; }\nDomains { IntDom d = [0, 5]; }\n"
           "Variables\n{\nRealVar x[4][3], y, z[70];\nIntVar k :: d;\n}\n"
           "Constraints\n{\n" +
           constraints + "}\nOptimisation\n{\nMinimise(" + target + ");\n}\n}\n";
}

// A sum of `count` terms over the cells of x and z, as a programme writes it.
std::string LongSum(int count) {
    std::string text;
    for (int k = 0; k < count; ++k) {
        if (k > 0) text += k % 3 == 0 ? " - " : k % 7 == 0 ? "\n + " : " + ";
        text += std::to_string(k % 9 + 1) + " * " +
                (k % 2 == 0 ? "x[" + std::to_string(k % 4) + "][" + std::to_string(k % 3) + "]"
                            : "z[" + std::to_string(k % 70) + "]");
    }
    return text;
}

} // namespace

TEST(LinearReading, InOnePieceAsTokenByToken) {
    const Outcome plain = Read(Programme("2 * x[0][1] + y <= 10;\n"), true);
    ASSERT_EQ(plain.error, "");
    EXPECT_EQ(plain.model, "real ((2 * x[0][1]) + y) <= 10\nreal target Minimise(x[0][0] + y)\n");
    const std::vector<std::string> statements = {
        // Taken in one piece.
        "2 * x[0][1] + 3.5 * y - z[4] <= 10;\n",
        "x[0][0] = 1;\n",
        "-3 * x[1][2] - -2 * y >= -7.25;\n",
        "x [ 1 ] [ 2 ] * 4 + y * 2.5e-3 <= 1e+1;\n",
        "0.5*y+x[3][2]>=0;x[0][0]<=1;\n",
        "  x[0][0]\n   + x[1][1]\n   <=\n  4;\n",
        "y - y <= 0;\n",
        "y + y <= 3;\n",
        "007 * x[0][01] <= 0010;\n",
        "2147483647 * y <= 2147483647;\n",
        "0000000002147483647 * y - 00 * z[000] + -0 * x[03][002] <= 0;\n",
        "-2147483647 * y + 2147483648 * z[1] <= 1;\n",
        "y + 12345678901 * z[1] <= 1;\n",
        "x[1][2] + x[1][5] <= 1;\n",
        "y__1 + y <= 1;\n",
        "5 >= y;\n",
        LongSum(64) + " <= 100;\n",
        LongSum(65) + " >= -3 * y;\n",
        LongSum(400) + " = 1000;\n",
        "y <= 1" +
            [] {
                std::string chain;
                for (int k = 0; k < 100; ++k)
                    chain += " + y";
                return chain;
            }() +
            ";\n",
        // Left to reading token by token, with its results and messages.
        "3 <= 5;\n",
        "2 + 3 + y <= 4;\n",
        "2147483647 + 1 + y <= 4;\n",
        "2 * 3 * y <= 4;\n",
        "y * x[0][0] <= 4;\n",
        "k + y <= 4;\n",
        "n * y <= 4;\n",
        "x[4][0] <= 4;\n",
        "x[0] <= 4;\n",
        "x[0][0][0] <= 4;\n",
        "w + y <= 4;\n",
        "y <= 2147483648;\n",
        "y <= -2147483648;\n",
        "y <= 1e400;\n",
        "y + /* note */ x[0][0] <= 4;\n",
        "y + x[0][0] <= 4 // note\n;\n",
        "y + x[0][0] <= 4\nx[1][1] >= 2;\n",
        "y + x[0][0] <= 4;\n@\n",
        "y + x[0][0] << 4;\n",
        "y + x[0][0] < 4;\n",
        "y +\n\n x[0][0] <= ;\n",
        "forall(i in 0..3) { x[i][0] <= 2; }\n",
        "x[0][0] + y <= 1; if (y > 0) { x[1][0] >= 1; }\n",
        "y <= 1 + 1;\n",
        "y <= 4.0 + 1.0;\n",
        "z[69] + " + std::string(70, 'a') + " <= 1;\n",
    };
    for (const std::string& statement : statements) {
        for (const std::string& target :
             {std::string("x[0][0] + y"), std::string("5"), LongSum(70), std::string("2 + 3")}) {
            const std::string text = Programme(statement, target);
            const Outcome once = Read(text, true);
            const Outcome tokens = Read(text, false);
            EXPECT_EQ(once.error, tokens.error) << text;
            EXPECT_EQ(once.model, tokens.model) << text;
            EXPECT_EQ(once.facts, tokens.facts) << text;
            EXPECT_EQ(once.lists, tokens.lists) << text;
        }
    }
}

TEST(LinearReading, ErrorsAfterStatementsReadInOnePieceKeepTheirLines) {
    // Lines and columns past statements of several lines read in one piece.
    const std::string text =
        Programme(LongSum(90) + " <= 7;\n" + LongSum(30) + "\n >= 2;\n  y + undeclared <= 1;\n");
    const Outcome once = Read(text, true);
    EXPECT_EQ(once.error, Read(text, false).error);
    EXPECT_NE(once.error.find("undeclared"), std::string::npos) << once.error;
}

TEST(LinearReading, CoefficientsAreOneNodeEachAndTheModelOutlivesItsParse) {
    auto problem = std::make_unique<RawCSP>();
    {
        RawParser parser;
        ASSERT_TRUE(parser.ParseText(Programme("7 * y + 3 * z[1] <= 2;\n" + LongSum(200) + " >= 7 * y;\n"),
                                     problem.get()))
            << parser.GetError().Message();
    }
    const auto& rows = problem->GetRealConstraints();
    ASSERT_EQ(rows.size(), 2U);
    // 7 * y on the left of the first row and on the right of the second: one node for 7.
    const RPtr<RawExpr> first = rows[0]->GetArg(0)->GetArg(0)->GetArg(0);
    const RPtr<RawExpr> second = rows[1]->GetArg(1)->GetArg(0);
    EXPECT_EQ(first->GetInt(), 7);
    EXPECT_EQ(first.Get(), second.Get());
    // The rows, made in the parse's pool, are printed and dropped on another thread after the
    // parser and the problem are gone.
    std::vector<RPtr<RawExpr>> kept(rows.begin(), rows.end());
    const std::string text = kept[1]->ToString();
    const RPtr<RawExpr> y = problem->GetRealVariables().at(12);
    ASSERT_EQ(y->GetName(), "y");
    problem.reset();
    std::thread elsewhere([kept = std::move(kept), text]() mutable {
        EXPECT_EQ(kept[1]->ToString(), text);
        kept.clear();
    });
    elsewhere.join();
    // Every reference the rows took is gone with them, and no more.
    EXPECT_EQ(y.GetCount(), 1);
}

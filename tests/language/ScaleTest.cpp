// The reading stages grow with their input, not with its square: the bytes a parse asks of the
// heap are counted at one size and at twice that size.

#include "AllocationMeter.hpp"
#include "ParseHelpers.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace TavLanguage;

namespace {

// Bytes asked of the heap by parsing the text (with the identifiers noted, as the workbench
// parses), which must parse.
std::size_t BytesToParse(const std::string& text) {
    const std::size_t before = AllocationMeter::BytesAsked();
    {
        const ParseResult r = ParseText(text);
        EXPECT_TRUE(r.Ok()) << r.Message().substr(0, 300);
    }
    return AllocationMeter::BytesAsked() - before;
}

std::string Repeated(int n, const std::function<std::string(int)>& piece, const char* separator = "") {
    std::string text;
    for (int i = 0; i < n; ++i) {
        if (i > 0) text += separator;
        text += piece(i);
    }
    return text;
}

const char* const kDomain = "domains { intdom d = [0, 1]; }\n";

} // namespace

TEST(Scale, EachShapeOfTwiceTheSizeAsksAboutTwiceTheMemory) {
    struct Shape {
        const char* name;
        std::function<std::string(int)> text;
    };
    const Shape shapes[] = {
        {"names in one declaration",
         [](int n) {
             return Problem("intvar " + Repeated(n, [](int i) { return "v" + std::to_string(i); }, ", ") +
                                " :: d;\n",
                            "v0 <> v1;\n", kDomain);
         }},
        {"separate declarations",
         [](int n) {
             return Problem(Repeated(n, [](int i) { return "intvar v" + std::to_string(i) + " :: d;\n"; }),
                            "v0 <> v1;\n", kDomain);
         }},
        {"domain declarations",
         [](int n) {
             return Problem("intvar v :: d0;\n", "v <> 1;\n",
                            "domains {\n" +
                                Repeated(n, [](int i) { return "intdom d" + std::to_string(i) + " = [0, 1];\n"; }) +
                                "}\n");
         }},
        {"else if chain",
         [](int n) {
             return Problem("intvar x :: d;\n",
                            "if (1 = 0) { x = 0; }\n" + Repeated(n, [](int) { return "else if (1 = 0) { x = 0; }\n"; }) +
                                "else { x = 1; }\n",
                            kDomain);
         }},
    };
    constexpr int kSize = 4000;
    for (const Shape& shape : shapes) {
        const std::size_t once = BytesToParse(shape.text(kSize));
        const std::size_t twice = BytesToParse(shape.text(2 * kSize));
        EXPECT_LE(static_cast<double>(twice), 2.3 * static_cast<double>(once))
            << shape.name << ": " << once << " bytes, then " << twice;
    }
}

namespace {

// Nodes met by walking every hard constraint as a tree, a shared node once for each place it
// stands in, as the solvers' translations and the solution check walk them.
std::size_t TreeNodes(const RawExpr& e) {
    std::size_t count = 1;
    for (int i = 0; i < e.GetArgCount(); ++i)
        count += TreeNodes(*e.GetArg(i));
    if (e.IsArray())
        for (int i = 0; i < e.GetSize(); ++i)
            count += TreeNodes(*e.GetElement(i));
    return count;
}

std::size_t ConstraintTreeNodes(const std::string& text) {
    const ParseResult r = ParseText(text);
    EXPECT_TRUE(r.Ok()) << r.Message().substr(0, 300);
    std::size_t count = 0;
    for (const auto& c : r.problem->GetConstraints())
        count += TreeNodes(*c);
    return count;
}

std::string IfChainOverVariable(int n) {
    return Problem("intvar x :: w;\nintvar y :: d;\n",
                   "if (x = 0) { y = 0; }\n" + Repeated(n, [](int i) {
                       return "else if (x = " + std::to_string(i + 1) + ") { y = " + std::to_string(i % 2) + "; }\n";
                   }) + "else { y = 1; }\n",
                   "domains { intdom d = [0, 1]; intdom w = [0, 100000]; }\n");
}

} // namespace

TEST(Scale, AnIfChainOverVariablesGrowsNearLinearlyAsATree) {
    // Each branch used to be stated under the negations of every condition before it: a chain
    // of twice the branches walked four times the nodes, and as deep as it was long.
    constexpr int kSize = 2000;
    const std::size_t once = ConstraintTreeNodes(IfChainOverVariable(kSize));
    const std::size_t twice = ConstraintTreeNodes(IfChainOverVariable(2 * kSize));
    EXPECT_LE(static_cast<double>(twice), 2.4 * static_cast<double>(once)) << once << " nodes, then " << twice;
    EXPECT_LE(once, 40u * kSize);
}

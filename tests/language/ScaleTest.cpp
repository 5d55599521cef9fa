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

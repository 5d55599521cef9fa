/*
 * Builds a throwaway problem text with the other constants and then the checked one in its Data
 * block, parses it, and reports only an error at or after the checked constant's first line.
 */
#include "workbench/ConstantRefusal.hpp"

#include "language/RawParser.hpp"

#include <algorithm>
#include <regex>

namespace TavWorkbench {

std::string ConstantRefusal(const CConstArray& constants, const CConstant& constant, int skip) {
    std::string text = "Problem:test\n{\nData\n{\n";
    int line = 5;
    for (int i = 0; i < constants.GetSize(); ++i) {
        if (i == skip) continue;
        const std::string definition = constants[i]->GetModelText();
        text += definition + "\n";
        line += 1 + static_cast<int>(std::count(definition.begin(), definition.end(), '\n'));
    }
    text += constant.GetModelText() + "\n}\nVariables\n{\n}\nConstraints\n{\n}\n}\n";
    TavLanguage::ParserErr error;
    try {
        // The parser may return the error or throw it; both end in `error`.
        error = TavLanguage::ParseCSPText(text, nullptr, nullptr);
    } catch (const TavLanguage::ParserErr& e) {
        error = e;
    }
    if (error.IsOk() || error.GetLine() < line) return {};
    std::string message = error.Message();
    message = message.substr(0, message.find('\n'));
    // Only the first message line is kept, and any " (line N)" is removed.
    return std::regex_replace(message, std::regex(" ?\\(line ?[0-9]+\\)"), "");
}

} // namespace TavWorkbench

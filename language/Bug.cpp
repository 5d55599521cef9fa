/*
 * Bug is a ParserErr of code kBug naming a source file; its line is set only when none is set yet.
 */
#include "language/Bug.hpp"

#include "language/ParseLine.hpp"

namespace TavLanguage {

Bug::Bug(const std::string& sourceFile, int sourceLine) : ParserErr(ParseCode::kBug, sourceFile) {
    SetLineIfUnset(sourceLine);
}

Bug::~Bug() = default;

} // namespace TavLanguage

/*
 * Turns a token fault into a DescriptionError wrapped in an exception_ptr, so the caller can keep
 * it or rethrow it. A fault at the end of the text reports how many tokens were read and what was
 * expected. Any other fault names the token's number, its line and its shown text, and adds a
 * phrase chosen by the fault kind.
 */
#include "extcore/DescriptionTokens.hpp"

#include "extcore/DescriptionError.hpp"

namespace Melvane {

std::exception_ptr DescriptionTokens::ErrorFor(const Fault& fault) const {
    // A token number of 0 marks the end of the text, as DescriptionError expects. No reason is
    // passed, so GetReason returns the whole text.
    if (fault.tokenNumber == 0)
        return std::make_exception_ptr(
            DescriptionError("Problem description ends early (after token " + std::to_string(Size()) +
                                 ", line " + std::to_string(fault.line) + "): " + fault.what + " expected",
                             0, fault.line));
    std::string message = fault.what;
    switch (fault.kind) {
    case Fault::Kind::NotANumber:
        message += " must be an integer";
        break;
    case Fault::Kind::Negative:
        message += " must not be negative";
        break;
    case Fault::Kind::TooMany:
        message += " is larger than the rest of the text can hold";
        break;
    case Fault::Kind::EndOfText:
    case Fault::Kind::Refused:
        break;
    }
    // The message goes in twice: once inside the full text, and once alone as the reason without
    // the position.
    return std::make_exception_ptr(
        DescriptionError("Problem description, token " + std::to_string(fault.tokenNumber) + " (line " +
                             std::to_string(fault.line) + ") \"" + fault.shown + "\": " + message,
                         static_cast<int>(fault.tokenNumber), fault.line, message));
}

} // namespace Melvane

#pragma once
// A problem description text that the external solver cannot read: truncated, a count larger
// than what follows, an unknown keyword or name, a malformed number. what() names the token's
// position (its number from 1 and its line) and what was wrong there.

#include "platform/FatalError.hpp"

#include <string>
#include <utility>

namespace Melvane {

class DescriptionError : public Platform::FatalError {
public:
    // tokenNumber counts from 1; 0 when the fault is the end of the text. `reason` is what was
    // wrong without where (empty: the text says no more).
    DescriptionError(const std::string& text, int tokenNumber, int line, std::string reason = {})
        : Platform::FatalError(text), m_tokenNumber(tokenNumber), m_line(line), m_reason(std::move(reason)) {}
    int GetTokenNumber() const { return m_tokenNumber; }
    int GetLine() const { return m_line; }
    // What was wrong, without the token's position ("the range is too large"); the whole text
    // when there is nothing more to it.
    const std::string& GetReason() const { return m_reason.empty() ? Text() : m_reason; }

private:
    int m_tokenNumber;
    int m_line;
    std::string m_reason;
};

} // namespace Melvane

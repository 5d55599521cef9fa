#pragma once
// Reads a statement or the target of a linear programme in one piece. A linear programme is
// written term by term, `12 * x[3] + 7 * x[4] - ... <= 500;`, so that a large one is tens of
// thousands of terms: read token by token, each term costs several syntax-tree nodes, the
// parser's stack and their checking, far more than the term itself. The scanner hands the
// whole text of such a statement here (its shape matched by one pattern); this reads it into
// the nodes the grammar would have built (a GenBinary over two GenLinearSum) when every name in
// it is a real variable of the problem, and declines otherwise, leaving the text to be read
// token by token as before, with all its messages. Nothing else changes: what is generated,
// the side information, lines and columns are those of reading token by token.

#include "language/tree/GenObj.hpp"

#include <cstddef>
#include <string>
#include <vector>

namespace TavLanguage {

class ParseContext;

// A statement read in one piece, and the identifiers it names as the side information notes
// them ("x[3]").
struct LinearStatement {
    GenPtr node;
    std::vector<std::string> names;
};

namespace LinearStatements {

// `text` (`length` bytes: a sum, one of =, <= and >=, a sum and ';', with blanks and line feeds
// between) read into `statement`; false, with nothing changed, when a name is not a real
// variable (or an element of an array of them, by literal positions inside it), a number is
// beyond what the scanner takes, a term is not a number times a variable, a sum holds more
// than one constant term, or neither side holds a variable. On success the
// context's line count and line start have moved past the text.
[[nodiscard]] bool ReadStatement(ParseContext& ctx, const char* text, std::size_t length,
                                 LinearStatement& statement);

// The same for the target's expression (a sum, then blanks up to the closing bracket, with a
// variable); null when it is declined.
GenPtr ReadTarget(ParseContext& ctx, const char* text, std::size_t length);

} // namespace LinearStatements

} // namespace TavLanguage

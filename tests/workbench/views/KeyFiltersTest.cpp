// The input boxes' character filters, as one table of (box, text, caret, character) cases.

#include "workbench/views/KeyFilters.hpp"

#include <gtest/gtest.h>

#include <functional>

using namespace TavWorkbench;

namespace {

// One row: a label printed on failure, a callable that runs the filter with that row's arguments,
// and the expected answer. Wrapping the call in std::function lets filters with different
// signatures share one table.
struct Case {
    const char* box;
    std::function<bool()> accepts;
    bool expected;
};

} // namespace

TEST(KeyFilters, EachBoxAcceptsItsCharacters) {
    // Going by the rows, pair 1 is used for lists and pair 0 for sets. The list rows accept '['
    // and refuse '{', and the set rows accept '}' and refuse '['. The pairs are captured by value
    // through [=].
    const auto [open, close] = BracketsOf(1);
    const auto [openSet, closeSet] = BracketsOf(0);
    // The integer rows refuse a minus once the text holds one at any position. For the real-number
    // filter, the third argument is the caret: a minus is taken only at caret 0 with none present
    // yet, and at caret 0 in "-12" a digit is refused while backspace is not.
    const std::vector<Case> cases = {
        {"name: letter", [] { return NameEditAccepts(U'q'); }, true},
        {"name: underscore", [] { return NameEditAccepts(U'_'); }, true},
        {"name: digit", [] { return NameEditAccepts(U'7'); }, true},
        {"name: backspace", [] { return NameEditAccepts(8); }, true},
        {"name: delete", [] { return NameEditAccepts(127); }, true},
        {"name: blank", [] { return NameEditAccepts(U' '); }, false},
        {"name: comma", [] { return NameEditAccepts(U','); }, false},
        {"name: accented letter", [] { return NameEditAccepts(U'é'); }, false},
        {"special: comma refused", [] { return SpecialEditAccepts(U',', false); }, false},
        {"special: comma allowed", [] { return SpecialEditAccepts(U',', true); }, true},
        {"special: letter", [] { return SpecialEditAccepts(U'a', false); }, true},
        {"integer: digit", [] { return MyEditAccepts(U'4', "12"); }, true},
        {"integer: first minus", [] { return MyEditAccepts(U'-', "12"); }, true},
        {"integer: second minus", [] { return MyEditAccepts(U'-', "-12"); }, false},
        {"integer: second minus elsewhere", [] { return MyEditAccepts(U'-', "1-2"); }, false},
        {"integer: point", [] { return MyEditAccepts(U'.', "1"); }, false},
        {"integer: backspace", [] { return MyEditAccepts(8, "-1"); }, true},
        {"integer: delete character", [] { return MyEditAccepts(127, "1"); }, false},
        {"real: digit", [] { return FloaterEditAccepts(U'3', "1.", 2); }, true},
        {"real: first point", [] { return FloaterEditAccepts(U'.', "12", 2); }, true},
        {"real: second point", [] { return FloaterEditAccepts(U'.', "1.2", 3); }, false},
        {"real: minus at start", [] { return FloaterEditAccepts(U'-', "12", 0); }, true},
        {"real: minus later", [] { return FloaterEditAccepts(U'-', "12", 1); }, false},
        {"real: second minus", [] { return FloaterEditAccepts(U'-', "-12", 0); }, false},
        {"real: digit before minus", [] { return FloaterEditAccepts(U'5', "-12", 0); }, false},
        {"real: backspace before minus", [] { return FloaterEditAccepts(8, "-12", 0); }, true},
        {"real: digit after minus", [] { return FloaterEditAccepts(U'5', "-12", 1); }, true},
        {"real: letter", [] { return FloaterEditAccepts(U'e', "1", 1); }, false},
        {"list: bracket", [=] { return ListSetEditAccepts(U'[', open, close); }, true},
        {"list: closing bracket", [=] { return ListSetEditAccepts(U']', open, close); }, true},
        {"list: brace", [=] { return ListSetEditAccepts(U'{', open, close); }, false},
        {"list: comma", [=] { return ListSetEditAccepts(U',', open, close); }, true},
        {"list: blank", [=] { return ListSetEditAccepts(U' ', open, close); }, false},
        {"set: brace", [=] { return ListSetEditAccepts(U'}', openSet, closeSet); }, true},
        {"set: bracket", [=] { return ListSetEditAccepts(U'[', openSet, closeSet); }, false},
    };
    // All rows run even after a failure, since EXPECT_EQ does not stop the loop, and each failure
    // names its box.
    for (const Case& c : cases)
        EXPECT_EQ(c.accepts(), c.expected) << c.box;
}

// A digit comes back as itself, while a blank, a semicolon and a letter all come back as a comma.
TEST(KeyFilters, DimensionBoxTurnsSeparatorsIntoCommas) {
    EXPECT_EQ(CommaIntEditCharacter(U'3'), U'3');
    EXPECT_EQ(CommaIntEditCharacter(U' '), U',');
    EXPECT_EQ(CommaIntEditCharacter(U';'), U',');
    EXPECT_EQ(CommaIntEditCharacter(U'x'), U',');
    // Editing keys keep their effect: backspace deletes, the clipboard keys work.
    EXPECT_EQ(CommaIntEditCharacter(8), char32_t(8));
    EXPECT_EQ(CommaIntEditCharacter(22), char32_t(22));
    EXPECT_EQ(CommaIntEditCharacter(127), char32_t(127));
}

// Going by these cases, NameNote names a blank "A space", shows '-' and ';' in quotes, and calls a
// non-ASCII letter "That character". Passing true appends the note that a comma separates IDs.
TEST(KeyFilters, AnIdBoxNamesWhatTheRuleTakesOut) {
    const std::string rule =
        " cannot be part of an ID (OK takes it out): an ID holds letters, digits and _ only";
    EXPECT_EQ(NameNote(U' '), "A space" + rule);
    EXPECT_EQ(NameNote(U'-'), "\"-\"" + rule);
    EXPECT_EQ(NameNote(U'é'), "That character" + rule);
    EXPECT_EQ(NameNote(U';', true), "\";\"" + rule + " (a comma separates IDs)");
}

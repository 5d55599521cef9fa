/*
 * Decides, one typed character at a time, whether each kind of input box lets it through, and
 * words the notes shown when it does not. The identifier, list and comma filters share one ASCII
 * letter-or-digit test and one control-key test. The numeric filters also read the box's current
 * text, so that it holds at most one "-" or ".". A note quotes the character only when it is
 * printable ASCII.
 */
#include "workbench/views/KeyFilters.hpp"

#include <utility>

namespace TavWorkbench {

namespace {

bool IsDigit(char32_t ch) {
    return ch >= U'0' && ch <= U'9';
}
bool IsLetterOrDigit(char32_t ch) {
    return IsDigit(ch) || (ch >= U'a' && ch <= U'z') || (ch >= U'A' && ch <= U'Z');
}

} // namespace

bool IsControlKey(char32_t ch) {
    // 127 is DEL. Every code below 32 counts too, so tab, backspace and the clipboard codes pass
    // every filter that calls this.
    return ch < 32 || ch == 127;
}

bool NameEditAccepts(char32_t ch) {
    return IsLetterOrDigit(ch) || ch == U'_' || IsControlKey(ch);
}

bool SpecialEditAccepts(char32_t ch, bool allowComma) {
    return NameEditAccepts(ch) || (allowComma && ch == U',');
}

namespace {

std::string Shown(char32_t ch) {
    if (ch == U' ') return "A space";
    if (ch > U' ' && ch < 127) return std::string("\"") + static_cast<char>(ch) + "\"";
    return "That character";
}

} // namespace

std::string WholeNumberNote(char32_t ch) {
    return Shown(ch) + " is not part of a whole number: OK refuses this box until it is taken out";
}

std::string NameNote(char32_t ch, bool allowComma) {
    return Shown(ch) + " cannot be part of an ID (OK takes it out): an ID holds letters, digits and _ only" +
           (allowComma ? " (a comma separates IDs)" : "");
}

bool MyEditAccepts(char32_t ch, const std::string& text) {
    // The test here is ch < 32, not IsControlKey, so DEL is refused. "-" is checked against the
    // text only, not the caret: with text "-5", a second "-" is refused and "7" is taken.
    if (IsDigit(ch) || ch < 32) return true;
    return ch == U'-' && text.find('-') == std::string::npos;
}

bool FloaterEditAccepts(char32_t ch, const std::string& text, int selectionStart) {
    if (ch < 32) return true;
    const bool hasMinus = text.find('-') != std::string::npos;
    // With the caret at 0 and a "-" already in the text, any non-control character is refused,
    // which keeps the minus first. For example, typing "3" before "-1.5" is refused.
    if (selectionStart == 0 && hasMinus) return false;
    if (ch == U'-') return !hasMinus && selectionStart == 0;
    if (IsDigit(ch)) return true;
    return ch == U'.' && text.find('.') == std::string::npos;
}

bool ListSetEditAccepts(char32_t ch, char open, char close) {
    // Casting through unsigned char lets a bracket byte above 127 compare as 128 to 255 rather
    // than as a negative value.
    return ch == static_cast<unsigned char>(open) || ch == static_cast<unsigned char>(close) || ch == U',' ||
           IsLetterOrDigit(ch) || IsControlKey(ch);
}

std::pair<char, char> BracketsOf(int kind) {
    return kind == 1 ? std::pair('[', ']') : std::pair('{', '}');
}

char32_t CommaIntEditCharacter(char32_t ch) {
    // Any other character, space or letter alike, becomes ",": typing "x" after "3" inserts "3,".
    return IsDigit(ch) || IsControlKey(ch) ? ch : U',';
}

} // namespace TavWorkbench

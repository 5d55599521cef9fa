/*
 * Decides, keystroke by keystroke, whether a character may go into a number cell, and words the
 * note shown for a character that may not.
 */
#include "workbench/dialogs/templates/GridEditFilter.hpp"

namespace TavDialogs {

bool GridEditAccepts(const std::string& text, int selectionStart, char typed) {
    const auto c = static_cast<unsigned char>(typed);
    // Control characters such as backspace pass before any other rule is applied.
    if (c < 32) return true;
    const bool hasMinus = text.find('-') != std::string::npos;
    // Once a minus is present, nothing may be typed in front of it.
    if (hasMinus && selectionStart == 0) return false;
    if (typed == '-') return !hasMinus && selectionStart == 0;
    if (typed >= '0' && typed <= '9') return true;
    if (typed == '.') return text.find('.') == std::string::npos;
    return false;
}

std::string GridEditNote(char typed) {
    const auto c = static_cast<unsigned char>(typed);
    // Printable characters are shown in quotes; a space or any other character is called "That
    // character".
    const std::string shown = c > 32 && c < 127 ? std::string("\"") + typed + "\"" : "That character";
    return shown + " is not part of a number here: OK refuses this cell until it is taken out";
}

} // namespace TavDialogs

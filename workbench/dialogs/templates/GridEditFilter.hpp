#pragma once
// The number cell editor of the grid dialogs: which typed characters make a number.

#include <string>

namespace TavDialogs {

// Control characters pass; a minus only as the first character (and only one); digits; one
// decimal point. `selectionStart` is where the character would go.
bool GridEditAccepts(const std::string& text, int selectionStart, char typed);
// What the cell editor says about a typed character it would not accept: the cell keeps it
// (nothing typed is lost) and OK refuses the cell, by its row and column, until it is mended.
std::string GridEditNote(char typed);

} // namespace TavDialogs

#pragma once
// The identifier rule that every dialog taking a name applies when OK is pressed, before its own
// checks of that name: a name holds letters, digits and "_" only, and starts with a letter.

#include "workbench/dialogs/DialogMessages.hpp"

#include <string>

namespace TavDialogs {

// Characters that are not letters, digits or "_" are removed from `id` and the dialog says
// "Illegal characters removed from ID" (it stays open on the cleaned name, for the user to
// confirm with OK); otherwise a name that does not start with a letter is refused with
// `startRefusal`. True when `id` keeps to the rule; an empty name passes (each dialog has its
// own text for a missing name).
bool CheckNameCharacters(std::string& id, DialogMessages& messages,
                         const std::string& startRefusal = "ID must start with a letter");

inline constexpr const char* kIllegalCharactersRemoved = "Illegal characters removed from ID";

} // namespace TavDialogs

/*
 * Applies the dialog name rule in place: disallowed characters are stripped and refused once, then
 * a non-empty name must start with an ASCII letter.
 */
#include "workbench/dialogs/NameRule.hpp"

#include "workbench/model/ModelHelpers.hpp"

namespace TavDialogs {

bool CheckNameCharacters(std::string& id, DialogMessages& messages, const std::string& startRefusal) {
    std::string cleaned = id;
    if (TavWorkbench::CleanIdentifier(cleaned)) {
        id = std::move(cleaned);
        messages.ShowBox(kIllegalCharactersRemoved, {});
        return false;
    }
    // An empty name stands in as 'a', so it passes here.
    const char first = id.empty() ? 'a' : id.front();
    if ((first >= 'a' && first <= 'z') || (first >= 'A' && first <= 'Z')) return true;
    messages.ShowBox(startRefusal, {});
    return false;
}

} // namespace TavDialogs

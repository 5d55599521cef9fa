/*
 * Holds identifier and value-box checks that domain dialogs share. Each shows one box and returns
 * false at the first refusal. SetDlgModel::OnOK calls the three id checks in the order text, use,
 * keyword.
 */
#include "workbench/dialogs/domains/DomainIdCheck.hpp"

#include "workbench/Validation.hpp"
#include "workbench/dialogs/NumberFields.hpp"
#include "workbench/model/ModelHelpers.hpp"

#include <climits>
#include <vector>

namespace TavDialogs {

namespace {

bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

} // namespace

bool CheckDomainIdText(std::string& id, DialogMessages& messages) {
    if (id.empty()) {
        messages.ShowBox("A Domain ID is required", {});
        return false;
    }
    if (!IsAsciiLetter(id[0])) {
        messages.ShowBox("Please start ID's with a letter", {});
        return false;
    }
    std::string cleaned = id;
    // CleanIdentifier reports true when it changed the copy. The cleaned id is written back, but
    // OK is still refused so the user sees the change.
    if (TavWorkbench::CleanIdentifier(cleaned)) {
        messages.ShowBox("Illegal characters removed from ID", {});
        id = cleaned;
        return false;
    }
    return true;
}

std::string DomainInUseMessage(const std::string& originalID, const ProblemRefs& refs) {
    std::vector<std::string> users;
    // An empty result means no variable uses the original id, which callers read as no refusal.
    if (!refs.variables.GetVariablesOfDomain(originalID, users)) return {};
    std::string text = "Can't change this Domain ID.\n It is used by\n";
    for (const std::string& user : users)
        text += user + "\n";
    return text;
}

bool CheckDomainIdUse(std::string& id, const std::string& originalID, DialogMode mode,
                      const ProblemRefs& refs, DialogMessages& messages, bool* reset) {
    if (reset != nullptr) *reset = false;
    // An unchanged id in edit mode passes at once, without the duplicate-domain check.
    if (mode == DialogMode::Edit && id == originalID) return true;
    if (mode == DialogMode::Edit) {
        const std::string inUse = DomainInUseMessage(originalID, refs);
        if (!inUse.empty()) {
            messages.ShowBox(inUse, {});
            id = originalID;
            if (reset != nullptr) *reset = true;
            return false;
        }
    }
    if (refs.domains.IsDomainID(id)) {
        messages.ShowBox("This ID is already used - Please change", {});
        return false;
    }
    return true;
}

bool CheckDomainIdKeyword(const std::string& id, const ProblemRefs& refs, DialogMessages& messages) {
    if (!refs.keyWords.IsKeyWord(id)) return true;
    messages.ShowBox("Please Change Domain ID \n " + id + " is a keyword", {});
    return false;
}

std::optional<std::string> DomainValueOutside(const std::string& text) {
    // The top is INT_MAX - 1, so a text of 2147483647 is refused here with a range message.
    return WholeNumberOutside(text, INT_MIN, INT_MAX - 1);
}

bool ReadNewValue(const std::string& text, int& value, DialogMessages& messages) {
    const std::string name = "New Integer Value: ";
    if (const std::optional<std::string> range = DomainValueOutside(text)) {
        messages.ShowBox(name + *range, {});
        return false;
    }
    // Reached only when the text is not an out-of-range whole number, so this catches text that is
    // not an integer.
    if (!TavWorkbench::ParseInteger(text, value)) {
        messages.ShowBox(name + "Please enter an integer", {});
        return false;
    }
    return true;
}

} // namespace TavDialogs

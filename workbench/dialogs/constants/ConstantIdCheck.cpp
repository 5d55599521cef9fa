/*
 * Checks a constant id in order: present, the character rule (which may edit the id), then no
 * clash with other constants, domains, variables, constraints or keywords. The first refusal found
 * is the one shown.
 */
#include "workbench/dialogs/constants/ConstantIdCheck.hpp"

#include "workbench/dialogs/NameRule.hpp"

namespace TavDialogs {

bool CheckConstantID(std::string& id, int ownIndex, const ProblemRefs& refs, const std::string& emptyMessage,
                     DialogMessages& messages) {
    const char* refusal = nullptr;
    if (id.empty()) {
        messages.ShowBox(emptyMessage, {});
        return false;
    }
    if (!CheckNameCharacters(id, messages)) return false;
    // Only the constant lookup skips ownIndex; the other kinds are passed -1.
    if (refs.constants.IsIDUsedElsewhere(id, ownIndex))
        refusal = "ID is used as a Constant ID - Please Change";
    else if (refs.domains.IsIDUsedElsewhere(id, -1))
        refusal = "ID is used as a Domain ID - Please Change";
    else if (refs.variables.IsIDUsedElsewhere(id, -1))
        refusal = "ID is used as a Variable ID - Please Change";
    else if (refs.constraints.IsIDUsedElsewhere(id, -1))
        refusal = "ID is used as a Constraint ID - Please Change";
    else if (refs.keyWords.IsKeyWord(id))
        refusal = "ID is used as a Key Word - Please Change";
    if (refusal == nullptr) return true;
    messages.ShowBox(refusal, {});
    return false;
}

} // namespace TavDialogs

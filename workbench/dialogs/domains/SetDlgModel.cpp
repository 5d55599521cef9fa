/*
 * Keeps a set domain's values as a sorted vector without duplicates, with add, remove and range
 * entry. It checks the id and values on OK before MakeDomain builds the domain.
 */
#include "workbench/dialogs/domains/SetDlgModel.hpp"

#include "workbench/Validation.hpp"
#include "workbench/dialogs/domains/DomainIdCheck.hpp"
#include "workbench/dialogs/domains/RangeDlgModel.hpp"

#include <algorithm>

namespace TavDialogs {

// The binary search needs values already sorted. A value already present is not inserted and false
// is returned; for example, {1,4,9} with 5 gives {1,4,5,9}.
bool InsertSorted(std::vector<int>& values, int value) {
    const auto at = std::lower_bound(values.begin(), values.end(), value);
    if (at != values.end() && *at == value) return false;
    values.insert(at, value);
    return true;
}

void SetDlgModel::Load(const TavWorkbench::CSetDomain& domain, int index, DialogMode mode) {
    m_mode = mode;
    m_index = index;
    id = domain.GetID();
    m_originalID = id;
    values = domain.GetValues();
    // Loaded values are sorted and deduplicated so that InsertSorted's precondition holds.
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
}

void SetDlgModel::OnAddValue(DialogMessages& messages) {
    m_focus = Field::NewValue;
    if (newValue.empty()) return;
    int value = 0;
    if (!ReadNewValue(newValue, value, messages)) return;
    if (!InsertSorted(values, value)) messages.ShowBox("Already there", {});
    newValue.clear();
}

void SetDlgModel::OnRemoveValue(int row) {
    if (row < 0 || row >= static_cast<int>(values.size())) return;
    values.erase(values.begin() + row);
}

void SetDlgModel::OnEnterViaRange(DialogHost& host) {
    RangeDlgModel range;
    // A range accepted in its dialog replaces the whole set rather than being merged.
    if (host.Run(range)) values = range.GetValues();
}

bool SetDlgModel::OnOK(DialogMessages& messages) {
    m_focus = Field::ID;
    if (!CheckDomainIdText(id, messages)) return false;
    // Emptiness is checked between the text check and the use check, so an empty set is refused
    // before any rename or duplicate message.
    if (values.empty()) {
        messages.ShowBox("Set of Values is Empty", {});
        newValue.clear();
        m_focus = Field::NewValue;
        return false;
    }
    if (!CheckDomainIdUse(id, m_originalID, m_mode, m_refs, messages)) return false;
    return CheckDomainIdKeyword(id, m_refs, messages);
}

std::unique_ptr<TavWorkbench::CSetDomain> SetDlgModel::MakeDomain() const {
    auto domain = std::make_unique<TavWorkbench::CSetDomain>();
    domain->Set(id, values);
    return domain;
}

std::vector<std::string> SetDlgModel::Entries() const {
    std::vector<std::string> entries;
    for (int value : values)
        entries.push_back(std::to_string(value));
    return entries;
}

} // namespace TavDialogs

/*
 * Holds an integer domain's dialog state in one of two shapes. One is a range whose bounds are
 * typed numbers or constants plus offsets; the other is a list given by typed values or a list
 * constant. The choose and add handlers clear the other shape's fields, so that shape's inputs are
 * dropped. OnOK checks the id, offsets and the chosen shape, then stores the resolved bounds and
 * offsets that MakeDomain writes out.
 */
#include "workbench/dialogs/domains/NumDlgModel.hpp"

#include "workbench/Validation.hpp"
#include "workbench/dialogs/NumberFields.hpp"
#include "workbench/dialogs/domains/DomainIdCheck.hpp"
#include "workbench/dialogs/domains/SetDlgModel.hpp"
#include "workbench/dialogs/variables/SelConstDlgModel.hpp"
#include "workbench/model/ModelHelpers.hpp"

#include <climits>

namespace TavDialogs {

namespace {

// Adds in 64 bits and clamps to the int range, so a constant of INT_MAX with offset 5 gives
// INT_MAX rather than overflowing.
int SaturatedSum(int a, int b) {
    const long long sum = static_cast<long long>(a) + b;
    return sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : static_cast<int>(sum);
}

} // namespace

void NumDlgModel::Load(const TavWorkbench::CIntDomain& domain, int index, DialogMode mode) {
    m_mode = mode;
    m_index = index;
    id = domain.GetID();
    m_originalID = id;
    listConstID = domain.GetListConstID();
    minConstID = domain.GetMinConstID();
    maxConstID = domain.GetMaxConstID();
    values = domain.GetValues();
    // A domain with a list constant or values shows no typed bounds. A bound backed by a constant
    // also shows empty, its value coming from the constant and offset.
    const bool byList = !listConstID.empty() || !values.empty();
    minText = !byList && minConstID.empty() ? std::to_string(domain.GetMin()) : "";
    maxText = !byList && maxConstID.empty() ? std::to_string(domain.GetMax()) : "";
    minOffsetText = std::to_string(domain.GetMinOffset());
    maxOffsetText = std::to_string(domain.GetMaxOffset());
    // Offsets are editable only beside a bound constant.
    m_minOffsetEnabled = !minConstID.empty();
    m_maxOffsetEnabled = !maxConstID.empty();
}

void NumDlgModel::ResetOffsets() {
    minOffsetText = "0";
    maxOffsetText = "0";
    m_minOffsetEnabled = false;
    m_maxOffsetEnabled = false;
}

void NumDlgModel::OnMinEdited() {
    // Only this bound's offset: the other bound may still come from its constant.
    minConstID.clear();
    minOffsetText = "0";
    m_minOffsetEnabled = false;
    values.clear();
}

void NumDlgModel::OnMaxEdited() {
    maxConstID.clear();
    maxOffsetText = "0";
    m_maxOffsetEnabled = false;
    values.clear();
}

void NumDlgModel::OnAddValue(DialogMessages& messages) {
    m_focus = Field::NewValue;
    if (newValue.empty()) return;
    int value = 0;
    if (!ReadNewValue(newValue, value, messages)) return;
    // A duplicate is reported, but the rest still runs, so the range fields and the box are
    // cleared either way.
    if (!InsertSorted(values, value)) messages.ShowBox("Already there", {});
    // Adding a value turns the domain into a typed list: both bound constants, the list constant,
    // both typed bounds and both offsets are cleared.
    minConstID.clear();
    maxConstID.clear();
    listConstID.clear();
    minText.clear();
    maxText.clear();
    ResetOffsets();
    newValue.clear();
}

void NumDlgModel::OnRemoveValue(int row) {
    if (row < 0 || row >= static_cast<int>(values.size())) return;
    values.erase(values.begin() + row);
}

void NumDlgModel::OnChooseMinConst(const std::string& constID) {
    listConstID.clear();
    minText.clear();
    values.clear();
    minConstID = constID;
    minOffsetText = "0";
    m_minOffsetEnabled = true;
}

void NumDlgModel::OnChooseMaxConst(const std::string& constID) {
    listConstID.clear();
    maxText.clear();
    values.clear();
    maxConstID = constID;
    maxOffsetText = "0";
    m_maxOffsetEnabled = true;
}

void NumDlgModel::OnChooseListConst(const std::string& constID) {
    minConstID.clear();
    maxConstID.clear();
    minText.clear();
    maxText.clear();
    listConstID = constID;
    values.clear();
    ResetOffsets();
}

void NumDlgModel::OnPickConst(ConstBox box, DialogHost& host, DialogMessages& messages) {
    // The Min and Max boxes offer integer constants, the List box list constants.
    const TavWorkbench::CConstant::Type type =
        box == ConstBox::List ? TavWorkbench::CConstant::Type::List : TavWorkbench::CConstant::Type::Integer;
    SelConstDlgModel choice(m_refs.constants, type);
    // Nothing changes when the chooser fails to start, is cancelled or returns no id.
    if (!choice.OnInitDialog(messages) || !host.Run(choice)) return;
    const std::string chosen = choice.GetChosenID();
    if (chosen.empty()) return;
    if (box == ConstBox::Min) OnChooseMinConst(chosen);
    if (box == ConstBox::Max) OnChooseMaxConst(chosen);
    if (box == ConstBox::List) OnChooseListConst(chosen);
}

bool NumDlgModel::OnOK(DialogMessages& messages) {
    m_focus = Field::ID;
    std::string cleaned = id;
    // Cleaning is tried before ValidateIdentifier. A change writes the cleaned id back and refuses
    // OK so it can be seen.
    if (TavWorkbench::CleanIdentifier(cleaned)) {
        messages.ShowBox("Illegal characters removed from ID", {});
        id = cleaned;
        return false;
    }
    int minOffset = 0;
    int maxOffset = 0;
    m_focus = Field::MinOffset;
    // Offsets are read even when no constant uses them. They count only at the end, where an
    // offset without its constant is stored as 0.
    if (!ReadIntField(minOffsetText, minOffset, messages)) return false;
    m_focus = Field::MaxOffset;
    if (!ReadIntField(maxOffsetText, maxOffset, messages)) return false;
    m_focus = Field::ID;
    if (!TavWorkbench::ValidateIdentifier(id, m_refs.keyWords, m_refs.domains, m_refs.variables,
                                          m_refs.constraints, m_refs.constants,
                                          TavWorkbench::ElementKind::Domain, m_index, messages))
        return false;
    // A rename in edit mode is refused while variables use the old id, and the old id is put back.
    if (m_mode == DialogMode::Edit && id != m_originalID) {
        const std::string inUse = DomainInUseMessage(m_originalID, m_refs);
        if (!inUse.empty()) {
            messages.ShowBox(inUse, {});
            id = m_originalID;
            return false;
        }
    }
    const bool noList = listConstID.empty() && values.empty();
    int lower = 0;
    int upper = 0;
    if (noList) {
        const auto refuse = [&](const char* text, Field field) {
            messages.ShowBox(text, "Domain Values - Error");
            m_focus = field;
            return false;
        };
        // The case where both bounds are empty is checked first, then each bound alone, so the
        // message names what is missing.
        if (minText.empty() && maxText.empty() && minConstID.empty() && maxConstID.empty())
            return refuse("Min and Max or List of Values ", Field::Min);
        if (minText.empty() && minConstID.empty())
            return refuse("Min is empty: type a value, or choose a Constant for it", Field::Min);
        if (maxText.empty() && maxConstID.empty())
            return refuse("Max is empty: type a value, or choose a Constant for it", Field::Max);
        // Range checks run before ParseInteger, so an out-of-range whole number gets the range
        // text instead of the integer message.
        for (const auto& [text, field] : {std::pair{&minText, Field::Min}, std::pair{&maxText, Field::Max}}) {
            if (const std::optional<std::string> range = DomainValueOutside(*text)) {
                messages.ShowBox(*range, {});
                m_focus = field;
                return false;
            }
        }
        if (!minText.empty() && !TavWorkbench::ParseInteger(minText, lower)) {
            messages.ShowBox("Enter an integer value in Minimum", {});
            m_focus = Field::Min;
            return false;
        }
        if (!maxText.empty() && !TavWorkbench::ParseInteger(maxText, upper)) {
            messages.ShowBox("Enter an integer value in Maximum", {});
            m_focus = Field::Max;
            return false;
        }
        m_focus = Field::Min;
        // A bound given by a constant is still 0 here; ValidateRangeConstants also gets both
        // constant ids.
        if (!TavWorkbench::ValidateRangeConstants(lower, upper, m_refs.constants, minConstID, maxConstID,
                                                  messages))
            return false;
        // A bound constant replaces the typed value with its value plus offset; for example,
        // constant 10 and offset -3 give 7.
        if (const auto* constant = m_refs.constants.FindConstant(minConstID); !minConstID.empty() && constant)
            lower = SaturatedSum(constant->GetIntValue(), minOffset);
        if (const auto* constant = m_refs.constants.FindConstant(maxConstID); !maxConstID.empty() && constant)
            upper = SaturatedSum(constant->GetIntValue(), maxOffset);
    } else {
        // In the list shape, lower and upper stay 0.
        m_focus = Field::NewValue;
        if (!TavWorkbench::ValidateListConstant(m_refs.constants, values, listConstID, messages))
            return false;
    }
    m_lower = lower;
    m_upper = upper;
    m_minOffset = minConstID.empty() ? 0 : minOffset;
    m_maxOffset = maxConstID.empty() ? 0 : maxOffset;
    return true;
}

std::unique_ptr<TavWorkbench::CIntDomain> NumDlgModel::MakeDomain() const {
    auto domain = std::make_unique<TavWorkbench::CIntDomain>();
    domain->Set(id, listConstID, minConstID, maxConstID, m_lower, m_upper, values, m_minOffset, m_maxOffset);
    return domain;
}

std::vector<std::string> NumDlgModel::Entries() const {
    std::vector<std::string> entries;
    for (int value : values)
        entries.push_back(std::to_string(value));
    return entries;
}

} // namespace TavDialogs

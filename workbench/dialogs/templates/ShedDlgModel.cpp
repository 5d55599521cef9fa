/*
 * Reads the five schedule sizes in a fixed order and sets the focus to each field before its
 * checks, so a refusal leaves the focus there. Later limits depend on earlier values: the free
 * days on the days, and the demand on the staff. The schedule is set only when every field passes.
 */
#include "workbench/dialogs/templates/ShedDlgModel.hpp"

#include "workbench/Validation.hpp"
#include "workbench/dialogs/NumberFields.hpp"

#include <climits>

namespace TavDialogs {

namespace {

bool ReadCount(const std::string& text, unsigned minimum, unsigned maximum, unsigned& value,
               DialogMessages& messages) {
    // The text's bounds are checked before the number is read. Then comes the read, the minimum
    // check, and the range check.
    if (!CheckCountBounds(text, minimum, maximum, messages)) return false;
    if (!ReadUIntField(text, value, messages, minimum)) return false;
    // The minimum check is skipped when the minimum is 0, as it is for the free days.
    if (minimum > 0 && !TavWorkbench::DDV_MinUInt(value, minimum, messages)) return false;
    return CheckIntRange(value, minimum, maximum, messages);
}

} // namespace

bool ShedDlgModel::OnOK(DialogMessages& messages) {
    unsigned days = 0, slots = 0, staff = 0, minFree = 0, demand = 0;
    m_focus = Field::Days;
    if (!ReadCount(daysText, 1, kMaxSize, days, messages)) return false;
    m_focus = Field::Slots;
    if (!ReadCount(slotsText, 1, kMaxSize, slots, messages)) return false;
    m_focus = Field::Staff;
    if (!ReadCount(staffText, 1, kMaxSize, staff, messages)) return false;
    m_focus = Field::MinFree;
    if (!ReadCount(minFreeText, 0, kMaxSize, minFree, messages)) return false;
    // Example: 7 days allow up to 7 free days, and 8 is refused with the days named in the
    // message.
    if (minFree > days) {
        messages.ShowBox("Minimum Free Days per Period can be at most the Days in Period (" +
                             std::to_string(days) + ")",
                         {});
        return false;
    }
    m_focus = Field::Demand;
    // INT_MAX is only the reading bound here; the real limit, the staff count, is checked next.
    if (!ReadCount(demandText, 1, INT_MAX, demand, messages)) return false;
    if (demand > staff) {
        messages.ShowBox("Default demand per shift can be at most the Total Staff (" + std::to_string(staff) +
                             "): a nurse works one shift at a time",
                         {});
        return false;
    }
    // Set takes staff, slots, days, free days and demand, an order that differs from the reading
    // order.
    m_schedule.Set(static_cast<int>(staff), static_cast<int>(slots), static_cast<int>(days),
                   static_cast<int>(minFree), static_cast<int>(demand));
    return true;
}

} // namespace TavDialogs

/*
 * Reads the two counts typed on the sizes page. In assignment mode it also lets the balance dialog
 * confirm unequal counts before storing them.
 */
#include "workbench/dialogs/transport/TransNumDlgModel.hpp"

#include "workbench/Validation.hpp"
#include "workbench/dialogs/NumberFields.hpp"
#include "workbench/dialogs/transport/WarningDlgModel.hpp"

namespace TavDialogs {

namespace {

// Four checks run in order, and each reports its own refusal. `count` is written only when all of
// them pass, so it lies between 1 and kMaxCount.
bool ReadCount(const std::string& text, int& count, DialogMessages& messages) {
    unsigned value = 0;
    if (!CheckCountBounds(text, 1, TransNumDlgModel::kMaxCount, messages)) return false;
    if (!ReadUIntField(text, value, messages)) return false;
    if (!TavWorkbench::DDV_MinUInt(value, 1, messages)) return false;
    if (!CheckIntRange(value, 1, TransNumDlgModel::kMaxCount, messages)) return false;
    count = static_cast<int>(value);
    return true;
}

} // namespace

bool TransNumDlgModel::OnOK(WizardHost& host, DialogMessages& messages) {
    int sources = 0, destinations = 0;
    // The focus is set before each read, so a refusal leaves it on the field that failed.
    m_focus = Field::Sources;
    if (!ReadCount(sourcesText, sources, messages)) return false;
    m_focus = Field::Destinations;
    if (!ReadCount(destinationsText, destinations, messages)) return false;
    m_focus = Field::Sources;
    if (m_assignment && sources != destinations) {
        WarningDlgModel warning(true, sources, destinations);
        // An Ok end of the warning keeps this dialog open with the focus on the sources. Any other
        // end accepts the counts.
        if (host.Run(warning) == DialogEnd::Ok) return false;
    }
    m_sources = sources;
    m_destinations = destinations;
    return true;
}

} // namespace TavDialogs

/*
 * Collects a quantity for each source and destination row, labelled S[i] and D[i]. One cell editor
 * steps through both lists, sources first. OnOK parses and sums both lists and keeps the values
 * when the totals match. Otherwise it runs a warning dialog and may add a dummy row holding the
 * difference to the smaller side, enabling Remove Dummy. RemoveDummy drops that row again; while a
 * dummy is present, a second mismatch only explains the choices.
 */
#include "workbench/dialogs/transport/BothQuantDlgModel.hpp"

#include "workbench/Validation.hpp"
#include "workbench/dialogs/lp/LPText.hpp"
#include "workbench/dialogs/transport/WarningDlgModel.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace TavDialogs {

namespace {

std::vector<BothQuantDlgModel::Row> Labelled(const char* prefix, int count) {
    std::vector<BothQuantDlgModel::Row> rows;
    for (int i = 0; i < count; ++i)
        rows.push_back({TransportLabel(prefix, i), ""});
    return rows;
}

std::string Format(const char* format, double value) {
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

} // namespace

std::string TransportLabel(const char* prefix, int index) {
    return std::string(prefix) + "[" + std::to_string(index) + "]";
}

std::string DummyLabel(const char* prefix, int index) {
    return TransportLabel(prefix, index) + " (Dummy)";
}

BothQuantDlgModel::BothQuantDlgModel(int sources, int destinations)
    : m_sources(Labelled("S", sources)), m_destinations(Labelled("D", destinations)) {}

void BothQuantDlgModel::OpenEditor(Grid grid, int row) {
    // Rows count from 1, and a row outside the grid leaves both the grid and the row unchanged.
    if (row < 1 || row > static_cast<int>(Rows(grid).size())) return;
    m_active = grid;
    m_editorRow = row;
}

void BothQuantDlgModel::MoveEditorDown() {
    const int rows = static_cast<int>(Rows(m_active).size());
    // Down wraps from the last row to the first, and Up from the first to the last, within the
    // active grid only.
    if (rows > 0) m_editorRow = m_editorRow >= rows ? 1 : m_editorRow + 1;
}

void BothQuantDlgModel::MoveEditorUp() {
    const int rows = static_cast<int>(Rows(m_active).size());
    if (rows > 0) m_editorRow = m_editorRow <= 1 ? rows : m_editorRow - 1;
}

// Unlike Down, Next carries on from the last source into the first destination. It returns false
// only when there is no further row to move to.
bool BothQuantDlgModel::MoveEditorNext() {
    if (m_editorRow < static_cast<int>(Rows(m_active).size())) {
        ++m_editorRow;
        return true;
    }
    if (m_active == Grid::Sources && !m_destinations.empty()) {
        OpenEditor(Grid::Destinations, 1);
        return true;
    }
    return false;
}

bool BothQuantDlgModel::MoveEditorPrevious() {
    if (m_editorRow > 1) {
        --m_editorRow;
        return true;
    }
    if (m_active == Grid::Destinations && !m_sources.empty()) {
        // Previous from the first destination goes back to the last source.
        OpenEditor(Grid::Sources, static_cast<int>(m_sources.size()));
        return true;
    }
    return false;
}

void BothQuantDlgModel::RemoveDummy() {
    m_removeEnabled = false;
    // OnOK appends the dummy, so it is the last row of its list and pop_back removes it.
    if (m_dummyDestination && !m_destinations.empty()) m_destinations.pop_back();
    if (m_dummySource && !m_sources.empty()) m_sources.pop_back();
    m_dummySource = m_dummyDestination = false;
    // Keeps the editor inside the shortened grid, on row 1 at least even when the grid is empty.
    m_editorRow = std::clamp(m_editorRow, 1, std::max<int>(1, static_cast<int>(Rows(m_active).size())));
}

std::string BothQuantDlgModel::DifferenceText(double difference) {
    const double whole = std::round(difference);
    // A difference within a relative tolerance of a whole number prints without decimals. For
    // example, 3 prints as "3" and 2.5 as "2.500000".
    if (std::fabs(difference - whole) <= kTolerance * std::max(1.0, std::fabs(difference)))
        return Format("%.0f", whole);
    return Format("%f", difference);
}

bool BothQuantDlgModel::SameTotal(double a, double b) {
    // The tolerance scales with the larger total, so sums that differ only by rounding count as
    // equal.
    return std::fabs(a - b) <= kTolerance * std::max({1.0, std::fabs(a), std::fabs(b)});
}

bool BothQuantDlgModel::OnOK(WizardHost& host) {
    DialogMessages& messages = host.Messages();
    double sums[2] = {0.0, 0.0};
    std::vector<double> values[2];
    for (Grid grid : {Grid::Sources, Grid::Destinations}) {
        const auto& rows = Rows(grid);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            double value = 0.0;
            // A cell must pass both the numeric check and the parse; on failure the editor goes to
            // the offending row.
            if (!IsNumericCell(rows[i].quantity) ||
                !TavWorkbench::SimpleFloatParse(rows[i].quantity, value)) {
                messages.ShowBox(NonNumericMessage(rows[i].label), {});
                OpenEditor(grid, static_cast<int>(i) + 1);
                return false;
            }
            // A source cannot supply, nor a destination take, less than nothing.
            if (value < 0.0) {
                messages.ShowBox("Negative Data in " + rows[i].label, {});
                OpenEditor(grid, static_cast<int>(i) + 1);
                return false;
            }
            values[static_cast<int>(grid)].push_back(value);
            sums[static_cast<int>(grid)] += value;
        }
    }
    const double supply = sums[static_cast<int>(Grid::Sources)];
    const double demand = sums[static_cast<int>(Grid::Destinations)];
    // Only matching totals store the values; every other path returns false and leaves them
    // unchanged.
    if (SameTotal(supply, demand)) {
        m_supplies = values[static_cast<int>(Grid::Sources)];
        m_demands = values[static_cast<int>(Grid::Destinations)];
        return true;
    }
    if (!m_dummySource && !m_dummyDestination) {
        WarningDlgModel warning(false, supply, demand);
        // When the warning ends with Ok, no dummy is added and the editor goes to the first
        // source. Any other end adds the dummy.
        if (host.Run(warning) == DialogEnd::Ok) {
            OpenEditor(Grid::Sources, 1);
            return false;
        }
        // The dummy is numbered like the other rows: the costs page and the results name it so.
        const std::string difference = DifferenceText(std::fabs(supply - demand));
        // The smaller side gets the dummy. Supply 80 against demand 100 adds the source "S[n]
        // (Dummy)" with 20, where n is the current source count.
        if (supply < demand) {
            const Row dummy{DummyLabel("S", static_cast<int>(m_sources.size())), difference};
            m_sources.push_back(dummy);
            m_dummySource = true;
        } else {
            const Row dummy{DummyLabel("D", static_cast<int>(m_destinations.size())), difference};
            m_destinations.push_back(dummy);
            m_dummyDestination = true;
        }
        m_removeEnabled = true;
        // Returns false even after adding the dummy, so the dialog stays open with the dummy row
        // in place.
        return false;
    }
    // Reached when a dummy already exists and the totals still differ, for example after the
    // dummy's quantity was edited.
    messages.ShowBox("Sources = " + Format("%.3f", supply) + " Destinations = " + Format("%.3f", demand) +
                         "\r\nYou must Remove Dummy\r\nor Edit Quantities\r\nor Cancel",
                     {});
    return false;
}

} // namespace TavDialogs

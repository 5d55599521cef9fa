#include "workbench/dialogs/import/GetExcelDataDlgModel.hpp"

#include "workbench/ConstantRefusal.hpp"
#include "workbench/Validation.hpp"

#include "platform/TextTokens.hpp"

#include <climits>
#include <cmath>
#include <fstream>
#include <iterator>
#include <system_error>

namespace TavDialogs {

namespace {

// The cell's number truncated toward zero; nothing when it is not a number or not an int.
std::optional<int> WholeNumber(const SpreadsheetBlock::Cell& cell) {
    if (!cell.isNumber) return std::nullopt;
    const double truncated = std::trunc(cell.number);
    if (truncated < INT_MIN || truncated > INT_MAX) return std::nullopt;
    return static_cast<int>(truncated);
}

std::string Trimmed(const std::string& text) {
    const auto start = text.find_first_not_of(" \t\r\n");
    const auto end = text.find_last_not_of(" \t\r\n");
    return start == std::string::npos ? std::string() : text.substr(start, end - start + 1);
}

bool IsBlankCell(const SpreadsheetBlock::Cell& cell) {
    return Trimmed(cell.text).empty();
}

// Notes a number that was not whole as "1.2 to 1".
void NoteCut(const SpreadsheetBlock::Cell& cell, int value, std::vector<std::string>* cuts) {
    if (cuts == nullptr || cell.number == static_cast<double>(value)) return;
    cuts->push_back(Trimmed(cell.text) + " to " + std::to_string(value));
}

// The text of `block` by rows or by columns; nothing once a box has said why there is none.
std::optional<std::string> WrittenOrRefused(const SpreadsheetBlock& block, bool byRows,
                                            std::vector<std::string>* cuts, DialogMessages& messages) {
    std::string refusal;
    const auto text = GetExcelDataDlgModel::BlockText(block, byRows, cuts, &refusal);
    if (!refusal.empty()) {
        messages.ShowBox(refusal, {});
        return std::nullopt;
    }
    if (!text || text->size() > GetExcelDataDlgModel::kMaxText) {
        messages.ShowBox(GetExcelDataDlgModel::kUnexpected, {});
        return std::nullopt;
    }
    return text;
}

} // namespace

std::string GetExcelDataDlgModel::CutMessage(const std::vector<std::string>& cuts) {
    if (cuts.empty()) return {};
    constexpr std::size_t kShown = 3;
    std::string text = cuts.size() == 1 ? "A number that is not whole was cut to a whole number: "
                                        : std::to_string(cuts.size()) +
                                              " numbers that are not whole were cut to whole numbers: ";
    for (std::size_t i = 0; i < cuts.size() && i < kShown; ++i)
        text += (i == 0 ? "" : ", ") + cuts[i];
    if (cuts.size() > kShown) text += ", ...";
    return text;
}

std::optional<std::string> GetExcelDataDlgModel::BlockText(const SpreadsheetBlock& block, bool byRows,
                                                           std::vector<std::string>* cuts,
                                                           std::string* refusal) {
    if (block.Rows() == 0 || block.IsBlank()) return std::nullopt;
    if (block.Rows() == 1 && block.Cols() == 1) {
        const auto value = WholeNumber(block.At(1, 1));
        if (!value) return std::nullopt;
        NoteCut(block.At(1, 1), *value, cuts);
        return std::to_string(*value);
    }
    // A row or column without a single number (a heading, a blank line) is left out: it would
    // give an empty sub-list, which is no list value. A number too large still counts, so that a
    // column of them is refused rather than taken for labels.
    std::vector<int> rows;
    std::vector<int> cols;
    for (int r = 1; r <= block.Rows(); ++r)
        for (int c = 1; c <= block.Cols(); ++c)
            if (block.At(r, c).isNumber) {
                rows.push_back(r);
                break;
            }
    for (int c = 1; c <= block.Cols(); ++c)
        for (int r = 1; r <= block.Rows(); ++r)
            if (block.At(r, c).isNumber) {
                cols.push_back(c);
                break;
            }
    if (rows.empty()) return std::nullopt;
    const std::vector<int>& groups = byRows ? rows : cols;
    const std::vector<int>& cells = byRows ? cols : rows;
    // Any cell among the numbers that gives no number would move the values after it into
    // another column (or row): the whole block is refused instead, naming the cell.
    const auto refuse = [&](int row, int col, const std::string& why) -> std::optional<std::string> {
        if (refusal != nullptr) *refusal = BadCellMessage(row, col, block.At(row, col).text, why);
        return std::nullopt;
    };
    std::string text;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        if (cells.size() > 1) text += "[";
        bool first = true;
        // A blank cell ends its row (or column) early, as a shorter row of the block does; one
        // with a number after it is refused.
        std::optional<int> blank;
        for (int k : cells) {
            const int row = byRows ? groups[g] : k;
            const int col = byRows ? k : groups[g];
            const SpreadsheetBlock::Cell& cell = block.At(row, col);
            if (IsBlankCell(cell)) {
                if (!blank) blank = k;
                continue;
            }
            if (blank) return refuse(byRows ? row : *blank, byRows ? *blank : col, kEmptyCell);
            if (!cell.isNumber) return refuse(row, col, kNotANumber);
            const auto value = WholeNumber(cell);
            if (!value) return refuse(row, col, kOutOfRange);
            NoteCut(cell, *value, cuts);
            if (!first) text += ",";
            text += std::to_string(*value);
            first = false;
        }
        if (cells.size() > 1) text += "]";
        if (g + 1 < groups.size()) {
            text += ",";
            if ((g + 1) % 8 == 0) text += "\r\n";
        }
        if (text.size() > kMaxText) return text;
    }
    return text;
}

std::string GetExcelDataDlgModel::BadCellMessage(int row, int col, const std::string& text,
                                                 const std::string& why) {
    std::string message = "Row " + std::to_string(row) + ", column " + std::to_string(col);
    const std::string shown = Trimmed(text);
    if (!shown.empty()) message += " (\"" + Platform::TextTokens::Shown(shown) + "\")";
    return message + " " + why +
           ". Nothing was imported: leaving the cell out would move the values after it. Correct the "
           "cell, or copy a block without it.";
}

void GetExcelDataDlgModel::ImportText(const std::string& text, char separator, DialogMessages& messages) {
    if (text.empty()) {
        messages.ShowBox(kNothingSelected, {});
        return;
    }
    if (text.find('\0') != std::string::npos) {
        messages.ShowBox(kUnexpected, {});
        return;
    }
    const SpreadsheetBlock block = SpreadsheetBlock::Parse(text, separator);
    if (block.TooLarge()) {
        messages.ShowBox(kUnexpected, {});
        return;
    }
    if (block.IsBlank()) return;
    std::vector<std::string> cuts;
    const auto imported = WrittenOrRefused(block, byRows, &cuts, messages);
    if (!imported) return;
    m_text = *imported;
    m_block = block;
    // Said before OK, so that nobody stores a cut value unawares; the import stands, so it is a
    // notice, not a refusal.
    if (!cuts.empty()) messages.ShowInfo(CutMessage(cuts), {});
}

void GetExcelDataDlgModel::ChooseByRows(bool rows, DialogMessages& messages) {
    if (rows == byRows) return;
    if (m_block) {
        // The cuts were told at the import.
        const auto text = WrittenOrRefused(*m_block, rows, nullptr, messages);
        if (!text) return;
        m_text = *text;
    }
    byRows = rows;
}

void GetExcelDataDlgModel::ImportClipboard(const std::optional<std::string>& clipboardText,
                                           DialogMessages& messages) {
    if (!clipboardText) {
        messages.ShowBox(kNoText, {});
        return;
    }
    ImportText(*clipboardText, '\t', messages);
}

void GetExcelDataDlgModel::ImportFile(const std::filesystem::path& path, DialogMessages& messages) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    std::ifstream in(path, std::ios::binary);
    if (error || !in || size > kMaxFileBytes) {
        messages.ShowBox(kCannotRead, {});
        return;
    }
    std::string text(static_cast<std::size_t>(size), '\0');
    if (size > 0 && !in.read(text.data(), static_cast<std::streamsize>(size))) {
        messages.ShowBox(kCannotRead, {});
        return;
    }
    const std::string extension = path.extension().string();
    const char separator = extension == ".tsv" || extension == ".tab" || extension == ".TSV"
                               ? '\t'
                               : SpreadsheetBlock::GuessSeparator(text);
    ImportText(text, separator, messages);
}

bool GetExcelDataDlgModel::OnOK(DialogMessages& messages) {
    m_focus = Field::ID;
    if (idText.empty()) {
        messages.ShowBox(kIdRequired, {});
        return false;
    }
    if (!TavWorkbench::ValidateIdentifier(idText, m_keyWords, m_model.domains, m_model.variables,
                                          m_model.constraints, m_model.constants,
                                          TavWorkbench::ElementKind::Constant, -1, messages))
        return false;
    m_focus = Field::Data;
    if (m_text.empty()) {
        messages.ShowBox(kNoData, {});
        return false;
    }
    if (!TavWorkbench::CheckListSyntax(m_text, false, nullptr, messages)) return false;
    if (const std::string why = TavWorkbench::ConstantRefusal(m_model.constants, GetConstant());
        !why.empty()) {
        messages.ShowBox("The data is not a list the problem can hold: " + why, {});
        return false;
    }
    return true;
}

TavWorkbench::CConstant GetExcelDataDlgModel::GetConstant() const {
    return TavWorkbench::CConstant(idText, m_text, TavWorkbench::CConstant::Type::List);
}

} // namespace TavDialogs

#pragma once
// Imports a block of integer cells copied in a spreadsheet program (the clipboard's text) or
// read from a CSV or tab-separated file, as a new list constant: one value, or a list of
// sub-lists by rows or by columns. The imported text is shown read-only until OK.

#include "workbench/dialogs/DialogMessages.hpp"
#include "workbench/dialogs/import/SpreadsheetBlock.hpp"
#include "workbench/model/CConstant.hpp"
#include "workbench/model/CKeyWords.hpp"
#include "workbench/model/TavModel.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace TavDialogs {

class GetExcelDataDlgModel {
public:
    static constexpr const char* kTitle = "Getting Data from Excel";
    // The most the imported text may hold.
    static constexpr std::size_t kMaxText = 500000;
    // The largest file read.
    static constexpr std::uintmax_t kMaxFileBytes = 16u << 20;

    // The messages, in the order a user may meet them.
    static constexpr const char* kCannotRead = "Failed to fire Excel";
    static constexpr const char* kNoText = "Excel seems to be missing";
    static constexpr const char* kNothingSelected = "Nothing seems selected in Excel";
    static constexpr const char* kUnexpected = "Not expected Data type from Excel";
    static constexpr const char* kIdRequired = "ID required";
    static constexpr const char* kNoData = "No Data loaded";
    // Why a cell among the numbers of a block refuses the block (BadCellMessage).
    static constexpr const char* kNotANumber = "is not a number";
    static constexpr const char* kOutOfRange =
        "is out of range: a list holds whole numbers from -2147483648 to 2147483647";
    static constexpr const char* kEmptyCell = "is empty, with numbers after it";

    enum class Field { ID, Data };

    // The problem's collections, which the new id must not clash with; they must outlive the model.
    GetExcelDataDlgModel(const TavWorkbench::TavModel& model, const TavWorkbench::CKeyWords& keyWords)
        : m_model(model), m_keyWords(keyWords) {}

    std::string idText;
    // Sub-lists by rows ("By Rows", the default) or by columns, for the next import.
    bool byRows = true;
    // "By Rows" or "By Columns" chosen: an imported block is written again that way. When that
    // way refuses it (a blank cell with a number after it in a column, say), the box says why
    // and the choice and the text stay as they were.
    void ChooseByRows(bool rows, DialogMessages& messages);
    // The imported text, shown read-only.
    const std::string& ImportedText() const { return m_text; }

    // The clipboard's text (nothing when it holds none: "Excel seems to be missing").
    void ImportClipboard(const std::optional<std::string>& clipboardText, DialogMessages& messages);
    // A CSV or tab-separated file ("Failed to fire Excel" when it cannot be read).
    void ImportFile(const std::filesystem::path& path, DialogMessages& messages);
    // Text with `separator` between cells: no text at all, "Nothing seems selected in Excel";
    // only blank cells, nothing changes; one cell, its number truncated to a whole number (a cell
    // that is not a number: "Not expected Data type from Excel"); a block, "[..],[..]" groups by
    // rows or by columns (brackets only around groups of more than one cell; rows and columns
    // without a number, such as headings, are left out; blank cells at the end of a group write
    // nothing; a line break after every eighth group but the last). A cell of the rows and
    // columns kept that is not a number, is out of range, or is blank with a number after it in
    // its group refuses the block with BadCellMessage. Numbers that are not whole are cut toward
    // zero, and an information box says so. A text longer than kMaxText, or a block of more than
    // SpreadsheetBlock::kMaxCells cells, is refused with "Not expected Data type from Excel". A refusal keeps
    // the text imported before.
    void ImportText(const std::string& text, char separator, DialogMessages& messages);

    // The id ("ID required"; then the identifier checks against every collection), then some
    // imported text ("No Data loaded"), then the list check of the text, and last the parser's
    // own reading of the constant's definition (refused with its message).
    bool OnOK(DialogMessages& messages);
    Field Focus() const { return m_focus; }
    // After OK: the list constant (type 2) to append.
    TavWorkbench::CConstant GetConstant() const;

    // The imported text of a block, as ImportText writes it; empty when nothing is imported.
    // Each number that was not whole is noted in `cuts` (when given) as "1.2 to 1"; a cell that
    // refuses the block leaves its message in `refusal` (when given).
    static std::optional<std::string> BlockText(const SpreadsheetBlock& block, bool byRows,
                                                std::vector<std::string>* cuts = nullptr,
                                                std::string* refusal = nullptr);
    // The box that refuses a block for the cell at `row`, `col` (from 1) holding `text`, with
    // `why` (kNotANumber, kOutOfRange, kEmptyCell); the text is shown safely and shortened.
    static std::string BadCellMessage(int row, int col, const std::string& text, const std::string& why);
    // The box that tells of numbers cut to whole numbers; empty for none.
    static std::string CutMessage(const std::vector<std::string>& cuts);

private:
    const TavWorkbench::TavModel& m_model;
    const TavWorkbench::CKeyWords& m_keyWords;
    std::string m_text;
    // The block m_text was written from, for a later change between rows and columns.
    std::optional<SpreadsheetBlock> m_block;
    Field m_focus = Field::ID;
};

} // namespace TavDialogs

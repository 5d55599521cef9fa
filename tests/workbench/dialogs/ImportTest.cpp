// The spreadsheet import: cells from the clipboard's text or a file, and the constant they make.
#include "WizardScript.hpp"

#include "workbench/dialogs/import/GetExcelDataDlgModel.hpp"

#include "TempFolder.hpp"

#include <gtest/gtest.h>

#include <fstream>

using namespace TavDialogs;

namespace {

class Import : public ::testing::Test {
protected:
    Import() : dialog(model, keyWords) {}

    std::string Clip(const std::string& text, bool byRows = true) {
        dialog.byRows = byRows;
        dialog.ImportClipboard(text, messages);
        return dialog.ImportedText();
    }

    TavWorkbench::TavModel model;
    TavWorkbench::CKeyWords keyWords;
    WizardMessages messages;
    GetExcelDataDlgModel dialog;
};

TEST_F(Import, BlocksByRowsAndByColumns) {
    const struct {
        const char* clipboard;
        bool byRows;
        const char* text;
        // The box shown at the import (numbers cut to whole numbers); empty for none.
        const char* box;
    } cases[] = {
        {"1\t2\t3\n4\t5\t6\n", true, "[1,2,3],[4,5,6]", ""},
        {"1\t2\t3\n4\t5\t6\n", false, "[1,4],[2,5],[3,6]", ""},
        {"7.9\n", true, "7", "A number that is not whole was cut to a whole number: 7.9 to 7"},
        {"-7.9", true, "-7", "A number that is not whole was cut to a whole number: -7.9 to -7"},
        {"1\t2\t3\n", true, "[1,2,3]", ""},
        {"1\n2\n3\n", true, "1,2,3", ""},
        // A column, a row, without a number is left out; a blank cell at the end of a row or a
        // column writes nothing.
        {"1\t2\tx\n", true, "[1,2]", ""},
        {"\"1\"\t2\r\n3\t\"4\"\r\n", true, "[1,2],[3,4]", ""},
        {"1\t\n2\t3\n", true, "[1],[2,3]", ""},
        {"1\t2\n\n3\t4\n\n\n", true, "[1,2],[3,4]", ""},
        {"1\n\t\t\n2\n", true, "1,2", ""},
        // The results grid copied with its heading row and label column.
        {"\tSolution 1\nx[0]\t1.2\nx[1]\t0.8\nx[2]\t1\nCost\t9.7\n", true, "1,0,1,9",
         "3 numbers that are not whole were cut to whole numbers: 1.2 to 1, 0.8 to 0, 9.7 to 9"},
        {"Row\tA\tB\nr1\t1\t2\nr2\t3\t4\n", false, "[1,3],[2,4]", ""},
        {"1.5\t2.5\t3.5\t4.5\n", true, "[1,2,3,4]",
         "4 numbers that are not whole were cut to whole numbers: 1.5 to 1, 2.5 to 2, 3.5 to 3, ..."},
    };
    for (const auto& c : cases) {
        WizardMessages boxes;
        GetExcelDataDlgModel fresh(model, keyWords);
        fresh.byRows = c.byRows;
        fresh.ImportClipboard(std::string(c.clipboard), boxes);
        EXPECT_EQ(fresh.ImportedText(), c.text) << c.clipboard;
        EXPECT_EQ(boxes.shown,
                  std::string(c.box).empty() ? std::vector<std::string>{} : std::vector<std::string>{c.box})
            << c.clipboard;
        EXPECT_EQ(boxes.notices, boxes.shown) << c.clipboard << ": the import goes on, so no error's box";
        // What is imported is a constant the problem's parser takes.
        fresh.idText = "Pasted";
        EXPECT_TRUE(fresh.OnOK(boxes)) << c.clipboard << ": " << boxes.Last();
    }
}

// A cell among the numbers that gives none refuses the whole block, and the box names it: left
// out, it would move the values after it into another column. What was imported before stays.
TEST_F(Import, ACellAmongTheNumbersThatIsNoNumberRefusesTheBlock) {
    const auto box = [](const std::string& cell, const char* why) {
        return cell + " " + why +
               ". Nothing was imported: leaving the cell out would move the values after it. Correct the "
               "cell, or copy a block without it.";
    };
    const std::string longText(60, 'a');
    const struct {
        std::string clipboard;
        bool byRows;
        std::string box;
    } cases[] = {
        {"1\tabc\t5\n2\t3\t4\n", true, box("Row 1, column 2 (\"abc\")", GetExcelDataDlgModel::kNotANumber)},
        {"1\tabc\t5\n2\t3\t4\n", false, box("Row 1, column 2 (\"abc\")", GetExcelDataDlgModel::kNotANumber)},
        {"1\t99999999999\n2\t3\n", true,
         box("Row 1, column 2 (\"99999999999\")", GetExcelDataDlgModel::kOutOfRange)},
        // A column of numbers too large is no heading: it is refused, not left out.
        {"1\t1e10\n2\t-3e10\n", true, box("Row 1, column 2 (\"1e10\")", GetExcelDataDlgModel::kOutOfRange)},
        {"1\t\t5\n2\t3\t4\n", true, box("Row 1, column 2", GetExcelDataDlgModel::kEmptyCell)},
        {"1\t\t5\n2\t3\t4\n", false, box("Row 1, column 2", GetExcelDataDlgModel::kEmptyCell)},
        // Headings and labels are still left out; the cell is named where the user sees it.
        {"Row\tA\tB\nr1\t1\t2\nr2\t3\tn/a\n", false,
         box("Row 3, column 3 (\"n/a\")", GetExcelDataDlgModel::kNotANumber)},
        // Hostile text is shown shortened, control bytes as '?'.
        {"1\t2\n3\t\x01" + longText + "\n", true,
         box("Row 2, column 2 (\"?" + longText.substr(0, 39) + "...\")", GetExcelDataDlgModel::kNotANumber)},
    };
    for (const auto& c : cases) {
        WizardMessages boxes;
        GetExcelDataDlgModel fresh(model, keyWords);
        fresh.idText = "Typed";
        fresh.ImportClipboard(std::string("7"), boxes);
        fresh.byRows = c.byRows;
        fresh.ImportClipboard(c.clipboard, boxes);
        EXPECT_EQ(boxes.shown, std::vector<std::string>{c.box}) << c.clipboard;
        EXPECT_TRUE(boxes.notices.empty()) << c.clipboard << ": a refusal is an error's box";
        EXPECT_EQ(fresh.ImportedText(), "7") << c.clipboard << ": the text imported before stays";
        EXPECT_EQ(fresh.idText, "Typed") << c.clipboard;
    }
}

// A line break after every eighth group, but none after the last, so that the list check passes.
TEST_F(Import, LineBreaksAfterEveryEighthGroupButTheLast) {
    std::string rows;
    for (int r = 1; r <= 16; ++r)
        rows += std::to_string(r) + "\t0\n";
    const std::string text = Clip(rows);
    EXPECT_NE(text.find("[8,0],\r\n[9,0]"), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 8), "],[16,0]") << "no line break after the sixteenth group";
    dialog.idText = "Data16";
    EXPECT_TRUE(dialog.OnOK(messages)) << messages.Last();
}

TEST_F(Import, ClipboardAndFileGiveTheSameConstant) {
    const std::string block = "3\t1\t4\t1\n5\t9\t2\t6\n5\t3\t5\t8\n";
    Clip(block);
    const std::string fromClipboard = dialog.ImportedText();
    EXPECT_EQ(fromClipboard, "[3,1,4,1],[5,9,2,6],[5,3,5,8]");
    TempFolder folder;
    for (const auto& [name, content] :
         std::vector<std::pair<std::string, std::string>>{{"block.csv", "3,1,4,1\r\n5,9,2,6\r\n5,3,5,8\r\n"},
                                                          {"block.tsv", block},
                                                          {"semicolons.csv", "3;1;4;1\n5;9;2;6\n5;3;5;8"}}) {
        std::ofstream(folder.Path() / name, std::ios::binary) << content;
        GetExcelDataDlgModel fromFile(model, keyWords);
        fromFile.ImportFile(folder.Path() / name, messages);
        EXPECT_EQ(fromFile.ImportedText(), fromClipboard) << name;
    }
    dialog.idText = "Table";
    ASSERT_TRUE(dialog.OnOK(messages));
    const auto constant = dialog.GetConstant();
    EXPECT_EQ(constant.GetType(), TavWorkbench::CConstant::Type::List);
    EXPECT_EQ(constant.GetModelText(), "Table := [[3,1,4,1],[5,9,2,6],[5,3,5,8]];");
}

// "By Rows" or "By Columns" chosen after an import writes the block again that way, and OK takes
// what is shown; a way that refuses the block says why and leaves the choice and the text.
TEST_F(Import, ChoosingRowsOrColumnsAfterAnImportWritesTheBlockAgain) {
    EXPECT_EQ(Clip("1\t2\n4\t5\n7\t8.5\n"), "[1,2],[4,5],[7,8]");
    ASSERT_EQ(messages.shown.size(), 1u) << "the cut is told at the import";
    dialog.ChooseByRows(false, messages);
    EXPECT_FALSE(dialog.byRows);
    EXPECT_EQ(dialog.ImportedText(), "[1,4,7],[2,5,8]");
    dialog.idText = "W";
    ASSERT_TRUE(dialog.OnOK(messages)) << messages.Last();
    EXPECT_EQ(dialog.GetConstant().GetModelText(), "W := [[1,4,7],[2,5,8]];");
    dialog.ChooseByRows(true, messages);
    EXPECT_EQ(dialog.ImportedText(), "[1,2],[4,5],[7,8]");
    EXPECT_EQ(messages.shown.size(), 1u) << "and only then";

    // The first row is short: by rows it ends early, by columns its gap has a number after it.
    EXPECT_EQ(Clip("1\t2\n4\t5\t6\n"), "[1,2],[4,5,6]");
    dialog.ChooseByRows(false, messages);
    EXPECT_EQ(messages.Last(),
              GetExcelDataDlgModel::BadCellMessage(1, 3, "", GetExcelDataDlgModel::kEmptyCell));
    EXPECT_TRUE(dialog.byRows);
    EXPECT_EQ(dialog.ImportedText(), "[1,2],[4,5,6]");
}

TEST_F(Import, EachMessageAndWhatStays) {
    TempFolder folder;
    model.domains.AddBoolDomain("Taken");
    const auto refusedImport = [&](const std::function<void()>& import, const std::string& message) {
        messages.shown.clear();
        dialog.ImportClipboard(std::string("5"), messages);
        import();
        EXPECT_EQ(messages.shown, std::vector<std::string>{message});
        EXPECT_EQ(dialog.ImportedText(), "5") << message << ": the text imported before stays";
    };
    refusedImport([&] { dialog.ImportFile(folder.Path() / "missing.csv", messages); },
                  "Failed to fire Excel");
    refusedImport([&] { dialog.ImportClipboard(std::nullopt, messages); }, "Excel seems to be missing");
    refusedImport([&] { dialog.ImportClipboard(std::string(), messages); },
                  "Nothing seems selected in Excel");
    refusedImport([&] { dialog.ImportClipboard(std::string("abc\n"), messages); },
                  "Not expected Data type from Excel");
    refusedImport([&] { dialog.ImportClipboard(std::string("1e10"), messages); },
                  "Not expected Data type from Excel");
    std::string tooMuch;
    for (int r = 0; r < 70000; ++r)
        tooMuch += "1234567\n";
    refusedImport([&] { dialog.ImportClipboard(tooMuch, messages); }, "Not expected Data type from Excel");
    // Few characters, but a block of 601 rows by 2001 columns: refused before it takes the memory.
    std::string wide(2000, '\t');
    for (int r = 0; r < 600; ++r)
        wide += "\n1";
    refusedImport([&] { dialog.ImportClipboard(wide, messages); }, "Not expected Data type from Excel");

    messages.shown.clear();
    dialog.ImportClipboard(std::string("\t\n"), messages);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(dialog.ImportedText(), "5") << "an empty selection changes nothing";

    const struct {
        const char* id;
        const char* message;
        GetExcelDataDlgModel::Field focus;
    } ids[] = {
        {"", "ID required", GetExcelDataDlgModel::Field::ID},
        {"taken", "The id is already in use for a Domain, Please Change", GetExcelDataDlgModel::Field::ID},
        {"1x", "ID must start with a letter", GetExcelDataDlgModel::Field::ID},
    };
    for (const auto& c : ids) {
        dialog.idText = c.id;
        EXPECT_FALSE(dialog.OnOK(messages));
        EXPECT_EQ(messages.Last(), c.message);
        EXPECT_EQ(dialog.Focus(), c.focus);
    }
    GetExcelDataDlgModel empty(model, keyWords);
    empty.idText = "Fresh";
    EXPECT_FALSE(empty.OnOK(messages));
    EXPECT_EQ(messages.Last(), "No Data loaded");
    EXPECT_EQ(empty.Focus(), GetExcelDataDlgModel::Field::Data);
}

} // namespace

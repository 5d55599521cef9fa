// The comma-separated export: the transposed layout with and without headings, the quoting of
// fields that need it, and the two failures, each leaving the document as it was.

#include "../RecordingMessages.hpp"
#include "../TempFolder.hpp"

#include "workbench/CTavDoc.hpp"
#include "workbench/HeadlessSolveDriver.hpp"
#include "workbench/views/ResultsExport.hpp"

#include <gtest/gtest.h>

using namespace TavWorkbench;

namespace {

// Builds two columns, x at index 0 and y at index 1, each holding two solution values, so the
// export has two solutions to lay out.
CSolutionArray TwoSolutions() {
    CSolutionArray store;
    store.GetVarSolution(0, "x")->AddValue("1");
    store.GetVarSolution(0, "x")->AddValue("2");
    store.GetVarSolution(1, "y")->AddValue("3");
    store.GetVarSolution(1, "y")->AddValue("4");
    return store;
}

} // namespace

TEST(ResultsExport, OneLinePerColumn) {
    const CSolutionArray store = TwoSolutions();
    // Each line is one variable's column, so the store's two columns become two lines. With
    // headings, a first line of "Variable" and one "Solution n" per solution is added. Every line
    // ends with CR LF.
    EXPECT_EQ(ResultsCsvText(store, true), "Variable,Solution 1,Solution 2\r\nx,1,2\r\ny,3,4\r\n");
    EXPECT_EQ(ResultsCsvText(store, false), "x,1,2\r\ny,3,4\r\n");
    // An empty store writes nothing, not even the heading line.
    EXPECT_EQ(ResultsCsvText(CSolutionArray(), true), "");
}

TEST(ResultsExport, FieldsAreQuotedOnlyWhereNeeded) {
    // A field is enclosed in quotes when it holds a comma, a double quote or a line break, and
    // inner quotes are doubled; spaces, braces and signs leave it bare.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"12", "12"},
        {"-3.5", "-3.5"},
        {"[1,2]", "\"[1,2]\""},
        {"{}", "{}"},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"a\r\nb", "\"a\r\nb\""},
        {"", ""},
        {"red green", "red green"},
    };
    // The field is streamed into the failure message so a failing case names itself.
    for (const auto& [field, written] : cases)
        EXPECT_EQ(CsvField(field), written) << field;
    CSolutionArray store;
    store.GetVarSolution(0, "s")->AddValue("[1,2]");
    store.GetVarSolution(0, "s")->AddValue("[3]");
    // Quoting is decided per field within a line: the first value needs quotes, the second stays
    // bare.
    EXPECT_EQ(ResultsCsvText(store, false), "s,\"[1,2]\",[3]\r\n");
}

TEST(ResultsExport, WritesTheDocumentsResults) {
    TempFolder folder;
    RecordingMessages messages;
    CTavDoc doc(&messages, folder.Path());
    doc.OnNewDocument();
    doc.GetModel().domains.AddIntDomain("D", "", "", "", 0, 5, {}, 0, 0);
    // Named as declared, whatever case the constraints use.
    doc.GetModel().variables.AddVariable("Take", CVariable::Type::IntVar, "D", 1, "", {2});
    doc.GetModel().constraints.Add(std::make_unique<CConstraint>("c", "take[0] = 3; TAKE[1] = 1;"));
    // ASSERT stops the test unless exactly one solution was found, since the expected file holds
    // one solution column.
    ASSERT_EQ(HeadlessSolveDriver(doc).Run(1).found, 1);
    ASSERT_EQ(SaveResults(doc, folder / "out.csv", true), CsvExportStatus::Written);
    // The array variable is written element by element, each element on its own line.
    EXPECT_EQ(folder.Read("out.csv"), "Variable,Solution 1\r\nTake[0],3\r\nTake[1],1\r\n");
    EXPECT_TRUE(messages.Shown().empty());
}

TEST(ResultsExport, AFileThatCannotBeOpenedIsReported) {
    TempFolder folder;
    RecordingMessages messages;
    CTavDoc doc(&messages, folder.Path());
    // The folder itself is given as the file: opening a directory for writing fails, so the status
    // is OpenFailed with exactly one message.
    EXPECT_EQ(SaveResults(doc, folder.Path(), true), CsvExportStatus::OpenFailed);
    EXPECT_EQ(messages.Shown(), std::vector<std::string>{"Failed to Open File"});
}

TEST(ResultsExport, AFailedWriteIsReported) {
    // /dev/full opens normally but fails writes for lack of space; where it is absent, the test is
    // skipped.
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
    TempFolder folder;
    RecordingMessages messages;
    CTavDoc doc(&messages, folder.Path());
    {
        // The lock lasts only for this block and is released before SaveResults runs.
        const auto lock = doc.LockSolutions();
        // The store is the document's; a long column makes the write reach the device.
        const_cast<CSolutionArray&>(doc.GetSolutions())
            .GetVarSolution(0, "x")
            ->AddValue(std::string(1 << 16, '7'));
    }
    // Opening succeeds here, so the failure is reported as WriteFailed rather than OpenFailed.
    EXPECT_EQ(SaveResults(doc, "/dev/full", false), CsvExportStatus::WriteFailed);
    EXPECT_EQ(messages.Shown(), std::vector<std::string>{"Write operation failed"});
}

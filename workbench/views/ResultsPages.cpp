/*
 * Lays out the printed results table, then places the text of one page. Paginate runs first. It
 * fixes how many lines fit, the x position of each solution column, and a list of page entries
 * (first solution, end solution, block count, first and last row). PageTexts reads one of those
 * entries together with the solution store and places headings, variable IDs, values and a footer
 * holding the page number, title and solver kind. Both functions use the same metrics and width
 * function.
 */
#include "workbench/views/ResultsPages.hpp"

#include <algorithm>

namespace TavWorkbench {

namespace {

std::string SolutionLabel(int s) {
    // Labels are 1-based: s = 0 gives "Sol:1".
    return "Sol:" + std::to_string(s + 1);
}

} // namespace

PrintLayout Paginate(const PageMetrics& metrics, const TextWidth& widthOf, int solutions, int records) {
    PrintLayout layout;
    const int h = std::max(metrics.lineHeight, 1);
    const int g = std::max(metrics.gap, 0);
    // A page too small for a line still prints one.
    const int lines = std::max((metrics.bottom - 4 * h - metrics.top) / h, 1);
    // Four line heights are kept clear for the footer that PageTexts draws at bottom - 4h. For
    // example, top 100, bottom 1000 and h 20 give (1000 - 80 - 100) / 20 = 41 lines.
    layout.linesPerPage = lines;

    int x = widthOf("Variable") + g + metrics.left;
    for (int s = 0; s < solutions; ++s) {
        const int w = widthOf(SolutionLabel(s));
        layout.columnPositions.push_back(x);
        x += w + g;
        // The loop stops once another column of this width would reach the right margin, but the
        // column just placed is kept. So at least one column exists whenever there are solutions.
        if (x >= metrics.right - (w + g)) break;
    }
    const int perBlock = static_cast<int>(layout.columnPositions.size());
    layout.columnsPerBlock = perBlock;
    // Solutions past the first block reuse the slot i % perBlock. With perBlock 5, solution 7
    // prints at solution 2's x, so every block lines up the same.
    for (int i = perBlock; i < solutions; ++i)
        layout.columnPositions.push_back(layout.columnPositions[static_cast<std::size_t>(i % perBlock)]);

    // Without solutions there are no columns: one block of the variables' names alone.
    const int blocks = perBlock == 0 ? 1 : (solutions + perBlock - 1) / perBlock;
    // Each block takes a heading row, one row per variable, and the blank line PageTexts leaves
    // after it.
    const int rowsPerBlock = records + 2;
    // A block taller than a page is split into runs of `lines` rows. With 100 records and 41
    // lines, the rows run 0-40, 41-81 and 82-122, giving three pages per block; PageTexts clamps
    // the last run to the records.
    if (lines < rowsPerBlock) {
        for (int b = 0; b < blocks; ++b) {
            const int first = b * perBlock;
            for (int row = 0; row < records + 1; row += lines)
                layout.pages.push_back({first, first + perBlock, 1, row, row + lines - 1});
        }
    } else {
        // Otherwise each page holds perPage whole blocks. With 41 lines and 8 records,
        // rowsPerBlock is 10 and perPage is 4, so 10 blocks print as pages of 4, 4 and 2 blocks.
        const int perPage = lines / rowsPerBlock;
        int remaining = blocks;
        for (int p = 0; remaining > 0; ++p) {
            const int first = p * perPage * perBlock;
            layout.pages.push_back({first, first + perBlock, std::min(remaining, perPage), 0, records});
            remaining -= perPage;
        }
    }
    return layout;
}

std::string SolverFooter(SolverSetting setting) {
    // Every setting except complete search reads "local search". Complete search, like any value
    // outside the enum, falls through to the text below.
    switch (setting) {
    case SolverSetting::GuidedLocalSearch:
    case SolverSetting::GeneticAlgorithm:
    case SolverSetting::TabuSearch:
    case SolverSetting::GuidedLocalSearch2:
    case SolverSetting::Expert:
        return "Using local search";
    case SolverSetting::CompleteSearch:
        break;
    }
    return "Using complete search";
}

PageDrawing PageTexts(const PrintLayout& layout, int number, const PageMetrics& metrics,
                      const TextWidth& widthOf, const CSolutionArray& store, const std::string& title,
                      SolverSetting setting) {
    PageDrawing page;
    const int h = std::max(metrics.lineHeight, 1);
    const int g = std::max(metrics.gap, 0);
    // A number outside 1..pages.size() yields a page with only the "Variable" heading and the
    // footer.
    const bool known = number >= 1 && number <= static_cast<int>(layout.pages.size());
    if (!known) page.texts.push_back({metrics.left, metrics.top, "Variable"});
    if (known) {
        const CPrintControl& control = layout.pages[static_cast<std::size_t>(number - 1)];
        const int records = store.GetSize();
        const int perBlock = layout.columnsPerBlock;
        int solutions = 0;
        // The most values any variable holds; no column past it is headed.
        for (const auto& column : store)
            solutions = std::max(solutions, column->GetCount());
        int y = metrics.top;
        int start = control.firstSolution;
        int end = control.endSolution;
        int firstRow = control.firstRow;
        for (int b = 0; b < control.blocks; ++b) {
            // Clamping to the solution count and to the column positions keeps the index into
            // columnPositions in range.
            end = std::min({end, solutions, static_cast<int>(layout.columnPositions.size())});
            // Every block heads its columns as the first does.
            page.texts.push_back({metrics.left, y, "Variable"});
            for (int s = start; s < end; ++s)
                page.texts.push_back(
                    {layout.columnPositions[static_cast<std::size_t>(s)], y, SolutionLabel(s)});
            y += h;
            // The last run of a split block may reach past the records.
            const int lastRow = std::min(control.lastRow, records - 1);
            for (int r = firstRow; r <= lastRow; ++r) {
                const CVarSolution& column = *store[r];
                page.texts.push_back({metrics.left, y, column.GetID()});
                // A variable with fewer values than the block's end leaves those cells blank.
                for (int s = start; s < end && s < column.GetCount(); ++s)
                    page.texts.push_back({layout.columnPositions[static_cast<std::size_t>(s)], y,
                                          column.GetValues()[static_cast<std::size_t>(s)]});
                y += h;
            }
            // The next block continues from this one's end. Only the first block starts at
            // control.firstRow, and a blank line separates blocks.
            start = end;
            end = start + perBlock;
            firstRow = 0;
            y += h;
        }
    }
    // The rule sits at bottom - 4h, the same height Paginate held back.
    page.ruleY = metrics.bottom - 4 * h;
    const int footerY = page.ruleY + h;
    const std::string pageText = "Page:" + std::to_string(number) + " ";
    int x = metrics.left;
    page.texts.push_back({x, footerY, pageText});
    // The footer items are laid left to right, each after the previous one's width plus the gap.
    x += widthOf(pageText) + g;
    page.texts.push_back({x, footerY, title});
    x += widthOf(title) + g;
    page.texts.push_back({x, footerY, SolverFooter(setting)});
    return page;
}

} // namespace TavWorkbench

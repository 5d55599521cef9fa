#pragma once
// The number of queens for the N-queens template: 1 to 30, but not 2 or 3.

#include "workbench/dialogs/DialogMessages.hpp"

#include <string>

namespace TavDialogs {

class QueenDlgModel {
public:
    static constexpr const char* kTitle = "Queens Problem";
    static constexpr const char* kNoSolution = "There is no solution with 2 or 3 Queens";
    static constexpr int kDefault = 8;
    // The most the dialog builds: the template's constraint grows with the square of the number,
    // and a larger board is the constant Queens changed once the problem is built.
    static constexpr int kMaximum = 30;
    // "Too many Queens", with the limit and the way past it.
    static std::string TooManyText();

    std::string queensText = std::to_string(kDefault);
    // The number read, then at least 1 (the minimum check), then kNoSolution for 2 and 3 (the
    // only boards without one) and TooManyText() above kMaximum; the focus stays on the box.
    bool OnOK(DialogMessages& messages);
    int GetQueens() const { return m_queens; }

private:
    int m_queens = kDefault;
};

} // namespace TavDialogs

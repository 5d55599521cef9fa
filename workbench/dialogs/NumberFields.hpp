#pragma once
// Reading a dialog's number boxes as the dialog framework's data exchange does: the whole text
// must be one number (blanks around it allowed), and the framework's own texts report a box
// that holds none or a number outside the box's range. Each shows one box and returns false.

#include "workbench/dialogs/DialogMessages.hpp"

#include <optional>
#include <string>

namespace TavDialogs {

// A signed 32-bit number; "Please enter an integer.", or the range for a whole number outside it.
bool ReadIntField(const std::string& text, int& value, DialogMessages& messages);
// An unsigned 32-bit number, no sign; "Please enter a positive integer." for a box whose least
// value is 1 or more, "Please enter a whole number, 0 or more." for one that takes 0; or the
// range for a whole number past it.
bool ReadUIntField(const std::string& text, unsigned& value, DialogMessages& messages, unsigned least = 1);
// A count of `minimum` to `maximum` typed as a whole number below 0 or above `maximum`: refused
// with that range (the box's own, where reading it would give the unsigned type's). True when
// the text is no such number.
bool CheckCountBounds(const std::string& text, long long minimum, long long maximum,
                      DialogMessages& messages);
// A real number; "Please enter a number.".
bool ReadDoubleField(const std::string& text, double& value, DialogMessages& messages);
// minimum <= value <= maximum; "Please enter an integer between <minimum> and <maximum>.".
bool CheckIntRange(long long value, long long minimum, long long maximum, DialogMessages& messages);

// The range text when `text` is a whole number (sign allowed) outside minimum..maximum; none for
// a number inside and for a text that is no whole number (the box's own refusal says that).
std::optional<std::string> WholeNumberOutside(const std::string& text, long long minimum, long long maximum);

// The refusal of `text` as a whole number from minimum to maximum: "Please enter an integer."
// for a text that is no whole number (an empty one too), the range for one outside; none for a
// number inside.
std::optional<std::string> WholeNumberRefusal(const std::string& text, long long minimum, long long maximum);

// The same texts, for tests and views.
inline constexpr const char* kEnterInteger = "Please enter an integer.";
inline constexpr const char* kEnterPositiveInteger = "Please enter a positive integer.";
inline constexpr const char* kEnterWholeNumber = "Please enter a whole number, 0 or more.";
inline constexpr const char* kEnterNumber = "Please enter a number.";
std::string RangeMessage(long long minimum, long long maximum);

// printf("%.15g") of a real number, as a real box shows it.
std::string DoubleText(double value);

} // namespace TavDialogs

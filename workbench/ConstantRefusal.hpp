#pragma once
// Whether the problem's parser takes a constant's definition after the problem's other
// constants: one it refuses would make every later solve fail, with an error that points
// elsewhere.

#include "workbench/model/CConstArray.hpp"
#include "workbench/model/CConstant.hpp"

#include <string>

namespace TavWorkbench {

// The parser's reason for refusing `constant` after the constants of `constants` (the one at
// `skip`, the constant being edited, left out), without a line number; empty when it takes it.
// A fault of the other constants is not this one's.
std::string ConstantRefusal(const CConstArray& constants, const CConstant& constant, int skip = -1);

} // namespace TavWorkbench

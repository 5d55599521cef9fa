#pragma once
// For tav-solve's process tests only, never for users: with TAV_SOLVE_TEST_PAUSE=STAGE in the
// environment ("reading" or "building"), a run that enters that stage says so on standard error
// ("tav-solve: test pause in STAGE") and waits there until its stop is requested (an
// interrupt, the time limit), then goes on as it would have. A test thus signals the run in the
// stage it means, however fast or slow the machine is. Without the variable nothing changes.

#include "platform/StopSource.hpp"

#include <iosfwd>

namespace TavSolve {

// Waits in `stage` as above when the environment asks for it; returns at once otherwise.
void TestPause(const char* stage, const Platform::StopSource& stop, std::ostream& err);

} // namespace TavSolve

/*
 * Holds a run at the stage TAV_SOLVE_TEST_PAUSE names until its stop is requested.
 */
#include "tools/tav-solve/TestPause.hpp"

#include <cstdlib>
#include <cstring>
#include <ostream>

namespace TavSolve {

void TestPause(const char* stage, const Platform::StopSource& stop, std::ostream& err) {
    const char* wanted = std::getenv("TAV_SOLVE_TEST_PAUSE");
    if (wanted == nullptr || std::strcmp(wanted, stage) != 0) return;
    // Flushed first, so the test reads the line while the run waits.
    err << "tav-solve: test pause in " << stage << "\n" << std::flush;
    (void)stop.Wait();
}

} // namespace TavSolve

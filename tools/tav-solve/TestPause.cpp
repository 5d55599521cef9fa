#include "tools/tav-solve/TestPause.hpp"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <thread>

namespace TavSolve {

void TestPause(const char* stage, const std::atomic<bool>& stop, std::ostream& err) {
    const char* wanted = std::getenv("TAV_SOLVE_TEST_PAUSE");
    if (wanted == nullptr || std::strcmp(wanted, stage) != 0) return;
    err << "tav-solve: test pause in " << stage << "\n" << std::flush;
    // The stop request is set where nobody is woken (a watchdog that looks at the interrupt).
    while (!stop.load())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

} // namespace TavSolve

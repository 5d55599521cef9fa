#pragma once
// Work that ended early because the program set its stop request (a time limit, the user's
// Stop) before the work could finish, for example while a solver bridge was still building its
// model. Nothing it was building is kept; the program reports the run as stopped.

#include "platform/Error.hpp"

#include <string>

namespace Platform {

class Cancelled : public Error {
public:
    explicit Cancelled(const std::string& text = "Stopped") : Error(ErrorCode::kCancelled, text) {
        NoteStop();
    }

private:
    static void NoteStop() noexcept;
};

// A program that ends as soon as a stopped run has unwound (tav-solve) may leave what the run
// had built to the operating system: after LeaveStoppedWorkToExit, the first Cancelled made
// turns LeavingStoppedWork true, and the largest structures (raw and parse trees, the local
// search's model) then skip their freeing, which on a million objects took longer than the rest
// of a stopped run. Either may be called on any thread.
void LeaveStoppedWorkToExit() noexcept;
bool LeavingStoppedWork() noexcept;

} // namespace Platform

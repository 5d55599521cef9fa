#pragma once
// Keys typed while a modal dialog opens. Until the window manager gives the new dialog the
// keyboard focus, the window system hands each key to the window that had it, which the dialog
// blocks, and the toolkit drops such a key: typed quickly after the command that opens a dialog,
// the first keys are lost and the later ones land in the dialog's first box. The queue holds those
// keys, in the order typed, until the dialog has the focus and then hands them on to be sent to
// it again. A key typed while held keys wait, or while sent ones have not come back yet, waits
// behind them, so that every key arrives in the order it was typed.

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

namespace TavWorkbench {

class TypeAheadQueue {
public:
    // A key event as the window system gives it (X11: 32 bytes).
    using Event = std::array<std::uint8_t, 32>;
    using Clock = std::chrono::steady_clock;
    enum class Verdict { Pass, Hold };

    // A key event arrives. `echo`: it is one the queue handed on and that was sent again (it
    // passes). `blocked`: the window it goes to is blocked by a modal dialog, and the toolkit
    // would drop it.
    Verdict Arrived(const Event& event, bool echo, bool blocked, Clock::time_point now);
    // The dialog has the focus: the held keys to send to it again, in order, once every key sent
    // before has come back (none otherwise).
    std::vector<Event> Release(Clock::time_point now);
    // Keys held, or sent and not back, for longer than `patience` are given up, as the toolkit
    // would have dropped them: a dialog that never gets the focus must not hold the keyboard.
    void GiveUpAfter(Clock::duration patience, Clock::time_point now);
    bool Holding() const { return !m_held.empty(); }
    std::size_t Outstanding() const { return m_outstanding; }

private:
    std::deque<Event> m_held;
    std::size_t m_outstanding = 0;
    // When the oldest held key arrived, and when the keys not back yet were sent.
    Clock::time_point m_heldSince{};
    Clock::time_point m_sentAt{};
};

} // namespace TavWorkbench

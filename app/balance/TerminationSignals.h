#pragma once
// The signals that end a process and can be caught (interrupt, terminate, hang-up, quit),
// held back while an object of this class lives, together with the ends of child
// processes. A parent that must clean up before it ends (the report and its working
// folder) waits for either: on a signal it ends its children, cleans up and then ends by
// that same signal, so that its exit status still says how it ended. A signal that is
// ignored when the object is made (as nohup ignores the hang-up) stays ignored.
#include <signal.h>

namespace app::balance {

class TerminationSignals {
public:
    TerminationSignals();
    // Lets the signals through again: one that came meanwhile ends the process then.
    ~TerminationSignals();
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

    // Waits until a child process ends (0) or one of the signals comes (its number).
    int wait() const;
    // The signal that has come, without waiting; 0 when none.
    int pending() const;
    // The signal mask a child process starts with: this process's before the object.
    const sigset_t& childMask() const { return m_before; }
    // Ends the process by that signal, as it would have ended without this object.
    [[noreturn]] static void endBy(int signal);

private:
    sigset_t m_caught{};               // the termination signals held back
    sigset_t m_waited{};               // those and the ends of children
    sigset_t m_before{};               // the mask before
    struct sigaction m_childAction {}; // how the ends of children were handled before
};

} // namespace app::balance

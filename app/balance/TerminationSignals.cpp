#include "app/balance/TerminationSignals.h"

#include <pthread.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

namespace app::balance {

namespace {

constexpr int kTermination[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

bool ignored(int signal) {
    struct sigaction action {};
    return sigaction(signal, nullptr, &action) == 0 && action.sa_handler == SIG_IGN;
}

} // namespace

TerminationSignals::TerminationSignals() {
    sigemptyset(&m_caught);
    for (const int signal : kTermination) {
        if (!ignored(signal)) {
            sigaddset(&m_caught, signal);
        }
    }
    m_waited = m_caught;
    sigaddset(&m_waited, SIGCHLD);
    // Ended children must stay to be waited for, even when the parent was started with
    // their ends ignored.
    struct sigaction childDefault {};
    childDefault.sa_handler = SIG_DFL;
    sigemptyset(&childDefault.sa_mask);
    sigaction(SIGCHLD, &childDefault, &m_childAction);
    pthread_sigmask(SIG_BLOCK, &m_waited, &m_before);
}

TerminationSignals::~TerminationSignals() {
    sigaction(SIGCHLD, &m_childAction, nullptr);
    pthread_sigmask(SIG_SETMASK, &m_before, nullptr);
}

int TerminationSignals::wait() const {
    for (;;) {
        const int signal = sigwaitinfo(&m_waited, nullptr);
        if (signal == SIGCHLD) {
            return 0;
        }
        if (signal > 0) {
            return signal;
        }
        if (errno != EINTR) {
            return 0; // cannot wait: the caller looks at its children again
        }
    }
}

int TerminationSignals::pending() const {
    const timespec now{0, 0};
    const int signal = sigtimedwait(&m_caught, nullptr, &now);
    return signal > 0 ? signal : 0;
}

void TerminationSignals::endBy(int signal) {
    ::signal(signal, SIG_DFL);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    raise(signal);
    _exit(128 + signal); // not reached: the signal has ended the process
}

} // namespace app::balance

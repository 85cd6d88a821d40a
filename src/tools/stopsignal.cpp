#include "stopsignal.h"

#include <csignal>

#include <signal.h>

namespace tavrel::ctl {

namespace {
// A signal handler can only reach a flag of static storage: this is the one such flag.
volatile std::sig_atomic_t g_stop = 0;

extern "C" void onStopSignal(int)
{
    g_stop = 1;
}
} // namespace

void installStopSignal()
{
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    // The second signal takes the default way out: the operator insists.
    action.sa_flags = SA_RESETHAND;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool stopSignalled()
{
    return g_stop != 0;
}

} // namespace tavrel::ctl

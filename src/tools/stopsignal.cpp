#include "stopsignal.h"

#include <csignal>
#include <cstdio>
#include <initializer_list>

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
    for (const int stop : {SIGINT, SIGTERM, SIGHUP, SIGQUIT})
        sigaction(stop, &action, nullptr);
    // Without this a closed pipe ends the program between two calls to the camcorder.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, nullptr);
}

bool stopSignalled()
{
    return g_stop != 0 || std::ferror(stderr) != 0 || std::ferror(stdout) != 0;
}

} // namespace tavrel::ctl

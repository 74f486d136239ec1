/*
 * Turns a signal into a normal quit: the handler writes a byte to a socket pair, and the event
 * loop, watching the other end, quits.
 */
#include "platform/desktop/ArretPropre.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace movanu::plateforme {

namespace {

// The handler writes to the first end; -1 there means not yet installed, so a second call does
// nothing.
int tube[2] = {-1, -1};

void surSignal(int)
{
    const char c = 1;
    // Only async-signal-safe work here: the event loop does the rest.
    [[maybe_unused]] auto n = ::write(tube[0], &c, 1);
}

} // namespace

void QuitteSurSignal()
{
    if (tube[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, tube) != 0) {
        return;
    }
    auto* notificateur = new QSocketNotifier(tube[1], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notificateur, &QSocketNotifier::activated, [] {
        char c = 0;
        [[maybe_unused]] auto n = ::read(tube[1], &c, 1);
        QCoreApplication::quit();
    });
    struct sigaction action = {};
    action.sa_handler = surSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    // Installed last, once the pair and its notifier are ready to receive.
    for (int s : {SIGTERM, SIGINT, SIGHUP}) {
        ::sigaction(s, &action, nullptr);
    }
}

} // namespace movanu::plateforme

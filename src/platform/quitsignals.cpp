#include "quitsignals.h"

#include <QSocketNotifier>

#if defined(Q_OS_UNIX)
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace {

#if defined(Q_OS_UNIX)

constexpr int kSignals[] = {SIGTERM, SIGINT};

// [0] is read by the notifier, [1] written by the handler.
int s_pipe[2] = {-1, -1};

// Async-signal-safe only: one byte into a non-blocking socket, errno left as it was.
extern "C" void writeSignalNumber(int signalNumber)
{
    const int savedErrno = errno;
    const char byte = char(signalNumber);
    [[maybe_unused]] const ssize_t written = ::write(s_pipe[1], &byte, 1);
    errno = savedErrno;
}

void setHandler(void (*handler)(int))
{
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signalNumber : kSignals)
        ::sigaction(signalNumber, &action, nullptr);
}

#endif

} // namespace

QuitSignals::QuitSignals(QObject* parent)
    : QObject(parent)
{
#if defined(Q_OS_UNIX)
    if (s_pipe[0] >= 0)
        return; // another instance catches them
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, s_pipe) != 0) {
        s_pipe[0] = s_pipe[1] = -1;
        return;
    }
    // A burst of signals never blocks the handler: extra bytes are dropped.
    ::fcntl(s_pipe[1], F_SETFL, ::fcntl(s_pipe[1], F_GETFL) | O_NONBLOCK);
    m_notifier = new QSocketNotifier(qintptr(s_pipe[0]), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &QuitSignals::onSignal);
    setHandler(writeSignalNumber);
#endif
}

QuitSignals::~QuitSignals()
{
#if defined(Q_OS_UNIX)
    if (!m_notifier)
        return;
    setHandler(SIG_DFL);
    delete m_notifier;
    m_notifier = nullptr;
    ::close(s_pipe[0]);
    ::close(s_pipe[1]);
    s_pipe[0] = s_pipe[1] = -1;
#endif
}

void QuitSignals::onSignal()
{
#if defined(Q_OS_UNIX)
    char byte = 0;
    if (::read(s_pipe[0], &byte, 1) != 1)
        return;
    setHandler(SIG_DFL);
    Q_EMIT quitRequested(int(byte));
#endif
}

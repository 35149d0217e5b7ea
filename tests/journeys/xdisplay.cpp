/*
 * Runs an Xvfb server as a child process and drives it from outside through short-lived xdotool
 * processes, while frames are read through Qt's own screen connection. start() must succeed first,
 * since it fills the display name. Neither xdotool nor grab() is given that name: the tool
 * inherits this process's environment, so DISPLAY must already point at the server, and
 * QGuiApplication must be connected to it.
 */
#include "xdisplay.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QThread>
#include <fcntl.h>
#include <unistd.h>

XDisplay::~XDisplay()
{
    if (m_server.state() != QProcess::NotRunning) {
        m_server.terminate();
        if (!m_server.waitForFinished(3000))
            m_server.kill();
        m_server.waitForFinished(1000);
    }
}

bool XDisplay::start(QSize size, QString* error)
{
    // Xvfb writes the number it took to the descriptor it is given, once it accepts clients.
    int fds[2];
    if (::pipe(fds) != 0) {
        *error = u"pipe() failed"_qs;
        return false;
    }
    ::fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    m_server.setProgram(u"Xvfb"_qs);
    // The child inherits the pipe's write end, while the read end is marked close-on-exec. Closing
    // our own copy of the write end after the launch lets the read loop see end of file if the
    // server exits early, instead of blocking for good.
    m_server.setArguments({u"-displayfd"_qs, QString::number(fds[1]), u"-screen"_qs, u"0"_qs,
                           u"%1x%2x24"_qs.arg(size.width()).arg(size.height()), u"-nolisten"_qs,
                           u"tcp"_qs});
    m_server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_server.setStandardOutputFile(QProcess::nullDevice());
    m_server.start();
    ::close(fds[1]);
    if (!m_server.waitForStarted(5000)) {
        ::close(fds[0]);
        *error = u"Xvfb did not start (is it installed? scripts/setup installs it)"_qs;
        return false;
    }
    QByteArray number;
    char c = 0;
    while (::read(fds[0], &c, 1) == 1 && c != '\n')
        number.append(c);
    ::close(fds[0]);
    if (number.isEmpty()) {
        *error = u"Xvfb gave no display number"_qs;
        return false;
    }
    // The bytes before the newline become the name, so "99\n" gives ":99".
    m_name = u":"_qs + QString::fromLatin1(number);
    return true;
}

QRect XDisplay::windowGeometry(const QString& title, int timeoutMs) const
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!deadline.hasExpired()) {
        QProcess search;
        // The anchors make the pattern match the whole title, not a longer one containing it.
        search.start(u"xdotool"_qs,
                     {u"search"_qs, u"--onlyvisible"_qs, u"--name"_qs, u"^"_qs + title + u"$"_qs,
                      u"getwindowgeometry"_qs, u"--shell"_qs});
        search.waitForFinished(5000);
        // These defaults mean "not reported", so a window with a negative x or y also counts as
        // not found and is polled for again.
        int x = -1, y = -1, width = 0, height = 0;
        for (const QByteArray& line : search.readAllStandardOutput().split('\n')) {
            const QList<QByteArray> pair = line.split('=');
            if (pair.size() != 2)
                continue;
            const int value = pair.at(1).toInt();
            if (pair.at(0) == "X")
                x = value;
            else if (pair.at(0) == "Y")
                y = value;
            else if (pair.at(0) == "WIDTH")
                width = value;
            else if (pair.at(0) == "HEIGHT")
                height = value;
        }
        if (x >= 0 && y >= 0 && width > 0 && height > 0)
            return {x, y, width, height};
        QThread::msleep(50);
    }
    return {};
}

QImage XDisplay::grab(const QRect& area) const
{
    QScreen* screen = QGuiApplication::primaryScreen();
    // One fixed pixel format lets callers read pixels without regard to the screen's native one.
    return screen->grabWindow(0, area.x(), area.y(), area.width(), area.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

bool XDisplay::xdotool(const QStringList& arguments) const
{
    QProcess tool;
    tool.start(u"xdotool"_qs, arguments);
    return tool.waitForFinished(10000) && tool.exitStatus() == QProcess::NormalExit &&
           tool.exitCode() == 0;
}

void XDisplay::type(const QString& text) const
{
    xdotool({u"type"_qs, u"--delay"_qs, u"60"_qs, text});
}

void XDisplay::click(QPoint at, int button) const
{
    xdotool({u"mousemove"_qs, QString::number(at.x()), QString::number(at.y()), u"click"_qs,
             QString::number(button)});
}

void XDisplay::drag(QPoint from, QPoint to) const
{
    // In steps, as a hand moves: a drag starts only past the platform's threshold.
    QStringList steps{u"mousemove"_qs, QString::number(from.x()), QString::number(from.y()),
                      u"mousedown"_qs, u"1"_qs};
    for (int i = 1; i <= 8; ++i) {
        // Multiplying before dividing makes the last step land exactly on the target: from (0,0)
        // to (80,40), step 1 is (10,5) and step 8 is (80,40).
        const QPoint at = from + (to - from) * i / 8;
        steps << u"sleep"_qs << u"0.03"_qs << u"mousemove"_qs << QString::number(at.x())
              << QString::number(at.y());
    }
    steps << u"sleep"_qs << u"0.1"_qs << u"mouseup"_qs << u"1"_qs;
    // One xdotool run carries press, moves and release, about 0.34 seconds of sleeps.
    xdotool(steps);
}

/*
 * Runs the app under test as a child process and turns its output into something a journey can
 * wait on. start() prepares the profile and the environment, launches the binary and returns once
 * the catalogue is painted. From then on readOutput() splits the output into lines: frame lines
 * only raise m_frames, the others are kept in m_lines. waitForLine() and waitForFrame() watch
 * those two members while Qt's event loop runs, which is what lets readOutput() be called during a
 * wait.
 */
#include "journeyapp.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTest>

namespace {

// With the message pattern set below, every line starts with its type and category.
constexpr auto kFrameLine = "[info] olvane.frames: frame";

} // namespace

JourneyApp::JourneyApp(const QString& binary, const QString& display, const Options& options)
    : m_binary(binary)
    , m_options(options)
    , m_display(display)
{
    QObject::connect(&m_process, &QProcess::readyReadStandardOutput, &m_process,
                     [this] { readOutput(); });
}

JourneyApp::~JourneyApp()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.terminate();
        // The last wait collects a killed process; it returns at once when the process already
        // ended.
        if (!m_process.waitForFinished(5000))
            m_process.kill();
        m_process.waitForFinished(2000);
    }
}

bool JourneyApp::start(QString* error)
{
    const QDir home(profilePath());
    home.mkpath(u"config/OlvaneApps"_qs);
    home.mkpath(u"runtime"_qs);
    // Qt warns about a runtime directory open to others, and that line would show up in
    // warnings().
    QFile::setPermissions(home.filePath(u"runtime"_qs),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile settings(home.filePath(u"config/OlvaneApps/OlvaneApps.conf"_qs));
    if (!settings.open(QIODevice::WriteOnly)) {
        *error = u"cannot write the profile"_qs;
        return false;
    }
    // Rewritten at each start, even in a profile kept across runs: only the other files in it
    // carry over.
    settings.write(
        u"[General]\nhasSeenOnboarding=true\nbackgroundTintName=%1\n"_qs.arg(m_options.tint)
            .toUtf8());
    settings.close();

    // Starts from the test's own environment, so whatever must not leak into the app is
    // overwritten or removed below.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"DISPLAY"_qs, m_display);
    env.insert(u"QT_QPA_PLATFORM"_qs, u"xcb"_qs);
    env.insert(u"LC_ALL"_qs, u"C.UTF-8"_qs);
    env.insert(u"OLVANE_COLOR_SCHEME"_qs, m_options.scheme);
    env.insert(u"XDG_CONFIG_HOME"_qs, home.filePath(u"config"_qs));
    env.insert(u"XDG_DATA_HOME"_qs, home.filePath(u"data"_qs));
    env.insert(u"XDG_CACHE_HOME"_qs, home.filePath(u"cache"_qs));
    env.insert(u"XDG_RUNTIME_DIR"_qs, home.filePath(u"runtime"_qs));
    env.insert(u"OLVANE_CLOUD_DIR"_qs, home.filePath(u"cloud"_qs));
    env.remove(u"OLVANE_PORTFOLIO_URL"_qs);
    env.remove(u"OLVANE_DEMO_DIR"_qs);
    // No session bus: nothing outside the process answers (browser, notifications).
    env.remove(u"DBUS_SESSION_BUS_ADDRESS"_qs);
    if (m_options.opengl) {
        // Qt Quick's hardware path on OpenGL, drawn by Mesa in software here.
        env.insert(u"QT_QUICK_BACKEND"_qs, u"rhi"_qs);
        env.insert(u"QSG_RHI_BACKEND"_qs, u"opengl"_qs);
        env.insert(u"LIBGL_ALWAYS_SOFTWARE"_qs, u"1"_qs);
    } else {
        env.insert(u"QT_QUICK_BACKEND"_qs, u"software"_qs);
    }
    // The frames category has to be on: waitForFrame() sees nothing but its lines.
    env.insert(u"QT_LOGGING_RULES"_qs, u"olvane.startup.info=true;olvane.frames.info=true"_qs);
    // kFrameLine and the prefixes in warnings() depend on this pattern; change them together.
    env.insert(u"QT_MESSAGE_PATTERN"_qs, u"[%{type}] %{category}: %{message}"_qs);
    m_process.setProcessEnvironment(env);
    // Qt logs to stderr by default while readOutput() reads stdout only, hence the merge.
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    m_process.start(m_binary, m_options.arguments);
    if (!m_process.waitForStarted(5000)) {
        *error = u"cannot start %1"_qs.arg(m_binary);
        return false;
    }
    if (!waitForLine(u"catalogue painted"_qs, 30000)) {
        *error = u"no catalogue painted within 30 s; output:\n%1"_qs.arg(m_lines.join(u'\n'));
        return false;
    }
    return true;
}

void JourneyApp::readOutput()
{
    // A chunk may stop mid-line or inside a UTF-8 character, so bytes wait here until their
    // newline comes. "[info] olvane.fra" followed by "mes: frame\n" counts as one frame.
    m_partial += m_process.readAllStandardOutput();
    qsizetype end;
    while ((end = m_partial.indexOf('\n')) >= 0) {
        const QString line = QString::fromUtf8(m_partial.left(end));
        m_partial.remove(0, end + 1);
        if (line.startsWith(QLatin1String(kFrameLine)))
            ++m_frames;
        else
            m_lines.append(line);
    }
}

bool JourneyApp::waitForLine(const QString& text, int timeoutMs)
{
    // Lines already received count too. The end of the process also stops the wait, and the check
    // after it turns that case into false.
    return QTest::qWaitFor(
               [&] {
                   return std::any_of(m_lines.cbegin(), m_lines.cend(),
                                      [&](const QString& line) { return line.contains(text); }) ||
                          m_process.state() == QProcess::NotRunning;
               },
               timeoutMs) &&
           m_process.state() != QProcess::NotRunning;
}

bool JourneyApp::waitForFrame(int timeoutMs)
{
    const int before = m_frames;
    return QTest::qWaitFor([&] { return m_frames > before; }, timeoutMs);
}

QStringList JourneyApp::warnings() const
{
    // Matched by prefix, so a message of several lines gives only its first.
    QStringList found;
    for (const QString& line : m_lines) {
        if (line.startsWith(u"[warning] ") || line.startsWith(u"[critical] ") ||
            line.startsWith(u"[fatal] "))
            found.append(line);
    }
    return found;
}

#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>

// The real olvane-apps on a private display, with a profile of its own (first-run sheet seen,
// the given tint and colour scheme) and its output kept: the frames it swapped and any warning.
class JourneyApp
{
public:
    struct Options {
        QString tint = u"none"_qs;
        QString scheme = u"light"_qs;
        bool opengl = false;
        QStringList arguments{u"--demo"_qs};
        // A profile folder kept across runs (what a returning user has); empty: a fresh one.
        QString profile;
    };

    JourneyApp(const QString& binary, const QString& display, const Options& options);
    ~JourneyApp();
    JourneyApp(const JourneyApp&) = delete;
    JourneyApp& operator=(const JourneyApp&) = delete;

    bool start(QString* error);
    bool isRunning() const { return m_process.state() == QProcess::Running; }
    QString profilePath() const
    {
        return m_options.profile.isEmpty() ? m_profile.path() : m_options.profile;
    }

    // Waits until the output holds a line containing `text`, or `timeoutMs` went by.
    bool waitForLine(const QString& text, int timeoutMs);
    // Waits for the next frame swapped after this call, at most `timeoutMs`: a window whose
    // content did not change swaps none, and that is an answer too.
    bool waitForFrame(int timeoutMs);
    int framesSwapped() const { return m_frames; }
    // Every warning the app printed that is not about the environment (QML ones included).
    QStringList warnings() const;
    QStringList output() const { return m_lines; }

private:
    void readOutput();

    QString m_binary;
    Options m_options;
    QString m_display;
    QTemporaryDir m_profile;
    QProcess m_process;
    QStringList m_lines;
    QByteArray m_partial;
    int m_frames = 0;
};

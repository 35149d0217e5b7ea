#pragma once

#include <QObject>

class QSocketNotifier;

// Turns the signals that ask a process to end (SIGTERM at logout or shutdown, SIGINT from a
// terminal) into quitRequested() on the thread that made this object, so that the application
// leaves through its event loop and writes what is pending. One instance at a time; while it
// lives the signals no longer kill the process, and after the first one they do again (a second
// Ctrl+C ends a stuck process). Does nothing where there are no such signals.
class QuitSignals : public QObject
{
    Q_OBJECT

public:
    explicit QuitSignals(QObject* parent = nullptr);
    ~QuitSignals() override;

    // Whether the signals are caught here.
    bool isActive() const { return m_notifier != nullptr; }

Q_SIGNALS:
    void quitRequested(int signalNumber);

private:
    void onSignal();

    QSocketNotifier* m_notifier = nullptr;
};

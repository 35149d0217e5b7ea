#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <chrono>

// Measures how long the event loop of the current thread went without turning: a timer fires
// every few milliseconds and the longest gap between two firings is kept. A window whose loop
// stalls is a frozen window.
class EventLoopProbe : public QObject
{
public:
    explicit EventLoopProbe(std::chrono::milliseconds interval = std::chrono::milliseconds(5))
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(interval);
        QObject::connect(&m_timer, &QTimer::timeout, this,
                         [this] { m_longest = std::max(m_longest, m_clock.restart()); });
        restart();
    }

    void restart()
    {
        m_longest = 0;
        m_clock.start();
        m_timer.start();
    }

    // Counts the time since the last firing too, so a stall still going on is not missed.
    std::chrono::milliseconds longestGap() const
    {
        return std::chrono::milliseconds(std::max(m_longest, m_clock.elapsed()));
    }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_longest = 0;
};

#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QQmlEngine>
#include <chrono>
#include <optional>

// How long the process works on a step is read this long after it: the frame it asked for has
// been drawn by then, on any renderer.
inline constexpr std::chrono::milliseconds kStepCostWindow{200};

// The longest pause: work the process did next to a step (a page being built) does not stop
// the drift for long.
inline constexpr std::chrono::seconds kLongestStepPause{3};

// Whether the next step may come `elapsed` after the last one, which cost `cost` of processor
// time (unknown until read), so that steps take no more than `share` of one core.
bool mayStepAfter(std::chrono::nanoseconds elapsed, std::optional<std::chrono::nanoseconds> cost,
                  double share);

// Keeps the drifting background at a fixed cost whatever the window's size and renderer: each
// step (one repaint of everything over the background) is followed by a pause long enough for
// its processor time to stay within `share` of a core. A bigger window or a slower renderer
// then takes fewer, larger steps.
class BackgroundPacer : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double share READ share WRITE setShare NOTIFY shareChanged)

public:
    using QObject::QObject;

    double share() const { return m_share; }
    void setShare(double share);

    // Whether a step may be taken now; a yes counts as the step taken.
    Q_INVOKABLE bool mayStep();

signals:
    void shareChanged();

private:
    double m_share = 0.02;
    QElapsedTimer m_sinceStep;
    std::chrono::nanoseconds m_cpuAtStep{0};
    std::optional<std::chrono::nanoseconds> m_stepCost;
};

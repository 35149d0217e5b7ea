#pragma once

#include <QObject>
#include <QPointF>
#include <QQmlEngine>
#include <QSizeF>

// The drifting circles of the animated background: their size, blur and path over the phase.
namespace BackgroundCircles {

inline constexpr int count = 4;
// The opacity the circles are drawn at (applied inside their images).
inline constexpr qreal drawnOpacity = 0.07;

qreal diameter(int index, QSizeF area);
qreal blurRadius(int index);
QPointF center(int index, QSizeF area, qreal phase);

// The steepest change of a drawn circle's pixels, in levels of 255 per pixel moved: its blurred
// edge is a Gaussian step of the blur's standard deviation.
qreal edgeSlope(int index);

// Whether going from one phase to the other moves a circle far enough to change a pixel by a
// whole level: a smaller step leaves the picture as it was to the eye, and is not worth a frame.
bool movesVisibly(QSizeF area, qreal fromPhase, qreal toPhase);

} // namespace BackgroundCircles

class BackgroundCircleRules : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(BackgroundCircles)
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE qreal diameter(int index, qreal width, qreal height) const
    {
        return BackgroundCircles::diameter(index, {width, height});
    }
    Q_INVOKABLE qreal blurRadius(int index) const { return BackgroundCircles::blurRadius(index); }
    Q_INVOKABLE QPointF center(int index, qreal width, qreal height, qreal phase) const
    {
        return BackgroundCircles::center(index, {width, height}, phase);
    }
    Q_INVOKABLE bool movesVisibly(qreal width, qreal height, qreal fromPhase, qreal toPhase) const
    {
        return BackgroundCircles::movesVisibly({width, height}, fromPhase, toPhase);
    }
    Q_INVOKABLE qreal drawnOpacity() const { return BackgroundCircles::drawnOpacity; }
};

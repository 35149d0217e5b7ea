#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QVariantList>

// The motion shared by every hover and entrance: the spring and the entrance curve, for C++ and
// for QML.
class Motion : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QVariantList springCurve READ springCurve CONSTANT)
    Q_PROPERTY(int springDuration READ springDuration CONSTANT)
    Q_PROPERTY(QVariantList easeOutCurve READ easeOutCurve CONSTANT)
    Q_PROPERTY(int appearDuration READ appearDuration CONSTANT)

public:
    using QObject::QObject;

    // The step response of a damped oscillator that settles on 1: response is the period of the
    // undamped oscillation in seconds, dampingFraction the damping ratio (below 1).
    static double springStepResponse(double seconds, double response = 0.35,
                                     double dampingFraction = 0.7);

    // Seconds until the response stays within 0.1 % of its target.
    static double springSettlingTime(double response = 0.35, double dampingFraction = 0.7);

    // The step response over [0, settling time] as Bezier segments for Easing.BezierSpline: each
    // segment is (c1x, c1y, c2x, c2y, endx, endy), with time normalised to [0, 1].
    static constexpr int maxSplineSegments = 10;
    static QVariantList springBezierCurve(int segments = 12, double response = 0.35,
                                          double dampingFraction = 0.7);

    QVariantList springCurve() const;
    int springDuration() const;
    // The standard ease-out: cubic Bezier (0, 0, 0.58, 1).
    QVariantList easeOutCurve() const;
    int appearDuration() const { return 350; }
};

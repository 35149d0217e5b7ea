/*
 * Describes an underdamped spring released from 0 towards 1, and turns its motion into an easing
 * curve with a matching length. One closed-form solution gives both position and speed; the
 * settling time sets where the curve is cut off, and the stretch before it is fitted with cubic
 * pieces whose time runs from 0 to 1.
 */
#include "motion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// The damping fraction must stay below 1: at 1 the square root is zero and ratio divides by it.
struct Oscillator {
    double decay;  // zeta * omega
    double omegaD; // damped angular frequency
    double ratio;  // zeta / sqrt(1 - zeta^2)

    Oscillator(double response, double dampingFraction)
    {
        const double omega = 2 * std::numbers::pi / response;
        decay = dampingFraction * omega;
        omegaD = omega * std::sqrt(1 - dampingFraction * dampingFraction);
        ratio = dampingFraction / std::sqrt(1 - dampingFraction * dampingFraction);
    }

    double value(double t) const
    {
        return 1 - std::exp(-decay * t) * (std::cos(omegaD * t) + ratio * std::sin(omegaD * t));
    }

    // d/dt of value(): the sine term alone survives.
    double slope(double t) const
    {
        return std::exp(-decay * t) * (decay * ratio + omegaD) * std::sin(omegaD * t);
    }
};

} // namespace

double Motion::springStepResponse(double seconds, double response, double dampingFraction)
{
    if (seconds <= 0)
        return 0;
    return Oscillator(response, dampingFraction).value(seconds);
}

double Motion::springSettlingTime(double response, double dampingFraction)
{
    const Oscillator oscillator(response, dampingFraction);
    // The envelope bounds the deviation up to the factor sqrt(1 + ratio^2).
    return std::log(1000 * std::sqrt(1 + oscillator.ratio * oscillator.ratio)) / oscillator.decay;
}

QVariantList Motion::springBezierCurve(int segments, double response, double dampingFraction)
{
    segments = std::clamp(segments, 1, maxSplineSegments);
    const Oscillator oscillator(response, dampingFraction);
    const double total = springSettlingTime(response, dampingFraction);
    QVariantList points;
    points.reserve(segments * 6);
    for (int i = 0; i < segments; ++i) {
        // Cubic Hermite pieces, written as Bezier control points, in normalised time.
        const double t0 = total * i / segments;
        const double t1 = total * (i + 1) / segments;
        const double h = t1 - t0;
        const double y0 = oscillator.value(t0);
        // The spring is still up to a thousandth away when cut off, so the last piece is pinned to
        // exactly 1, and to slope 0 below, to end at rest on the target.
        const double y1 = i + 1 == segments ? 1.0 : oscillator.value(t1);
        const double d0 = oscillator.slope(t0);
        const double d1 = i + 1 == segments ? 0.0 : oscillator.slope(t1);
        // Each piece adds two control points and its end; its start is the previous end. With two
        // segments, the first has times 1/6, 1/3 and 1/2. Slopes are per second, so they are
        // multiplied by h in seconds, not by normalised time.
        points << (t0 + h / 3) / total << y0 + d0 * h / 3 << (t1 - h / 3) / total << y1 - d1 * h / 3
               << t1 / total << y1;
    }
    return points;
}

QVariantList Motion::springCurve() const
{
    static const QVariantList curve = springBezierCurve();
    return curve;
}

int Motion::springDuration() const
{
    return int(std::lround(springSettlingTime() * 1000));
}

QVariantList Motion::easeOutCurve() const
{
    // A single piece in the same layout: two control points, then the end at (1, 1).
    return {0.0, 0.0, 0.58, 1.0, 1.0, 1.0};
}

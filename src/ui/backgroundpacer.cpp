#include "backgroundpacer.h"

#include <ctime>

namespace {

// Processor time of every thread of the process: a GL driver's own threads count too.
std::chrono::nanoseconds processCpuTime()
{
    timespec now{};
    if (clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now) != 0)
        return {};
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

} // namespace

bool mayStepAfter(std::chrono::nanoseconds elapsed, std::optional<std::chrono::nanoseconds> cost,
                  double share)
{
    if (!cost || elapsed < kStepCostWindow || share <= 0)
        return false;
    if (elapsed >= kLongestStepPause)
        return true;
    return static_cast<double>(cost->count()) <= share * static_cast<double>(elapsed.count());
}

void BackgroundPacer::setShare(double share)
{
    if (qFuzzyCompare(share, m_share))
        return;
    m_share = share;
    emit shareChanged();
}

bool BackgroundPacer::mayStep()
{
    const std::chrono::nanoseconds cpu = processCpuTime();
    if (m_sinceStep.isValid()) {
        const std::chrono::nanoseconds elapsed(m_sinceStep.nsecsElapsed());
        // Read once: what the process does later is not the step's.
        if (!m_stepCost && elapsed >= kStepCostWindow)
            m_stepCost = cpu - m_cpuAtStep;
        if (!mayStepAfter(elapsed, m_stepCost, m_share))
            return false;
    }
    m_sinceStep.start();
    m_cpuAtStep = cpu;
    m_stepCost.reset();
    return true;
}

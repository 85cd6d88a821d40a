#include "core/adjust/calcu.h"

namespace tavrel {

CalcuOutcome evaluateCalcu(const QString &expression, const CalcMemory &memories,
                           const std::function<int()> &readD)
{
    Q_UNUSED(expression);
    Q_UNUSED(memories);
    Q_UNUSED(readD);
    return {};
}

bool applyCalcu(const CalcuOutcome &outcome, CalcMemory &memories,
                const std::function<int(int)> &writeD)
{
    if (!outcome.ok || outcome.value < 0 || outcome.value > 254)
        return false;
    if (outcome.memory == 0)
        return writeD && writeD(outcome.value) >= 0;
    if (outcome.memory < 1 || outcome.memory > 9)
        return false;
    memories[static_cast<std::size_t>(outcome.memory - 1)] = outcome.value;
    return true;
}

} // namespace tavrel

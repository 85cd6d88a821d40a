#pragma once

#include "core/adjust/adjustmentresult.h"
#include "core/adjust/sequencestep.h"
#include "core/unit/pagemodeswitch.h"

#include <QList>

#include <optional>
#include <utility>

namespace tavrel {

class AdjustHost;
class InterfaceUnit;

/// Runs one adjustment sequence against the camcorder: the steps in the order given (rising
/// No), each tried up to Times + 1 times after its Wait, judged OK or NG, then on at the next
/// row or the step its Ok or Ng names. Stop is looked at before each step, before and after
/// each attempt and between the slices of every wait. The run ends normally, by NG, stopped
/// or failed; every end but the normal one leaves the camcorder in normal mode with the
/// write-enable bytes its steps switched on written 00 (reported in the run report, never
/// changing its verdict), before the caller shows the last message.
class AdjustmentRun {
public:
    /// Waits are cut into slices this long, so Stop acts within one.
    static constexpr int WaitSliceMs = 20;

    /// steps: ordered by No; writeEnable: page and address of the model's write-enable bytes.
    AdjustmentRun(QList<SequenceStep> steps, InterfaceUnit &unit, AdjustHost &host,
                  QList<std::pair<int, int>> writeEnable = {});

    /// The model's sub page switch, so a run that ends early can leave sub page mode.
    void setModeSwitch(const PageModeSwitch &modeSwitch) { m_modeSwitch = modeSwitch; }

    /// Runs the sequence once, with every calculation memory at 0.
    AdjustmentResult run();

private:
    QList<SequenceStep> m_steps;
    InterfaceUnit &m_unit;
    AdjustHost &m_host;
    QList<std::pair<int, int>> m_writeEnable;
    std::optional<PageModeSwitch> m_modeSwitch;
};

} // namespace tavrel

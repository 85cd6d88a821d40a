#pragma once

#include "core/process/processstep.h"
#include "gui/widgets/steptablemodel.h"

namespace tavrel {

/// The read-only grid of the execution screen: one row per step of the button in run order,
/// the twelve fields of Work as columns.
class Atm_ExecutionModel final : public StepTableModel<ProcessStep> {
public:
    static constexpr int Columns = 12;

    explicit Atm_ExecutionModel(QObject *parent = nullptr);

protected:
    QVariant field(const ProcessStep &s, int column) const override;
};

} // namespace tavrel

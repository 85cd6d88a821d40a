#pragma once

#include "core/adjust/sequencestep.h"
#include "gui/widgets/steptablemodel.h"

namespace tavrel {

/// The read-only grid of the execution screen: one row per step in run order, the fourteen
/// fields of a step as columns.
class Auto_Execution1Model final : public StepTableModel<SequenceStep> {
public:
    static constexpr int Columns = 14;

    explicit Auto_Execution1Model(QObject *parent = nullptr);

protected:
    QVariant field(const SequenceStep &s, int column) const override;
};

} // namespace tavrel

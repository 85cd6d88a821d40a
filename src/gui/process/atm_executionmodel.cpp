/*
 * Shows each ProcessStep as one read-only row of twelve columns: the constructor names the
 * columns, and field() returns the step member at the same position.
 */
#include "gui/process/atm_executionmodel.h"

namespace tavrel {

Atm_ExecutionModel::Atm_ExecutionModel(QObject *parent)
    : StepTableModel(QStringLiteral("BNo No ButtonNo ButtonTitle Mode ModeNo "
                                    "Action Page Time Data NextStep Run")
                         .split(QLatin1Char(' ')),
                     parent)
{
}

// The column indexes follow the order of the header string split in the constructor, so the two
// must change together. Any index outside 0..11 gives an empty QVariant.
QVariant Atm_ExecutionModel::field(const ProcessStep &s, int column) const
{
    switch (column) {
    case 0: return s.BNo;
    case 1: return s.No;
    case 2: return s.ButtonNo;
    case 3: return s.ButtonTitle;
    case 4: return s.Mode;
    case 5: return s.ModeNo;
    case 6: return s.Action;
    case 7: return s.Page;
    case 8: return s.Time;
    case 9: return s.Data;
    case 10: return s.NextStep;
    case 11: return s.Run;
    default: break;
    }
    return {};
}

} // namespace tavrel

/*
 * Supplies the cells of the execution grid. The base StepTableModel gets the fourteen column
 * titles, split from one space-separated string, and asks field() for each cell of a step.
 */
#include "gui/adjust/auto_execution1model.h"

namespace tavrel {

Auto_Execution1Model::Auto_Execution1Model(QObject *parent)
    : StepTableModel(QStringLiteral("ButNo ButtonTitle No Page Addr Data Mask "
                                    "Action Wait Ok Ng Times Interval Comment")
                         .split(QLatin1Char(' ')),
                     parent)
{
}

QVariant Auto_Execution1Model::field(const SequenceStep &s, int column) const
{
    // The cases follow the order of the titles in the constructor. A column outside 0 to 13 gives
    // an empty QVariant.
    switch (column) {
    case 0: return s.ButNo;
    case 1: return s.ButtonTitle;
    case 2: return s.No;
    case 3: return s.Page;
    case 4: return s.Addr;
    case 5: return s.Data;
    case 6: return s.Mask;
    case 7: return s.Action;
    case 8: return s.Wait;
    case 9: return s.Ok;
    case 10: return s.Ng;
    case 11: return s.Times;
    case 12: return s.Interval;
    case 13: return s.Comment;
    default: break;
    }
    return {};
}

} // namespace tavrel

#include "gui/process/atm_executionmodel.h"

namespace tavrel {

namespace {
QString fieldName(int column)
{
    static const char *const names[Atm_ExecutionModel::Columns] = {
        "BNo", "No", "ButtonNo", "ButtonTitle", "Mode", "ModeNo",
        "Action", "Page", "Time", "Data", "NextStep", "Run"};
    return QString::fromLatin1(names[column]);
}

QVariant field(const ProcessStep &s, int column)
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
} // namespace

Atm_ExecutionModel::Atm_ExecutionModel(QObject *parent) : QAbstractTableModel(parent) {}

void Atm_ExecutionModel::setSteps(const QList<ProcessStep> &steps)
{
    beginResetModel();
    m_steps = steps;
    endResetModel();
}

int Atm_ExecutionModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_steps.size());
}

int Atm_ExecutionModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : Columns;
}

QVariant Atm_ExecutionModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)
        || role != Qt::DisplayRole) {
        return {};
    }
    return field(m_steps.at(index.row()), index.column());
}

QVariant Atm_ExecutionModel::headerData(int section, Qt::Orientation orientation,
                                        int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    return section >= 0 && section < Columns ? QVariant(fieldName(section)) : QVariant();
}

Qt::ItemFlags Atm_ExecutionModel::flags(const QModelIndex &index) const
{
    // Shown, never edited: the run reads Work, it does not change it.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

} // namespace tavrel

#include "gui/adjust/auto_execution1model.h"

namespace tavrel {

namespace {
QString fieldName(int column)
{
    static const char *const names[Auto_Execution1Model::Columns] = {
        "ButNo", "ButtonTitle", "No", "Page", "Addr", "Data", "Mask",
        "Action", "Wait", "Ok", "Ng", "Times", "Interval", "Comment"};
    return QString::fromLatin1(names[column]);
}

QVariant field(const SequenceStep &s, int column)
{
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
} // namespace

Auto_Execution1Model::Auto_Execution1Model(QObject *parent) : QAbstractTableModel(parent) {}

void Auto_Execution1Model::setSteps(const QList<SequenceStep> &steps)
{
    beginResetModel();
    m_steps = steps;
    endResetModel();
}

int Auto_Execution1Model::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_steps.size());
}

int Auto_Execution1Model::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : Columns;
}

QVariant Auto_Execution1Model::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)
        || role != Qt::DisplayRole) {
        return {};
    }
    return field(m_steps.at(index.row()), index.column());
}

QVariant Auto_Execution1Model::headerData(int section, Qt::Orientation orientation,
                                          int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    return section >= 0 && section < Columns ? QVariant(fieldName(section)) : QVariant();
}

Qt::ItemFlags Auto_Execution1Model::flags(const QModelIndex &index) const
{
    // Shown, never edited: the run reads the steps, it does not change them.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

} // namespace tavrel

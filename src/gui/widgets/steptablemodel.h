#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

#include <utility>

namespace tavrel {

/// The read-only grid of a run screen: one row per step in run order, one column per field of
/// a step. The run reads the steps, it never changes them, so nothing is editable. A screen's
/// model names the columns and says what each holds.
template <typename Step>
class StepTableModel : public QAbstractTableModel {
public:
    void setSteps(const QList<Step> &steps)
    {
        beginResetModel();
        m_steps = steps;
        endResetModel();
    }
    const QList<Step> &steps() const { return m_steps; }

    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_steps.size());
    }
    int columnCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_names.size());
    }
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override
    {
        if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)
            || role != Qt::DisplayRole) {
            return {};
        }
        return field(m_steps.at(index.row()), index.column());
    }
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override
    {
        if (role != Qt::DisplayRole)
            return {};
        if (orientation == Qt::Vertical)
            return section + 1;
        return section >= 0 && section < m_names.size() ? QVariant(m_names.at(section))
                                                         : QVariant();
    }
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }

protected:
    StepTableModel(QStringList names, QObject *parent)
        : QAbstractTableModel(parent), m_names(std::move(names))
    {
    }
    /// What the grid shows of step in column.
    virtual QVariant field(const Step &step, int column) const = 0;

private:
    QStringList m_names;
    QList<Step> m_steps;
};

} // namespace tavrel

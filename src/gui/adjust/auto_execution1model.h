#pragma once

#include "core/adjust/sequencestep.h"

#include <QAbstractTableModel>
#include <QList>

namespace tavrel {

/// The read-only grid of the execution screen: one row per step in run order, the fourteen
/// fields of a step as columns (ButNo, ButtonTitle, No, Page, Addr, Data, Mask, Action,
/// Wait, Ok, Ng, Times, Interval, Comment).
class Auto_Execution1Model final : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int Columns = 14;

    explicit Auto_Execution1Model(QObject *parent = nullptr);

    void setSteps(const QList<SequenceStep> &steps);
    const QList<SequenceStep> &steps() const { return m_steps; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    QList<SequenceStep> m_steps;
};

} // namespace tavrel

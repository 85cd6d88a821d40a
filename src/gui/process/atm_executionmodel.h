#pragma once

#include "core/process/processstep.h"

#include <QAbstractTableModel>
#include <QList>

namespace tavrel {

/// The read-only grid of the execution screen: one row per step of the button in run order,
/// the twelve fields of Work as columns (BNo, No, ButtonNo, ButtonTitle, Mode, ModeNo,
/// Action, Page, Time, Data, NextStep, Run).
class Atm_ExecutionModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int Columns = 12;

    explicit Atm_ExecutionModel(QObject *parent = nullptr);

    void setSteps(const QList<ProcessStep> &steps);
    const QList<ProcessStep> &steps() const { return m_steps; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    QList<ProcessStep> m_steps;
};

} // namespace tavrel

#pragma once

#include "core/adjust/stepparameterfields.h"

#include <QDialog>

#include <optional>

namespace tavrel {

class AppContext;

/// The step parameter box of the sequence editor: ranges, bits and expressions entered for
/// the actions 2ByteChk, Check, WriteBit/CheckBit and Calcu, turned into the step's fields.
class Auto_FrmEditAdj3_Box : public QDialog {
    Q_OBJECT
public:
    Auto_FrmEditAdj3_Box(AppContext &ctx, const QString &action,
                         const StepParameterFields &fields, QWidget *editor);

    /// The fields to store after OK.
    StepParameterFields fields() const { return m_fields; }

    /// Shows the box modally, centred on editor, for the step's action and fields; the fields
    /// to store after OK, nullopt after Cancel.
    static std::optional<StepParameterFields> edit(AppContext &ctx, const QString &action,
                                                   const StepParameterFields &fields,
                                                   QWidget *editor);

private:
    AppContext &m_ctx;
    QString m_action;
    StepParameterFields m_fields;
};

} // namespace tavrel

#include "gui/adjust/auto_frmeditadj3_box.h"

namespace tavrel {

Auto_FrmEditAdj3_Box::Auto_FrmEditAdj3_Box(AppContext &ctx, const QString &action,
                                           const StepParameterFields &fields, QWidget *editor)
    : QDialog(editor), m_ctx(ctx), m_action(action), m_fields(fields)
{
}

std::optional<StepParameterFields> Auto_FrmEditAdj3_Box::edit(AppContext &ctx,
                                                             const QString &action,
                                                             const StepParameterFields &fields,
                                                             QWidget *editor)
{
    Auto_FrmEditAdj3_Box box(ctx, action, fields, editor);
    if (box.exec() != QDialog::Accepted)
        return std::nullopt;
    return box.fields();
}

} // namespace tavrel

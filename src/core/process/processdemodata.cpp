#include "core/process/processdemodata.h"

namespace tavrel::processdemo {

QList<ActionEntry> actions()
{
    return {
        {1, QStringLiteral("T"), QStringLiteral("0"), QStringLiteral("0"),
         QStringLiteral("Wait 2 seconds"), QStringLiteral("Wait"), 2},
    };
}

QList<ProcessStep> buttonSteps()
{
    ProcessStep wait;
    wait.No = 1;
    wait.ButtonNo = 1;
    wait.ButtonTitle = QStringLiteral("Wait (ends OK)");
    wait.Mode = QStringLiteral("Wait");
    wait.ModeNo = 2;
    wait.Action = QStringLiteral("Wait 2 seconds");
    wait.Page = QStringLiteral("T");
    wait.Time = QStringLiteral("2");
    wait.Data = QStringLiteral("0");
    return {wait};
}

} // namespace tavrel::processdemo

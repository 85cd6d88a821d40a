/*
 * Joins a message and the unit's own reason as separate paragraphs, dropping whichever one is
 * empty; the open error text is built on top of this.
 */
#include "core/unit/unitproblem.h"

#include "core/app/msglookup.h"
#include "core/unit/interfaceunit.h"

namespace tavrel {

QString withUnitProblem(const QString &text, const InterfaceUnit &unit)
{
    const QString problem = unit.lastProblem();
    if (problem.isEmpty())
        return text;
    if (text.isEmpty())
        return problem;
    return text + QStringLiteral("\n\n") + problem;
}

QString unitOpenErrorText(const InterfaceUnit &unit, int language, int code)
{
    return withUnitProblem(unitErrorText(language, code), unit);
}

} // namespace tavrel

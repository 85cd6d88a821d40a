/*
 * Opens an interface unit at a port text and turns a negative open code into a unit error that
 * carries the code and its message.
 */
#include "core/unit/unitopening.h"

#include "core/app/currentselection.h"
#include "core/unit/interfaceunit.h"
#include "core/unit/unitproblem.h"

namespace tavrel {

Result<void> openUnitAt(InterfaceUnit &unit, const QString &port, int language)
{
    const VornResult code = unit.Vorn_Open(portAddressValue(port));
    if (code >= 0)
        return {};
    return Error{unitOpenErrorText(unit, language, code), ErrorKind::Unit, code};
}

} // namespace tavrel

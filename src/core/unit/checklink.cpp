#include "core/unit/checklink.h"

#include "core/app/currentselection.h"
#include "core/app/mdlclass.h"
#include "core/app/msglookup.h"
#include "core/app/texttable.h"
#include "core/modelcfg/modelsession.h"
#include "core/unit/currentcamcorder.h"
#include "core/unit/interfaceunit.h"
#include "core/unit/unitproblem.h"

namespace tavrel {

namespace {

/// The communication error shown when the check fails; English whatever the language.
constexpr int kLinkErrorText = 5125;

std::int16_t portOf(const QString &text)
{
    return static_cast<std::int16_t>(HexToLong(text));
}

QString hexText(int value, int digits)
{
    return QString::number(value, 16).toUpper().rightJustified(digits, QLatin1Char('0'));
}

/// Codes of a read that reached the unit but got no answer from the camcorder: the unit lost
/// it (-2) or it did not react (-5). Any other code is about the address read.
bool noAnswer(VornResult code)
{
    return code == -2 || code == -5;
}

/// what, the unit's text for code on a line of its own, then the unit's own problem.
Error linkError(const QString &what, VornResult code, const CurrentCamcorder &camcorder)
{
    QString text = what;
    if (const QString codeText = unitErrorText(camcorder.selection().Language, code);
        !codeText.isEmpty())
        text += QLatin1Char('\n') + codeText;
    return Error{withUnitProblem(text, camcorder.unit()), ErrorKind::Link, code};
}

Error settingFileError(const ModelSession &model)
{
    const bool missing = model.state() == ModelSession::State::Missing;
    return Error{model.error(), missing ? ErrorKind::FileMissing : ErrorKind::FileUnreadable};
}

} // namespace

Result<void> CheckLink(const CurrentCamcorder &camcorder)
{
    InterfaceUnit &unit = camcorder.unit();
    const std::int16_t port = portOf(camcorder.selection().PortAddress);
    unit.Vorn_Close();
    const VornResult opened = unit.Vorn_Open(port);

    const ModelSession &model = camcorder.model();
    if (!model.fileRead())
        return settingFileError(model);
    // The probe is the first entry as the file gives it, read as hex like every page and
    // address text; a list without entries has nothing to probe.
    if (model.writeEnable().isEmpty())
        return {};
    // A unit that did not open is named as such: a read through it says nothing about the
    // camcorder, the cable or the address.
    if (opened < 0) {
        unit.Vorn_Close();
        return linkError(QStringLiteral("The interface unit did not open at port %1 (error %2).")
                             .arg(hexText(static_cast<std::uint16_t>(port), 1))
                             .arg(opened),
                         opened, camcorder);
    }
    const WriteEnableEntry &probe = model.writeEnable().first();
    const int page = HexToLong(probe.page);
    const int address = HexToLong(probe.address);
    const VornResult r =
        unit.SVorn_Read(static_cast<std::int16_t>(page), static_cast<std::int16_t>(address));
    if (static_cast<std::uint16_t>(r) <= 999)
        return {};
    unit.Vorn_Close();
    // One failed read is all the program knows: it says which read failed and how, and
    // blames the camcorder only when the unit says the camcorder did not answer.
    const QString where =
        QStringLiteral("page %1, address %2").arg(hexText(page, 1), hexText(address, 2));
    const QString what =
        noAnswer(r)
            ? QStringLiteral("The camcorder did not answer: %1 could not be read (error %2).")
                  .arg(where)
                  .arg(r)
            : QStringLiteral("The camcorder's %1 could not be read (error %2).")
                  .arg(where)
                  .arg(r);
    return linkError(what, r, camcorder);
}

QString linkFailureText(const Error &failure)
{
    const QString headline = LoadText(kLinkErrorText);
    return failure.text.isEmpty() ? headline : headline + QStringLiteral("\n\n") + failure.text;
}

QString ReadInterfaceVersion(InterfaceUnit &unit, const QString &port)
{
    if (unit.Vorn_Open(portOf(port)) != 0)
        return {};
    const int v = unit.SVorn_Version();
    unit.Vorn_Close();
    if (v < 0)
        return {}; // a failure code is not a version
    return QStringLiteral("%1.%2%3").arg(v / 256).arg((v % 256) / 16).arg(v % 16);
}

} // namespace tavrel

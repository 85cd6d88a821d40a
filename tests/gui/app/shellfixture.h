#pragma once

#include "core/app/appcontext.h"
#include "core/app/inifile.h"
#include "core/datahandling/demohome.h"
#include "core/unit/faultinjectingunit.h"
#include "core/unit/simulatedcamcorder.h"
#include "core/modelcfg/modelsetting.h"
#include "gui/app/screenhooks.h"
#include "support/fakeclock.h"
#include "support/scriptedmessageservice.h"
#include "support/temphome.h"

#include <QDir>

namespace tavrel::test {

/// A Tavrel home with the scripted message service, a fake clock and the simulated unit,
/// for the screens of the application shell.
struct ShellFixture {
    TempHome home; // first: it makes the home the program folder
    ScriptedMessageService messages;
    FakeClock clock;
    SimulatedCamcorder unit;
    FaultInjectingUnit faults{unit, clock}; ///< what the screens talk to
    AppContext ctx{messages, clock, faults};
    ScreenHooks hooks;

    ShellFixture()
    {
        unit.setSelection(&ctx.selection);
        home.mkdir(QStringLiteral("Model"));
        home.write(QStringLiteral("Language.dat"), "Font=2\r\nVersion=3.1\r\n");
    }

    /// A destination folder of a model with its setting file and Usr folder.
    void addDestination(const QString &model, const QString &system,
                        const QString &destination) const
    {
        const QString folder =
            QStringLiteral("Model/%1/%2/%3").arg(model, system, destination);
        home.mkdir(folder + QStringLiteral("/Usr"));
        writeModelSetting(home.file(QStringLiteral("%1/%2-%3.cfg")
                                        .arg(folder, model, destination)),
                          DemoHome::settingOf(model), nullptr);
    }

    /// The stored selection; empty values are left out of the file.
    void storeSelection(const QString &model, const QString &system,
                        const QString &destination, const QString &port) const
    {
        const QString ini = tavrelIniPath();
        if (!model.isEmpty())
            IniWrite(QStringLiteral("ModelName"), QStringLiteral("Model"), ini, model);
        if (!system.isEmpty())
            IniWrite(QStringLiteral("NT/PAL"), QStringLiteral("NP"), ini, system);
        if (!destination.isEmpty())
            IniWrite(QStringLiteral("Destination"), QStringLiteral("Dest"), ini, destination);
        if (!port.isEmpty())
            IniWrite(QStringLiteral("PortAddress"), QStringLiteral("Port"), ini, port);
    }

    /// The last message shown, or an empty call when none was.
    MessageCall lastMessage() const
    {
        return messages.calls().isEmpty() ? MessageCall() : messages.calls().last();
    }
};

} // namespace tavrel::test

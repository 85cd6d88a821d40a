#pragma once

#include "core/app/appcontext.h"
#include "core/app/appfolder.h"
#include "core/app/currentselection.h"
#include "core/unit/faultinjectingunit.h"
#include "core/unit/simulatedcamcorder.h"
#include "support/fakeclock.h"
#include "support/scriptedmessageservice.h"
#include "support/temphome.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QTimer>

#include <functional>

namespace tavrel::test {

/// A model KQZ with the pages 0, 1, A and sub page 17, the write-enable byte 1:10:55 (on a
/// page with a tab) and the sub page switch at F:F0.
inline const char *const kqzSetting =
    "Version=3.1\r\nNo1,KQZ\r\nNo2,00.01\r\n00:00-FF\r\n01:00-FF\r\nNo3,0A.17\r\n0A:00-FF\r\n"
    "17:00-FF\r\nNo4,1\r\n1:10:55\r\nNo5,0F,F0,01:00\r\nNo10,..\r\n";

/// A Tavrel home for the data screen: model KQZ with the destinations J and US under NTSC
/// and an empty PAL folder, a second model LMN, the shared folders that are no models, the
/// information text of KQZ, Tavrel.ini choosing KQZ/NTSC/J at port 378, and a simulated
/// camcorder that follows the selection.
struct DataScreenHome {
    DataScreenHome() : faults(unit, clock), context(messages, clock, faults)
    {
        home.write(QStringLiteral("Model/KQZ/NTSC/J/KQZ-J.cfg"), kqzSetting);
        home.write(QStringLiteral("Model/KQZ/NTSC/US/KQZ-US.cfg"), kqzSetting);
        home.mkdir(QStringLiteral("Model/KQZ/NTSC/J/Usr"));
        home.mkdir(QStringLiteral("Model/KQZ/PAL"));
        home.write(QStringLiteral("Model/KQZ/KQZ-2.dat"), "KQZ service notes\r\n");
        home.mkdir(QStringLiteral("Model/LMN/PAL/EU"));
        for (const char *shared : {"AutoAdj", "Process", "Keychk", "SelfTest"})
            home.mkdir(QStringLiteral("Model/") + QLatin1String(shared));
        home.write(QStringLiteral("Tavrel.ini"),
                   "[ModelName]\r\nModel=KQZ\r\n[PortAddress]\r\nPort=378\r\n"
                   "[NT/PAL]\r\nNP=NTSC\r\n[Destination]\r\nDest=J\r\n");
        CurrentSelection &sel = context.selection;
        ReadCurrentSelection(sel);
        sel.Language = 2;
        setSelectionPaths(sel);
        unit.setSelection(&context.selection);
    }

    QString usrFolder() const { return home.file(QStringLiteral("Model/KQZ/NTSC/J/Usr")); }

    TempHome home;
    ScriptedMessageService messages;
    FakeClock clock;
    SimulatedCamcorder unit;
    FaultInjectingUnit faults; ///< what the screens talk to
    AppContext context;
};

/// Runs action on the modal dialog of type T once it is up, from inside its exec(). A dialog
/// the action left open is rejected after a while, so a failing test ends instead of hanging.
template<typename T>
void whenDialogShown(const std::function<void(T *)> &action)
{
    auto *poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, action] {
        auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget());
        if (dialog == nullptr)
            return;
        poll->stop();
        poll->deleteLater();
        QTimer::singleShot(5000, dialog, [dialog] { dialog->QDialog::reject(); });
        action(dialog);
    });
    poll->start(5);
}

} // namespace tavrel::test

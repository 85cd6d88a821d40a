// Backup and restore on the demo home itself, as a technician does it: READ all pages, change
// one byte, WRITE all pages, and a fresh READ shows exactly that change. The demo model keeps
// its write-enable bytes on page 0, which has a tab, so a WRITE that sent them back as read
// (locked) would fail on every page after it.

#include "core/context/appcontext.h"
#include "core/app/currentselection.h"
#include "core/app/nullrunhost.h"
#include "core/app/settings.h"
#include "core/context/demohome.h"
#include "core/datahandling/pagedatafile.h"
#include "core/datahandling/pagefilestate.h"
#include "core/unit/unitfactory.h"
#include "core/modelcfg/modelsession.h"
#include "core/transfer/pagestore.h"
#include "core/transfer/pagetabs.h"
#include "core/transfer/pagetransfer.h"
#include "support/fakeclock.h"
#include "support/scriptedmessageservice.h"
#include "support/temphome.h"

#include <gtest/gtest.h>

#include <memory>

namespace tavrel {
namespace {

/// The demo home with its stored selection, the configured (simulated) unit and the data
/// screen's store and tabs.
class DemoRoundTrip : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(DemoHome::create(home.path()).ok());
        ASSERT_EQ(ReadCurrentSelection(Settings(home.file(QStringLiteral("Tavrel.ini"))),
                                       selection),
                  1);
        selection.Language = 2;
        setSelectionPaths(selection, home.file(QStringLiteral("Model/")));
        created = createUnit(readUnitConfig(home.file(QStringLiteral("Tavrel.ini"))), clock,
                             &selection);
        ASSERT_TRUE(created.error.isEmpty()) << qPrintable(created.error);
        context = std::make_unique<AppContext>(messages, clock, *created.unit, home.path());
        context->selection = selection;
        created.simulator->setModelSession(&context->modelSession);
        const ModelSession &model = currentModel(*context);
        ASSERT_TRUE(model.ok()) << qPrintable(model.error());
        setting = model.setting();
    }

    /// A data screen's worth of store, tabs and transfer over the unit.
    struct Screen {
        PageStore store;
        PageTabs tabs;
        std::unique_ptr<PageTransfer> transfer;
    };
    std::unique_ptr<Screen> openScreen()
    {
        auto screen = std::make_unique<Screen>();
        screen->tabs.setTabPages(setting.tabPageTexts());
        screen->transfer = std::make_unique<PageTransfer>(context->camcorder(), screen->store,
                                                          screen->tabs, view);
        return screen;
    }

    test::TempHome home;
    test::ScriptedMessageService messages;
    test::FakeClock clock;
    NullRunHost view;
    CurrentSelection selection;
    CreatedUnit created;
    std::unique_ptr<AppContext> context;
    ModelSetting setting;
};

TEST_F(DemoRoundTrip, ReadChangeOneByteWriteAndReadAgainShowsExactlyThatChange)
{
    ASSERT_EQ(setting.writeEnable.first().page, QStringLiteral("0")); // on a shown page
    auto before = openScreen();
    ASSERT_EQ(before->transfer->readCommand(TransferScope::AllPages, {}), CommandOutcome::Done);
    const int tab5 = before->tabs.tabOfPage(5);
    ASSERT_GE(tab5, 0);
    const StoreCell old = before->tabs.grid(tab5).cell(0x10);
    ASSERT_TRUE(old.isByte());
    const StoreCell changed = StoreCell::byte((old.value() + 0x31) & 0xFF);
    before->tabs.grid(tab5).setCell(0x10, changed);

    ASSERT_EQ(before->transfer->writeCommand(TransferScope::AllPages, {}), CommandOutcome::Done)
        << qPrintable(before->transfer->lastReport().failures().join('\n'));
    EXPECT_TRUE(messages.empty()); // the screen or tavrelctl says it, never the transfer

    auto after = openScreen();
    ASSERT_EQ(after->transfer->readCommand(TransferScope::AllPages, {}), CommandOutcome::Done);
    for (int t = 0; t < after->tabs.TabCount(); ++t) {
        for (int a = 0; a < 256; ++a) {
            const bool isTheChange = t == tab5 && a == 0x10;
            ASSERT_EQ(after->tabs.grid(t).cellText(a),
                      isTheChange ? changed.text() : before->tabs.grid(t).cellText(a))
                << "tab " << t << " address " << a;
        }
    }
}

TEST_F(DemoRoundTrip, AFileSavedAfterReadWritesBackAndRestoresTheCamcorder)
{
    auto backup = openScreen();
    ASSERT_EQ(backup->transfer->readCommand(TransferScope::AllPages, {}), CommandOutcome::Done);
    PageFileState file;
    file.DataFileTitle = QStringLiteral("backup");
    file.DataFilePath = home.file(QStringLiteral("backup.dat"));
    ASSERT_TRUE(Save_PageFile(backup->store, file, view).ok());

    // The camcorder is changed on page 5 and page 0, then the backup goes back.
    auto edit = openScreen();
    ASSERT_EQ(edit->transfer->readCommand(TransferScope::AllPages, {}), CommandOutcome::Done);
    edit->tabs.grid(edit->tabs.tabOfPage(5)).setCell(0x20, StoreCell::byte(0x01));
    edit->tabs.grid(edit->tabs.tabOfPage(0)).setCell(0x30, StoreCell::byte(0x02));
    ASSERT_EQ(edit->transfer->writeCommand(TransferScope::AllPages, {}), CommandOutcome::Done);

    auto restore = openScreen();
    ASSERT_TRUE(Load_PageFile(restore->store, restore->tabs, file, view).ok());
    ASSERT_EQ(restore->transfer->writeCommand(TransferScope::AllPages, {}),
              CommandOutcome::Done);

    auto check = openScreen();
    ASSERT_EQ(check->transfer->readCommand(TransferScope::AllPages, {}), CommandOutcome::Done);
    for (int t = 0; t < check->tabs.TabCount(); ++t) {
        for (int a = 0; a < 256; ++a)
            ASSERT_EQ(check->tabs.grid(t).cellText(a), backup->tabs.grid(t).cellText(a)) << t;
    }
}

} // namespace
} // namespace tavrel

/*
 * Tests ProcessDemo::write. It must create the demo database in an empty folder, protected by the
 * default password, holding every demo button step in order and every demo action. No Work table
 * may be left, and a second write must be refused without touching the first file.
 */
#include "core/process/processdemo.h"

#include "core/process/processdbreader.h"
#include "core/process/processdemodata.h"

#include "processdbfixture.h"

#include <QDir>

using namespace tavrel;
using namespace tavrel::processtest;

namespace {

TEST(ProcessDemoTest, WritesEveryActionAndButtonProtected)
{
    test::TempHome home;
    // Here the process folder sits directly under the home, not under Model as in the fixture.
    home.mkdir(QStringLiteral("Process"));
    const Settings settings(home.file(QStringLiteral("Tavrel.ini")));
    const RecordDatabaseOpener databases(settings);
    const QString folder = home.file(QStringLiteral("Process"));
    const QString file = ProcessDemo::fileIn(folder);
    ASSERT_TRUE(ProcessDemo::write(folder, databases).ok());

    // Opening without a password must fail.
    EXPECT_FALSE(RecordDatabase::open(file).ok());
    Result<ProcessDbReader> reader = ProcessDbReader::forFile(databases, file);
    ASSERT_TRUE(reader.ok()) << reader.error().text.toStdString();

    QStringList expected;
    for (const ProcessStep &s : processdemo::buttonSteps())
        expected << describe(s);
    QStringList written;
    const Result<ProcessButtons> buttons = reader->buttons();
    ASSERT_TRUE(buttons.ok());
    // titles.keys() is ascending, so BNo is expected to run 1, 2, 3… across all buttons in button
    // order.
    int bNo = 0;
    for (int buttonNo : buttons->titles.keys()) {
        const Result<QList<ProcessStep>> steps = reader->steps(buttonNo);
        ASSERT_TRUE(steps.ok());
        for (const ProcessStep &s : *steps) {
            written << describe(s);
            EXPECT_EQ(s.BNo, ++bNo);
        }
    }
    // The written rows must equal buttonSteps() in order, so the demo data must be listed by
    // button and then by step.
    EXPECT_EQ(written, expected);

    const Result<QList<ActionEntry>> actions = reader->actions();
    ASSERT_TRUE(actions.ok());
    ASSERT_EQ(actions->size(), processdemo::actions().size());
    for (int i = 0; i < actions->size(); ++i)
        EXPECT_EQ(actions->at(i).Action, processdemo::actions().at(i).Action);
    EXPECT_FALSE(RecordDatabase::open(file, Password)->hasTable(QStringLiteral("Work")));

    // A second demo is refused and the first one kept.
    const QByteArray before = contentOf(file);
    EXPECT_FALSE(ProcessDemo::write(folder, databases).ok());
    EXPECT_EQ(contentOf(file), before);
    // The refused write leaves only Demo.prs in the folder.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("Demo.prs")});
}

} // namespace

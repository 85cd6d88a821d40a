// Writes the sequence database of tavrelctl's adjust test: sequences for the test home's
// model KQZ (write-enable byte 1:10:55, sub page switch F:F0 01/00), one per way a run ends
// and the clean-up it leaves.
// Usage: tavrelctl_adjust_testdb FILE.adb PASSWORD

#include "core/adjust/sequencedbschema.h"
#include "core/adjust/sequencestep.h"
#include "core/recorddb/recorddatabase.h"

#include <QCoreApplication>
#include <QList>

#include <cstdio>

namespace {

using tavrel::SequenceStep;

// Builds one step from Latin-1 literals; Wait and Times keep their SequenceStep defaults unless
// the caller sets them on the returned copy.
SequenceStep step(int butNo, const char *title, int no, const char *action, const char *page,
                  const char *addr, const char *data, const char *mask, const char *comment)
{
    SequenceStep s;
    s.ButNo = butNo;
    s.ButtonTitle = QString::fromLatin1(title);
    s.No = no;
    s.Action = QString::fromLatin1(action);
    s.Page = QString::fromLatin1(page);
    s.Addr = QString::fromLatin1(addr);
    s.Data = QString::fromLatin1(data);
    s.Mask = QString::fromLatin1(mask);
    s.Comment = QString::fromLatin1(comment);
    return s;
}

// Rows are added in list order, so button 5 follows buttons 10 and 11. Each button numbers its
// steps from 1 in No, and every step gives page, address, data and mask as strings.
QList<SequenceStep> sequences()
{
    QList<SequenceStep> all;
    const char *on = "Write enable ON (OK)";
    all << step(1, on, 1, "Write", "1", "10", "55", "00", "Write enable on")
        << step(1, on, 2, "Check", "1", "10", "55", "00", "Write enable byte holds 55");
    const char *slow = "Sub page mode, then a long wait";
    all << step(2, slow, 1, "Write", "1", "10", "55", "00", "Write enable on")
        << step(2, slow, 2, "Write", "F", "FF", "A5", "00", "Arm the sub page switch")
        << step(2, slow, 3, "Store", "F", "F0", "01", "00", "Sub page mode on");
    // Built apart from the chain because its Wait field is set after step() returns.
    SequenceStep wait = step(2, slow, 4, "Jump", "0", "00", "00", "00", "A long wait");
    wait.Wait = 30000;
    all << wait;
    // The only step of button 3; its Times field is set below, which step() cannot do.
    SequenceStep check = step(3, "Check NG", 1, "Check", "0", "00", "80", "05",
                              "Byte 00 is not 80: NG expected");
    check.Times = 3;
    all << check;
    all << step(4, "Operator", 1, "InputKey", "0", "00", "00", "00", "Press OK")
        << step(4, "Operator", 2, "Jump", "0", "00", "00", "00", "Done");
    const char *ng = "Sub page mode, then NG";
    all << step(10, ng, 1, "Write", "1", "10", "55", "00", "Write enable on")
        << step(10, ng, 2, "Write", "F", "FF", "A5", "00", "Arm the sub page switch")
        << step(10, ng, 3, "Store", "F", "F0", "01", "00", "Sub page mode on")
        << step(10, ng, 4, "CheckBit", "0", "00", "01", "00", "Sub page byte: NG")
        << step(10, ng, 5, "Write", "1", "10", "00", "00", "Write enable off: never reached");
    const char *read = "Write enable ON, then a read";
    all << step(11, read, 1, "Write", "1", "10", "55", "00", "Write enable on")
        << step(11, read, 2, "Check", "0", "00", "00", "FF", "Byte 00 reads");
    const char *off = "Write enable OFF (OK)";
    all << step(5, off, 1, "Write", "1", "10", "00", "00", "Write enable off")
        << step(5, off, 2, "Check", "1", "10", "00", "00", "Write enable byte holds 00");
    return all;
}

// Prints the text to stderr in the local 8-bit encoding and returns 1, so each failure in main
// exits the same way.
int fail(const QString &text)
{
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    using namespace tavrel;
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    // Two arguments after the program name: the database file and its password.
    if (args.size() != 3)
        return fail(QStringLiteral("usage: tavrelctl_adjust_testdb FILE.adb PASSWORD"));
    Result<RecordDatabase> db = RecordDatabase::create(args.at(1), args.at(2));
    if (!db)
        return fail(db.error().text);
    // The main table must exist before openTable can give a recordset to add rows to.
    if (const Result<void> made = db->createTable(sequencedb::tableDef(sequencedb::mainTable()));
        !made) {
        return fail(made.error().text);
    }
    Result<Recordset> rows = db->openTable(sequencedb::mainTable());
    if (!rows)
        return fail(rows.error().text);
    // Each step becomes one row through addNew, writeStep and update in that order. The chain
    // skips the remaining calls after the first failure, and the program then exits with that
    // error's text.
    for (const SequenceStep &s : sequences()) {
        Result<void> done = rows->addNew();
        if (done)
            done = sequencedb::writeStep(*rows, s);
        if (done)
            done = rows->update();
        if (!done)
            return fail(done.error().text);
    }
    return 0;
}

/*
 * Builds the demo adjustment sequences in memory and writes them into a new database file. Builder
 * appends the steps of one button to a shared list, numbering No from 1 and stamping each step
 * with the button number and title. steps() runs one builder per button in ascending ButNo. fill()
 * creates the table Main, appends every step, and deletes the file when any step fails.
 */
#include "core/adjust/sequencedemo.h"

#include "core/adjust/sequencedbschema.h"
#include "core/recorddb/recorddatabaseopener.h"

#include <QFile>

#include <utility>

namespace tavrel {

namespace {

/// Collects the steps of one sequence, numbering them 1..n.
class Builder {
public:
    // Writes into the caller's list; out must outlive the builder. m_no starts at 0, so the first
    // step added gets No 1.
    Builder(QList<SequenceStep> &out, int butNo, QString title)
        : m_out(out), m_butNo(butNo), m_title(std::move(title))
    {
    }

    // The reference returned points into m_out and is only meant to be used before the next add,
    // since another append can move the list's elements. Callers set Wait, Times, Ok or Ng on it
    // right away.
    SequenceStep &add(const char *action, const char *page, const char *addr, const char *data,
                      const char *mask, const QString &comment)
    {
        SequenceStep s;
        s.ButNo = m_butNo;
        s.ButtonTitle = m_title;
        s.No = ++m_no;
        s.Action = QLatin1String(action);
        s.Page = QLatin1String(page);
        s.Addr = QLatin1String(addr);
        s.Data = QLatin1String(data);
        s.Mask = QLatin1String(mask);
        s.Comment = comment;
        m_out.append(s);
        return m_out.last();
    }
    SequenceStep &write(const char *page, const char *addr, const char *data,
                        const QString &comment)
    {
        // Mask is always "00" for a plain write; only the Page, Addr and Data boxes carry values.
        return add("Write", page, addr, data, "00", comment);
    }
    SequenceStep &check(const char *page, const char *addr, const char *centre,
                        const char *halfWidth, const QString &comment)
    {
        return add("Check", page, addr, centre, halfWidth, comment);
    }
    // Two writes, so this takes two step numbers. For example, enabling at the start of button 2
    // makes its steps 1 and 2, and the first real write is No 3.
    void writeEnable(bool on)
    {
        write("0", "F0", on ? "5A" : "00",
              on ? QStringLiteral("Write enable on (page 0 F0 = 5A)")
                 : QStringLiteral("Write enable off (page 0 F0 = 00)"));
        write("0", "F1", on ? "A5" : "00",
              on ? QStringLiteral("Write enable on (page 0 F1 = A5)")
                 : QStringLiteral("Write enable off (page 0 F1 = 00)"));
    }

private:
    QList<SequenceStep> &m_out;
    int m_butNo;
    QString m_title;
    int m_no = 0;
};

} // namespace

QList<SequenceStep> SequenceDemo::steps()
{
    QList<SequenceStep> all;
    {
        Builder b(all, 1, QStringLiteral("Write enable ON (OK)"));
        b.writeEnable(true);
        b.check("0", "F0", "5A", "00", QStringLiteral("Write enable byte F0 holds 5A"));
        b.add("CheckBit", "0", "F1", "01", "A5", QStringLiteral("Bits A5 of F1 are set: OK"));
    }
    {
        Builder b(all, 2, QStringLiteral("Video level adjust (OK)"));
        b.writeEnable(true);
        b.write("1", "20", "80", QStringLiteral("Set the video level to 80")).Wait = 200;
        // The Data box holds the centre 80 and the Mask box holds the half-width 02, the Width(+-)
        // box in actionLayout.
        SequenceStep &level = b.check("1", "20", "80", "02",
                                      QStringLiteral("Level within 80 +/- 2, three tries"));
        level.Times = 2;
        level.Interval = 100;
        b.add("WriteBit", "1", "84", "01", "81", QStringLiteral("Set bits 7 and 0 of 84"));
        b.add("CheckBit", "1", "84", "01", "81", QStringLiteral("Bits 7 and 0 of 84 are 1"));
        b.add("WriteBit", "1", "84", "00", "80", QStringLiteral("Clear bit 7 of 84"));
        b.add("CheckBit", "1", "84", "00", "80", QStringLiteral("Bit 7 of 84 is 0: OK"));
        b.writeEnable(false);
    }
    {
        // The enable bytes are cleared first, so the write of 55 and the check after it are meant
        // to end NG, as the title says.
        Builder b(all, 3, QStringLiteral("Write without enable (NG)"));
        b.writeEnable(false);
        b.write("1", "21", "55",
                QStringLiteral("Write 55 while write enable is off: the camcorder ignores it"));
        SequenceStep &verify = b.check("1", "21", "55", "00",
                                       QStringLiteral("Byte 21 did not take 55: NG expected"));
        verify.Times = 3;
        verify.Interval = 100;
    }
    {
        Builder b(all, 4, QStringLiteral("Operator picture check (OK or NG)"));
        b.add("InputKey", "0", "00", "00", "00",
              QStringLiteral("Is the colour bar picture clean? OK, NG or STOP"));
        b.add("Jump", "0", "00", "00", "00",
              QStringLiteral("OK pressed: the sequence ends OK"));
    }
    {
        Builder b(all, 5, QStringLiteral("Two-byte centre check (OK)"));
        b.writeEnable(true);
        b.write("2", "00", "40", QStringLiteral("Upper byte of the centre word = 40"));
        b.write("2", "01", "90", QStringLiteral("Lower byte of the centre word = 90"));
        // For 2ByteChk, actionLayout labels Addr as Lower and Data as Upper, and the Mask width
        // takes up to four characters, here "0202".
        b.add("2ByteChk", "2", "40", "90", "0202",
              QStringLiteral("Centre word 40 90 within +/- 2: OK"));
        // "--" in the Lower box marks that byte as not judged, so only the upper byte 40 is
        // compared within 02.
        b.add("2ByteChk", "2", "--", "40", "02",
              QStringLiteral("Upper byte alone within 40 +/- 2: OK"));
        b.writeEnable(false);
    }
    {
        Builder b(all, 6, QStringLiteral("Sub page 17 store (OK)"));
        b.writeEnable(true);
        b.write("F", "FF", "A5", QStringLiteral("Arm the sub page switch"));
        b.add("Store", "0", "F8", "01", "00", QStringLiteral("Sub page mode on"));
        b.add("Store", "7", "10", "3C", "00", QStringLiteral("Store 3C in sub page 17 at 10"));
        b.check("7", "10", "3C", "00", QStringLiteral("Sub page 17 at 10 holds 3C"));
        b.write("F", "FF", "A5", QStringLiteral("Arm the sub page switch"));
        b.add("Store", "0", "F8", "00", "00", QStringLiteral("Back to normal mode"));
        b.writeEnable(false);
    }
    {
        Builder b(all, 7, QStringLiteral("Calculated white balance (OK)"));
        b.writeEnable(true);
        b.write("1", "40", "60", QStringLiteral("Measured value 60 at page 1 40"));
        // The Mask box names memory M1 as the result. In hex, the check below expects 60 / 2 = 30,
        // plus 10 = 40.
        b.add("Calcu", "1", "40", "00", "M1", QStringLiteral("M1=D/2+&H10"));
        b.check("0", "M1", "40", "00", QStringLiteral("M1 = 60 / 2 + 10 = 40"));
        b.add("Calcu", "1", "41", "00", "D", QStringLiteral("D=M1*2"));
        b.check("1", "41", "80", "00", QStringLiteral("Page 1 41 holds 80 = M1 * 2"));
        b.writeEnable(false);
    }
    {
        // The steps are numbered 1 check, 2 jump, 3 and 4 enable on, 5 jump, and 6 and 7 enable
        // off. Ng = 3 enters the enable steps, Ok = 6 skips to disabling, and step 5 loops back to
        // 1.
        Builder b(all, 8, QStringLiteral("Jump loop until enabled (OK)"));
        b.check("0", "F0", "5A", "00", QStringLiteral("Write enable on? No: go to 3")).Ng = 3;
        b.add("Jump", "0", "00", "00", "00", QStringLiteral("Yes: go to 6")).Ok = 6;
        b.writeEnable(true);
        b.add("Jump", "0", "00", "00", "00", QStringLiteral("Back to step 1")).Ok = 1;
        b.writeEnable(false);
    }
    {
        Builder b(all, 9, QStringLiteral("Address without data (NG)"));
        SequenceStep &missing = b.check(
            "5", "E0", "80", "7F", QStringLiteral("Page 5 E0 holds no data: NG expected"));
        missing.Times = 1;
        missing.Interval = 50;
    }
    {
        // On the second page of buttons.
        Builder b(all, 13, QStringLiteral("Write enable OFF (OK)"));
        b.writeEnable(false);
        b.check("0", "F0", "00", "00", QStringLiteral("Write enable byte F0 holds 00: OK"));
    }
    return all;
}

Result<void> SequenceDemo::write(const QString &file, const RecordDatabaseOpener &databases)
{
    // The opener makes the file, so the password is supplied by the opener and not by the caller.
    return fill(databases.create(file), file);
}

Result<void> SequenceDemo::write(const QString &file, const QString &password)
{
    return fill(RecordDatabase::create(file, password), file);
}

// db is scoped to the inner block, so the database object is destroyed before the file is removed.
// When createTable fails, rows carries that error, and the first loop pass copies it into status.
Result<void> SequenceDemo::fill(Result<RecordDatabase> created, const QString &file)
{
    Result<void> status;
    {
        Result<RecordDatabase> db = std::move(created);
        if (!db)
            return db.error();
        status = db->createTable(sequencedb::tableDef(sequencedb::mainTable()));
        Result<Recordset> rows = status ? db->openTable(sequencedb::mainTable())
                                        : Result<Recordset>(status.error());
        for (const SequenceStep &s : steps()) {
            if (!rows) {
                status = rows.error();
                break;
            }
            status = rows->addNew();
            if (status)
                status = sequencedb::writeStep(*rows, s);
            if (status)
                status = rows->update();
            if (!status)
                break;
        }
    }
    if (!status)
        QFile::remove(file);
    return status;
}

} // namespace tavrel

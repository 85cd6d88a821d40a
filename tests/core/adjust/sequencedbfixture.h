#pragma once

// A temporary home with an adjustment sequence database and helpers to fill and read it.

#include "core/adjust/sequencedbfiles.h"
#include "core/adjust/sequencedbschema.h"
#include "core/adjust/sequencedbtables.h"
#include "core/adjust/sequenceselection.h"
#include "core/app/settings.h"
#include "core/recorddb/recorddatabase.h"
#include "core/recorddb/recorddatabaseopener.h"

#include "support/temphome.h"

#include <QFile>

#include <gtest/gtest.h>

#include <ostream>

inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace tavrel::adjusttest {

inline const QString Password = QStringLiteral("7139");

/// A step of button butNo numbered no, with a comment so it is never untouched.
inline SequenceStep step(int butNo, int no, const QString &comment = QStringLiteral("step"),
                         const QString &title = QStringLiteral("Title"))
{
    SequenceStep s;
    s.ButNo = butNo;
    s.ButtonTitle = title;
    s.No = no;
    s.Action = QStringLiteral("Write");
    s.Addr = QStringLiteral("%1").arg(no, 2, 16, QLatin1Char('0')).toUpper();
    s.Comment = comment;
    return s;
}

class SequenceDbTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(files().Create_SequenceDb(m_selection, QStringLiteral("Seq")).ok());
    }

    /// The AutoAdj folder of the home.
    QString modelRoot() const { return m_home.file(QStringLiteral("Model/")); }
    QString folder() const { return sequenceDbFolder(modelRoot()); }
    SequenceDbFiles files() { return SequenceDbFiles(m_databases, folder()); }
    SequenceDbTables tables()
    {
        return SequenceDbTables(m_databases, m_selection.DbPath, m_selection.SequenceTable);
    }

    /// Appends steps to a table of the database, in this order.
    void append(const QString &table, const QList<SequenceStep> &steps) const
    {
        Result<RecordDatabase> db = RecordDatabase::open(m_selection.DbPath, Password);
        ASSERT_TRUE(db.ok()) << db.error().text.toStdString();
        Result<Recordset> rows = db->openTable(table);
        ASSERT_TRUE(rows.ok()) << rows.error().text.toStdString();
        for (const SequenceStep &s : steps) {
            ASSERT_TRUE(rows->addNew().ok());
            ASSERT_TRUE(sequencedb::writeStep(*rows, s).ok());
            const Result<void> stored = rows->update();
            ASSERT_TRUE(stored.ok()) << stored.error().text.toStdString();
        }
    }

    /// Every row of a table in stored order.
    QList<SequenceStep> rowsOf(const QString &table) const
    {
        QList<SequenceStep> steps;
        Result<RecordDatabase> db = RecordDatabase::open(m_selection.DbPath, Password);
        if (!db)
            return steps;
        Result<Recordset> rows = db->openTable(table);
        for (; rows && !rows->eof(); rows->moveNext())
            steps << sequencedb::readStep(*rows);
        return steps;
    }

    /// The numbers (No) of the rows of button butNo in the sequence table, stored order.
    QList<int> numbersOf(int butNo) const
    {
        QList<int> numbers;
        for (const SequenceStep &s : rowsOf(m_selection.SequenceTable)) {
            if (s.ButNo == butNo)
                numbers << s.No;
        }
        return numbers;
    }

    static QByteArray contentOf(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    test::TempHome m_home;
    // Tavrel.ini gives no password: the databases get the default one, Password.
    Settings m_settings{m_home.file(QStringLiteral("Tavrel.ini"))};
    RecordDatabaseOpener m_databases{m_settings};
    SequenceSelection m_selection;
};

} // namespace tavrel::adjusttest

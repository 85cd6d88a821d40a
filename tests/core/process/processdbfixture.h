#pragma once

// A temporary home with a process database, and helpers to fill and read its tables.

#include "core/app/settings.h"
#include "core/process/processdbfiles.h"
#include "core/process/processdbschema.h"
#include "core/process/processdbtables.h"
#include "core/process/processselection.h"
#include "core/recorddb/recorddatabase.h"
#include "core/recorddb/recorddatabaseopener.h"

#include "support/temphome.h"

#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>

#include <ostream>

inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace tavrel::processtest {

inline const QString Password = QStringLiteral("7139");

/// A step of a button; Action names button and No so rows can be told apart.
inline ProcessStep step(int buttonNo, int no, const QString &title = QStringLiteral("Title"),
                        const QString &mode = QStringLiteral("Wait"))
{
    ProcessStep s;
    s.No = no;
    s.ButtonNo = buttonNo;
    s.ButtonTitle = title;
    s.Mode = mode;
    s.ModeNo = mode == QLatin1String("Wait") ? 2 : 0;
    s.Action = QStringLiteral("b%1 s%2").arg(buttonNo).arg(no);
    s.Page = mode == QLatin1String("Wait") ? QStringLiteral("T") : QStringLiteral("N");
    s.Time = QStringLiteral("1");
    s.Data = QStringLiteral("0");
    return s;
}

/// The fields of a step that a copy keeps, as one text to compare.
inline QString describe(const ProcessStep &s)
{
    return QStringList{QString::number(s.No), QString::number(s.ButtonNo), s.ButtonTitle, s.Mode,
                       QString::number(s.ModeNo), s.Action, s.Page, s.Time, s.Data,
                       QString::number(s.NextStep), s.Run}
        .join(QLatin1Char('|'));
}

inline QByteArray contentOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class ProcessDbTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_home.mkdir(QStringLiteral("Model/Process"));
        ASSERT_TRUE(files().Create_ProcessDb(m_selection, QStringLiteral("Proc")).ok());
    }

    QString folder() const { return processDbFolder(m_home.file(QStringLiteral("Model"))); }
    ProcessDbFiles files() const { return ProcessDbFiles(m_databases, folder()); }
    ProcessDbTables tables() const { return ProcessDbTables(m_databases, m_selection); }

    Result<RecordDatabase> openDb() const
    {
        return RecordDatabase::open(m_selection.ProcDbPath, Password);
    }

    /// Appends steps to a table of the database, in this order.
    void append(const QString &table, const QList<ProcessStep> &steps) const
    {
        Result<RecordDatabase> db = openDb();
        ASSERT_TRUE(db.ok()) << db.error().text.toStdString();
        Result<Recordset> rows = db->openTable(table);
        ASSERT_TRUE(rows.ok()) << rows.error().text.toStdString();
        for (const ProcessStep &s : steps) {
            ASSERT_TRUE(rows->addNew().ok());
            ASSERT_TRUE(processdb::writeStep(*rows, s).ok());
            const Result<void> stored = rows->update();
            ASSERT_TRUE(stored.ok()) << stored.error().text.toStdString();
        }
    }

    /// Every row of a table in stored order.
    QList<ProcessStep> rowsOf(const QString &table) const
    {
        QList<ProcessStep> steps;
        Result<RecordDatabase> db = openDb();
        Result<Recordset> rows = db ? db->openTable(table) : Result<Recordset>(db.error());
        for (; rows && !rows->eof(); rows->moveNext())
            steps << processdb::readStep(*rows);
        return steps;
    }

    QStringList describedRowsOf(const QString &table) const
    {
        QStringList rows;
        for (const ProcessStep &s : rowsOf(table))
            rows << describe(s);
        return rows;
    }

    test::TempHome m_home;
    // Tavrel.ini gives no password: the databases get the default one, Password.
    Settings m_settings{m_home.file(QStringLiteral("Tavrel.ini"))};
    RecordDatabaseOpener m_databases{m_settings};
    ProcessSelection m_selection;
};

} // namespace tavrel::processtest

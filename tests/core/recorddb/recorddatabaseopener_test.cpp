/*
 * Checks that RecordDatabaseOpener takes its password from the Password key of the [Database]
 * section in a Tavrel.ini kept in a temporary home, and uses it to open, create, protect and
 * compact files. The fixture builds Settings on that ini path and the opener on those Settings, so
 * a test changes the password by rewriting the ini between calls, and the next call already uses
 * the new value. Test files are made directly through RecordDatabase with a chosen password, so
 * they do not depend on the opener under test.
 */
#include "core/recorddb/recorddatabaseopener.h"

#include "core/app/settings.h"

#include "support/temphome.h"

#include <gtest/gtest.h>

#include "dberrortext.h"

using namespace tavrel;
using tavrel::dbtest::describe;

namespace {

// One table, so a file from makeFile can be recognised by hasTable after it is opened again.
const DbTableDef kTable{QStringLiteral("Main"), {DbFieldDef::integer(QStringLiteral("No"))}, {}};

class RecordDatabaseOpenerTest : public ::testing::Test {
protected:
    void setPassword(const QByteArray &password) const
    {
        // The whole ini is written anew on each call, so an earlier password never stays behind;
        // the opener only sees it through m_settings at its next call.
        m_home.write(QStringLiteral("Tavrel.ini"), "[Database]\r\nPassword=" + password + "\r\n");
    }

    /// A closed file with one table, protected by password (none when empty).
    QString makeFile(const QString &name, const QString &password) const
    {
        const QString path = m_home.file(name);
        Result<RecordDatabase> db = RecordDatabase::create(path, password);
        // EXPECT rather than ASSERT because gtest's ASSERT can only return from a void function;
        // the path is returned whether or not the file was made.
        EXPECT_TRUE(db.ok()) << describe(db.error());
        if (db) {
            EXPECT_TRUE(db->createTable(kTable).ok());
        }
        return path;
    }

    // Members are built in declaration order, so m_home must exist before m_settings takes its ini
    // path, and m_settings before m_opener takes it.
    test::TempHome m_home;
    Settings m_settings{m_home.file(QStringLiteral("Tavrel.ini"))};
    RecordDatabaseOpener m_opener{m_settings};
};

} // namespace

TEST_F(RecordDatabaseOpenerTest, OpensWithTheConfiguredPasswordOrTheDefault)
{
    const QString usual = makeFile(QStringLiteral("Usual.adb"), QStringLiteral("7139"));
    const QString own = makeFile(QStringLiteral("Own.adb"), QStringLiteral("s3cret"));
    const QString open = makeFile(QStringLiteral("Open.prs"), QString());

    // No Tavrel.ini: the password the existing databases were made with.
    EXPECT_TRUE(m_opener.open(usual).ok());
    // With no ini the opener uses the password the "Usual" file was made with, so a file made with
    // any other password is refused with the engine's InvalidPassword code.
    EXPECT_EQ(m_opener.open(own).engineCode(), dberr::InvalidPassword);
    EXPECT_TRUE(m_opener.open(open).ok()); // a file without a password opens too

    // A changed setting counts at the next open.
    setPassword("s3cret");
    Result<RecordDatabase> db = m_opener.open(own);
    ASSERT_TRUE(db.ok()) << describe(db.error());
    EXPECT_TRUE(db->hasTable(QStringLiteral("Main")));
    db->close();
    // Once a password is configured the default is no longer tried, so the file made with the
    // default is now refused.
    EXPECT_EQ(m_opener.open(usual).engineCode(), dberr::InvalidPassword);
}

TEST_F(RecordDatabaseOpenerTest, MakesProtectedFilesAndProtectsUnprotectedOnes)
{
    setPassword("s3cret");
    const QString made = m_home.file(QStringLiteral("Made.adb"));
    {
        Result<RecordDatabase> db = m_opener.create(made);
        ASSERT_TRUE(db.ok()) << describe(db.error());
        EXPECT_TRUE(db->hasPassword());
    }
    // The default password is refused on the new file, so create used the configured one instead.
    EXPECT_EQ(RecordDatabase::open(made, QStringLiteral("7139")).engineCode(),
              dberr::InvalidPassword);

    const QString later = m_home.file(QStringLiteral("Later.kch"));
    {
        Result<RecordDatabase> db = m_opener.createUnprotected(later);
        ASSERT_TRUE(db.ok()) << describe(db.error());
        EXPECT_FALSE(db->hasPassword());
        ASSERT_TRUE(m_opener.protect(*db).ok());
        EXPECT_TRUE(db->hasPassword());
        // A file that has its password already is left alone, without an error.
        EXPECT_TRUE(m_opener.protect(*db).ok());
    }
    // A separate open with the configured password succeeds, so protect wrote that password into
    // the file itself.
    EXPECT_TRUE(RecordDatabase::open(later, QStringLiteral("s3cret")).ok());
}

TEST_F(RecordDatabaseOpenerTest, CompactsWithThePasswordAndKeepsIt)
{
    setPassword("s3cret");
    const QString path = makeFile(QStringLiteral("Seq.adb"), QStringLiteral("s3cret"));
    // compact takes only a path and opens the file with the configured password on its own; the
    // file keeps that password and its table afterwards.
    const Result<void> compacted = m_opener.compact(path);
    ASSERT_TRUE(compacted.ok()) << describe(compacted.error());
    Result<RecordDatabase> db = RecordDatabase::open(path, QStringLiteral("s3cret"));
    ASSERT_TRUE(db.ok()) << describe(db.error());
    EXPECT_TRUE(db->hasPassword());
    EXPECT_TRUE(db->hasTable(QStringLiteral("Main")));

    // With another password configured the file is refused and stays as it was.
    db->close();
    setPassword("other");
    EXPECT_EQ(m_opener.compact(path).engineCode(), dberr::InvalidPassword);
    EXPECT_TRUE(RecordDatabase::open(path, QStringLiteral("s3cret")).ok());
}

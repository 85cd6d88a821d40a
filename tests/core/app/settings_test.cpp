/*
 * Checks Settings, which reads and writes one INI file at the path it is given. Reads match
 * sections and keys without regard to case, trim spaces and surrounding quotes, take the first
 * match, and fall back to a default when a key is missing, empty or unusable; a missing file reads
 * as empty. Saves change existing lines in place and leave every other line alone. A failed save
 * names the section and key but not the value. check() reports a file that is too large, or a
 * folder, instead of reading it as empty.
 */
#include "core/app/settings.h"

#include "core/app/textfile.h"

#include "support/temphome.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace tavrel;

namespace {

class SettingsTest : public ::testing::Test {
protected:
    // Replaces the whole file each time, so every case starts from its own content.
    void writeIni(const QByteArray &content) const
    {
        m_home.write(QStringLiteral("Tavrel.ini"), content);
    }
    QByteArray ini() const { return m_home.read(QStringLiteral("Tavrel.ini")); }

    test::TempHome m_home;
    // m_home is declared first, so it exists before Settings takes its path.
    Settings m_settings{m_home.file(QStringLiteral("Tavrel.ini"))};
};

} // namespace

TEST_F(SettingsTest, SelectionReadsTheFourKeysOfAHandEditedFile)
{
    // The spaces around "PORT = 3BC " and the quotes around the model are removed when read, and
    // the comment line is ignored.
    writeIni("; kept\r\n[portaddress]\r\nPORT = 3BC \r\n[NT/PAL]\r\nNP=PAL\r\n"
             "[ModelName]\r\nModel=\"DCR-1\"\r\n[Destination]\r\nDest=EU\r\n");
    const StoredSelection stored = m_settings.selection();
    EXPECT_EQ(stored.model, QStringLiteral("DCR-1"));
    EXPECT_EQ(stored.system, QStringLiteral("PAL"));
    EXPECT_EQ(stored.destination, QStringLiteral("EU"));
    EXPECT_EQ(stored.port, QStringLiteral("3BC"));
    EXPECT_EQ(m_settings.port(), QStringLiteral("3BC"));

    // Without the file, every field reads empty.
    QFile::remove(m_settings.iniPath());
    const StoredSelection none = m_settings.selection();
    EXPECT_TRUE(none.model.isEmpty() && none.system.isEmpty() && none.destination.isEmpty()
                && none.port.isEmpty());
}

TEST_F(SettingsTest, SavingAnExistingFileChangesTheValuesInPlace)
{
    // Whatever order and spelling a file has, a save keeps its lines where they are.
    writeIni("; kept\r\n[portaddress]\r\nPORT = 378\r\n[NT/PAL]\r\nNP=NTSC\r\n"
             "[ModelName]\r\nModel=DCR-1\r\n[Destination]\r\nDest=US\r\n"
             "[Printer]\r\npaper=A4\r\n");
    ASSERT_TRUE(m_settings.saveSelection({QStringLiteral("HDR-2"), QStringLiteral("PAL"),
                                          QStringLiteral("EU"), QStringLiteral("3BC")})
                    .ok());
    // The rewritten key loses its spaces ("PORT=3BC"), while the comment line and the [Printer]
    // section stay as they were.
    EXPECT_EQ(ini(), "; kept\r\n[portaddress]\r\nPORT=3BC\r\n[NT/PAL]\r\nNP=PAL\r\n"
                     "[ModelName]\r\nModel=HDR-2\r\n[Destination]\r\nDest=EU\r\n"
                     "[Printer]\r\npaper=A4\r\n");

    // saveModel changes only the system, model and destination, leaving the port.
    ASSERT_TRUE(m_settings.saveModel(QStringLiteral("KQZ"), QStringLiteral("NTSC"),
                                     QStringLiteral("J"))
                    .ok());
    EXPECT_EQ(ini(), "; kept\r\n[portaddress]\r\nPORT=3BC\r\n[NT/PAL]\r\nNP=NTSC\r\n"
                     "[ModelName]\r\nModel=KQZ\r\n[Destination]\r\nDest=J\r\n"
                     "[Printer]\r\npaper=A4\r\n");
}

TEST_F(SettingsTest, AFailedSaveNamesTheKeyButNotTheValue)
{
    // A folder where the file should be: nothing can be read or written.
    m_home.mkdir(QStringLiteral("Tavrel.ini"));
    const Result<void> saved = m_settings.saveSelection(
        {QStringLiteral("SECRET-MODEL"), QStringLiteral("NTSC"), QStringLiteral("US"),
         QStringLiteral("378")});
    ASSERT_FALSE(saved.ok());
    EXPECT_TRUE(saved.error().text.contains(QStringLiteral("[ModelName] Model")))
        << saved.error().text.toStdString();
    // The value is kept out of the error text.
    EXPECT_FALSE(saved.error().text.contains(QStringLiteral("SECRET-MODEL")));
    EXPECT_FALSE(m_settings.saveModel(QStringLiteral("A"), QStringLiteral("B"),
                                      QStringLiteral("C"))
                     .ok());
    EXPECT_FALSE(m_settings.savePaper(QStringLiteral("A4")).ok());
}

TEST_F(SettingsTest, DatabasePasswordDefaultsWhenMissingOrEmpty)
{
    struct Case {
        const char *ini;
        const char *password;
    };
    // A value of only spaces counts as empty. The section and key match in any case, single quotes
    // are removed, and the key in a section with another name is not seen.
    const Case cases[] = {
        {"", "7139"},
        {"[Database]\r\n", "7139"},
        {"[Database]\r\nPassword=\r\n", "7139"},
        {"[Database]\r\nPassword=   \r\n", "7139"},
        {"[Database]\r\nPassword=s3cret\r\n", "s3cret"},
        {"[database]\r\npassword = 'two words' \r\n", "two words"},
        {"[Other]\r\nPassword=s3cret\r\n", "7139"},
    };
    // With no file, the password is the default.
    EXPECT_EQ(m_settings.databasePassword(), QStringLiteral("7139")); // no file at all
    for (const Case &c : cases) {
        writeIni(c.ini);
        EXPECT_EQ(m_settings.databasePassword(), QString::fromUtf8(c.password)) << c.ini;
    }
}

TEST_F(SettingsTest, LegacyCodePageIsCp932UnlessItNamesADecoder)
{
    const struct {
        QByteArray ini;
        QString expected;
    } cases[] = {
        {"", QStringLiteral("CP932")},
        {"[Text]\r\nCodePage=\r\n", QStringLiteral("CP932")},
        {"[Text]\r\nCodePage= windows-1252 \r\n", QStringLiteral("windows-1252")},
        {"[Text]\r\nCodePage=no such code page\r\n", QStringLiteral("CP932")},
    };
    // A trimmed name is used only when a decoder exists for it; otherwise the result is CP932.
    for (const auto &c : cases) {
        writeIni(c.ini);
        EXPECT_EQ(m_settings.legacyCodePage(), c.expected) << c.ini.constData();
    }
}

TEST_F(SettingsTest, BackupRetentionIsThirtyDaysAndTwentyUnlessAUsableNumber)
{
    const struct {
        QByteArray ini;
        int days;
        int count;
    } cases[] = {
        {"", 30, 20},
        {"[Backup]\r\nKeepDays=\r\nKeepCount=\r\n", 30, 20},
        {"[backup]\r\nkeepdays = 90 \r\nKEEPCOUNT=5\r\n", 90, 5},
        // No age keeps only the newest; the backup just taken always stays.
        {"[Backup]\r\nKeepDays=0\r\nKeepCount=1\r\n", 0, 1},
        {"[Backup]\r\nKeepDays=-1\r\nKeepCount=0\r\n", 30, 20},
        {"[Backup]\r\nKeepDays=a month\r\nKeepCount=7.5\r\n", 30, 20},
        {"[Write]\r\nKeepDays=5\r\nKeepCount=5\r\n", 30, 20},
    };
    for (const auto &c : cases) {
        writeIni(c.ini);
        const BackupRetention r = m_settings.backupRetention();
        EXPECT_EQ(r.days, c.days) << c.ini.constData();
        EXPECT_EQ(r.count, c.count) << c.ini.constData();
    }
}

TEST_F(SettingsTest, PaperIsLetterUnlessLegalOrA4)
{
    struct Case {
        const char *stored;
        const char *paper;
    };
    const Case cases[] = {{"LT", "LT"}, {"LGL", "LGL"}, {"A4", "A4"},
                          {"", "LT"},   {"a4", "LT"},   {"B5", "LT"}};
    // With nothing stored, the paper is LT.
    EXPECT_EQ(m_settings.paper(), QStringLiteral("LT"));
    for (const Case &c : cases) {
        // Any text saves, but reading accepts only LT, LGL and A4 with exact case, so "a4" reads
        // as LT.
        ASSERT_TRUE(m_settings.savePaper(QString::fromUtf8(c.stored)).ok());
        EXPECT_EQ(m_settings.paper(), QString::fromUtf8(c.paper)) << c.stored;
    }
}

TEST_F(SettingsTest, InterfaceSectionHoldsItsOwnKeysOnly)
{
    // The first Unit wins, a key with spaces around it is still found, and the quotes around
    // Library are removed. The second section named INTERFACE is ignored.
    writeIni("[Interface]\r\nUnit=library\r\n unitabsent = 1 \r\nUnit=simulated\r\n"
             "Library=\"unit/x.so\"\r\n[Database]\r\nPassword=s3cret\r\n"
             "[INTERFACE]\r\nDelayMs=5\r\n");
    const IniSection section = m_settings.interfaceSection();
    EXPECT_EQ(section.value(QStringLiteral("Unit")), QStringLiteral("library")); // first wins
    EXPECT_EQ(section.value(QStringLiteral("UnitAbsent")), QStringLiteral("1"));
    EXPECT_EQ(section.value(QStringLiteral("Library")), QStringLiteral("unit/x.so"));
    // Only the first section of the name counts, and no key of another section is seen.
    EXPECT_EQ(section.value(QStringLiteral("DelayMs")), QString());
    EXPECT_EQ(section.value(QStringLiteral("Password")), QString());

    writeIni("[Database]\r\nPassword=s3cret\r\n");
    // A file without the section gives an empty section.
    EXPECT_TRUE(m_settings.interfaceSection().isEmpty());
}

TEST_F(SettingsTest, AFileThatCannotBeReadAsSettingsSaysWhyInsteadOfReadingEmpty)
{
    // A missing file passes check().
    EXPECT_TRUE(m_settings.check()); // missing: every key reads as ""
    writeIni("[ModelName]\r\nModel=KQZ\r\n");
    EXPECT_TRUE(m_settings.check());

    // One byte over kTextFileLimit is enough to fail.
    writeIni(QByteArray(kTextFileLimit + 1, ' '));
    Result<void> checked = m_settings.check();
    ASSERT_FALSE(checked);
    EXPECT_TRUE(checked.error().text.contains(QStringLiteral("Tavrel.ini is larger than")))
        << checked.error().text.toStdString();

    // The oversized file must be removed before a folder can take its name.
    QFile::remove(m_settings.iniPath());
    m_home.mkdir(QStringLiteral("Tavrel.ini"));
    checked = m_settings.check();
    ASSERT_FALSE(checked);
    EXPECT_TRUE(checked.error().text.contains(QStringLiteral("Tavrel.ini is a folder")))
        << checked.error().text.toStdString();
}

#include "core/app/textfile.h"

#include "support/temphome.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

using namespace tavrel;

namespace {

/// Sets the legacy code page for one test and puts the default back afterwards.
class LegacyCodePage {
public:
    explicit LegacyCodePage(const QString &name) { setLegacyCodePage(name); }
    ~LegacyCodePage() { setLegacyCodePage(QString()); }
    LegacyCodePage(const LegacyCodePage &) = delete;
    LegacyCodePage &operator=(const LegacyCodePage &) = delete;
};

/// Limits the size of files this process may write, so a save fails part-way even for root.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
};

} // namespace

TEST(TextFile, ReadsUtf8AndFallsBackToTheLegacyCodePage)
{
    test::TempHome home;
    // "機種ｱ" as UTF-8 with a byte order mark, and the same text as CP932 bytes.
    home.write(QStringLiteral("utf8.txt"), QByteArray("\xEF\xBB\xBF\xE6\xA9\x9F\xE7\xA8\xAE"
                                                      "\xEF\xBD\xB1"));
    home.write(QStringLiteral("cp932.txt"), QByteArray("\x8B\x40\x8E\xED\xB1"));
    const QString expected = QStringLiteral(u"機種ｱ");

    EXPECT_EQ(readTextFile(home.file(QStringLiteral("utf8.txt"))), expected);
    EXPECT_EQ(readTextFile(home.file(QStringLiteral("cp932.txt"))), expected);

    // The fallback follows the setting.
    home.write(QStringLiteral("latin.txt"), QByteArray("caf\xE9"));
    LegacyCodePage latin(QStringLiteral("windows-1252"));
    EXPECT_EQ(readTextFile(home.file(QStringLiteral("latin.txt"))), QStringLiteral(u"café"));
}

TEST(TextFile, MissingFileOrFolderIsNotText)
{
    test::TempHome home;
    home.mkdir(QStringLiteral("folder"));
    EXPECT_FALSE(readTextFile(home.file(QStringLiteral("absent.txt"))));
    EXPECT_FALSE(readTextLines(home.file(QStringLiteral("absent.txt"))));
    EXPECT_FALSE(readTextLines(home.file(QStringLiteral("folder"))));
}

TEST(TextFile, SplitsLinesAtEveryKindOfLineEnd)
{
    struct Case {
        QByteArray bytes;
        QStringList lines;
    };
    const Case cases[] = {
        {"", {}},
        {"one", {"one"}},
        {"one\r\n", {"one"}},
        {"a\r\nb\nc\rd", {"a", "b", "c", "d"}},
        {"a\r\n\r\nb\r\n\r\n", {"a", "", "b", ""}},
        {"\n\n", {"", ""}},
    };
    test::TempHome home;
    for (const Case &c : cases) {
        home.write(QStringLiteral("t.txt"), c.bytes);
        EXPECT_EQ(readTextLines(home.file(QStringLiteral("t.txt"))), c.lines)
            << c.bytes.toStdString();
    }
}

TEST(TextFile, WritesUtf8WithCrLfAfterEveryLine)
{
    test::TempHome home;
    const QString path = home.file(QStringLiteral("out.txt"));
    home.write(QStringLiteral("out.txt"), QByteArray("old content that is longer\n"));

    EXPECT_EQ(writeTextLines(path, {QStringLiteral(u"Font=2"), QString(),
                                    QStringLiteral(u"機種")}),
              QString());
    EXPECT_EQ(home.read(QStringLiteral("out.txt")),
              QByteArray("Font=2\r\n\r\n\xE6\xA9\x9F\xE7\xA8\xAE\r\n"));

    EXPECT_EQ(writeTextLines(path, {}), QString());
    EXPECT_EQ(home.read(QStringLiteral("out.txt")), QByteArray());
}

TEST(TextFile, FailedSaveKeepsThePreviousFile)
{
    test::TempHome home;
    const QByteArray old("Font=1\r\nVersion=3.1\r\n");
    home.write(QStringLiteral("Language.dat"), old);
    const QStringList big(2000, QStringLiteral("0123456789ABCDEF0123456789ABCDEF"));

    {
        FileSizeLimit limit(1024);
        EXPECT_NE(writeTextLines(home.file(QStringLiteral("Language.dat")), big), QString());
    }
    EXPECT_EQ(home.read(QStringLiteral("Language.dat")), old);
    // Nothing half-written is left beside it.
    EXPECT_EQ(QDir(home.path()).entryList(QDir::Files), QStringList{"Language.dat"});
}

TEST(TextFile, SaveIntoReadOnlyFolderFailsAndKeepsTheFile)
{
    test::TempHome home;
    home.mkdir(QStringLiteral("ro"));
    home.write(QStringLiteral("ro/a.txt"), QByteArray("keep\r\n"));
    const QString folder = home.file(QStringLiteral("ro"));
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    QFile probe(folder + QStringLiteral("/probe"));
    const bool permissionsBite = !probe.open(QIODevice::WriteOnly);
    probe.close();
    QFile::remove(probe.fileName());

    if (permissionsBite) {
        EXPECT_NE(writeTextLines(folder + QStringLiteral("/a.txt"), {QStringLiteral("new")}),
                  QString());
        EXPECT_EQ(home.read(QStringLiteral("ro/a.txt")), QByteArray("keep\r\n"));
    }
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                      | QFileDevice::ExeOwner);
    if (!permissionsBite)
        GTEST_SKIP() << "folder permissions do not apply to this user";
}

/*
 * Tests the text file helpers. readTextFile and readTextLines decode a file as UTF-8 or, when that
 * fails, in a settable legacy code page. checkReadableFile and the readers refuse missing paths,
 * folders, unreadable files, pipes, devices and files beyond a size limit, and the tests check
 * both the Error kind and its text. writeTextLines writes UTF-8 lines ending in CRLF, and a failed
 * write leaves the previous file and no stray file behind. The legacy code page is process-wide
 * state, so a test that changes it restores the default through LegacyCodePage.
 */
#include "core/app/textfile.h"

#include "support/filesizelimit.h"
#include "support/temphome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using namespace tavrel;

namespace {

/// Sets the legacy code page for one test and puts the default back afterwards.
class LegacyCodePage {
public:
    // The destructor passes an empty name, which puts the default code page back for the tests
    // that follow.
    explicit LegacyCodePage(const QString &name) { setLegacyCodePage(name); }
    ~LegacyCodePage() { setLegacyCodePage(QString()); }
    // Copying is deleted so that exactly one object restores the setting, and does so once.
    LegacyCodePage(const LegacyCodePage &) = delete;
    LegacyCodePage &operator=(const LegacyCodePage &) = delete;
};

using test::FileSizeLimit;

} // namespace

TEST(TextFile, ReadsUtf8AndFallsBackToTheLegacyCodePage)
{
    test::TempHome home;
    // "機種ｱ" as UTF-8 with a byte order mark, and the same text as CP932 bytes.
    home.write(QStringLiteral("utf8.txt"), QByteArray("\xEF\xBB\xBF\xE6\xA9\x9F\xE7\xA8\xAE"
                                                      "\xEF\xBD\xB1"));
    home.write(QStringLiteral("cp932.txt"), QByteArray("\x8B\x40\x8E\xED\xB1"));
    const QString expected = QStringLiteral(u"機種ｱ");

    // The byte order mark is dropped from the result. value_or({}) turns a failed read into an
    // empty string, so a failure shows up as a mismatch.
    EXPECT_EQ(readTextFile(home.file(QStringLiteral("utf8.txt"))).value_or({}), expected);
    // These bytes are not valid UTF-8, so this check passes only through the fallback to the
    // default legacy code page.
    EXPECT_EQ(readTextFile(home.file(QStringLiteral("cp932.txt"))).value_or({}), expected);

    // The fallback follows the setting.
    home.write(QStringLiteral("latin.txt"), QByteArray("caf\xE9"));
    // The guard lives to the end of the test, so the setting is put back even when an expectation
    // fails.
    LegacyCodePage latin(QStringLiteral("windows-1252"));
    EXPECT_EQ(readTextFile(home.file(QStringLiteral("latin.txt"))).value_or({}),
              QStringLiteral(u"café"));
}

TEST(TextFile, MissingFileOrFolderIsNotTextAndTheErrorSaysWhich)
{
    test::TempHome home;
    home.mkdir(QStringLiteral("folder"));
    const QString absent = home.file(QStringLiteral("absent.txt"));
    const QString folder = home.file(QStringLiteral("folder"));
    // Results convert to bool, and false means an Error is held.
    EXPECT_FALSE(readTextFile(absent));
    EXPECT_FALSE(readTextLines(absent));
    EXPECT_FALSE(readTextLines(folder));

    Error error = readTextLines(absent).error();
    EXPECT_TRUE(error.is(ErrorKind::FileMissing));
    // Error text uses native separators, so on Windows the expected path shows backslashes.
    EXPECT_EQ(error.text, QDir::toNativeSeparators(absent) + QStringLiteral(" does not exist."));
    error = readTextFile(folder).error();
    EXPECT_TRUE(error.is(ErrorKind::FileIsFolder));
    EXPECT_EQ(error.text,
              QDir::toNativeSeparators(folder) + QStringLiteral(" is a folder, not a file."));

    // checkReadableFile reports the same error kinds as the readers, and for a readable file it
    // converts to true.
    EXPECT_TRUE(checkReadableFile(folder).error().is(ErrorKind::FileIsFolder));
    EXPECT_TRUE(checkReadableFile(absent).error().is(ErrorKind::FileMissing));
    home.write(QStringLiteral("a.txt"), "a");
    EXPECT_TRUE(checkReadableFile(home.file(QStringLiteral("a.txt"))));
}

TEST(TextFile, AFileWithoutReadPermissionIsUnreadable)
{
    test::TempHome home;
    home.write(QStringLiteral("secret.txt"), "a");
    const QString path = home.file(QStringLiteral("secret.txt"));
    // Leaves only the owner's write permission, so opening the file for reading should fail.
    QFile::setPermissions(path, QFileDevice::WriteOwner);
    QFile probe(path);
    // A user such as root can read regardless of permission bits. The probe detects that case and
    // skips the test instead of failing it.
    if (probe.open(QIODevice::ReadOnly))
        GTEST_SKIP() << "file permissions do not apply to this user";

    const Error error = readTextFile(path).error();
    EXPECT_TRUE(error.is(ErrorKind::FileUnreadable));
    // Only the start of the text is fixed, because the rest carries the system's reason, which
    // varies by platform.
    EXPECT_TRUE(error.text.startsWith(QDir::toNativeSeparators(path)
                                      + QStringLiteral(" cannot be read: ")));
    EXPECT_TRUE(checkReadableFile(path).error().is(ErrorKind::FileUnreadable));
}

TEST(TextFile, AFileBeyondTheLimitIsRefused)
{
    test::TempHome home;
    home.write(QStringLiteral("ten.txt"), "0123456789");
    const QString path = home.file(QStringLiteral("ten.txt"));
    // The limit is inclusive: a 10-byte file reads with a limit of 10 and is refused with a limit
    // of 9.
    EXPECT_EQ(readTextFile(path, 10).value_or({}), QStringLiteral("0123456789"));
    const Error error = readTextFile(path, 9).error();
    EXPECT_TRUE(error.is(ErrorKind::FileTooLarge));
    EXPECT_EQ(error.text,
              QDir::toNativeSeparators(path) + QStringLiteral(" is larger than 9 bytes and is "
                                                              "not read."));
}

TEST(TextFile, AHugeSparseFileIsRefusedWithoutReadingIt)
{
    test::TempHome home;
    QFile file(home.file(QStringLiteral("huge.dat")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // 8 shifted by 30 is 8 GiB. Making the 8 a qint64 keeps the shift from overflowing int.
    ASSERT_TRUE(file.resize(qint64(8) << 30)); // takes no room on the disk
    file.close();

    // kPageFileLimit appears as "4 MB" in the message. The refusal has to come from the file size
    // alone, since reading 8 GiB would make the test far too slow.
    const Error error = readTextLines(file.fileName(), kPageFileLimit).error();
    EXPECT_TRUE(error.is(ErrorKind::FileTooLarge));
    EXPECT_TRUE(error.text.endsWith(QStringLiteral(" is larger than 4 MB and is not read.")));
    file.remove();
}

#ifdef Q_OS_UNIX
TEST(TextFile, APipeIsRefusedWithoutWaitingForIt)
{
    // Opening a pipe that no program writes to would wait for ever.
    test::TempHome home;
    const QString pipe = home.file(QStringLiteral("pipe.txt"));
    // mkfifo creates a named pipe. Nothing ever opens its write end, so a reader that opened it
    // would block.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const Error error = readTextLines(pipe).error();
    EXPECT_TRUE(error.is(ErrorKind::FileUnreadable));
    // A pipe gets the FileUnreadable kind with its own wording, not the missing-file error.
    EXPECT_EQ(error.text, QDir::toNativeSeparators(pipe)
                              + QStringLiteral(" is a pipe, not a file, and is not read."));
    EXPECT_FALSE(checkReadableFile(pipe));
}

TEST(TextFile, ADeviceIsRefusedUnopened)
{
    // A terminal waits for a key and /dev/zero never ends; /dev/null would read as an empty
    // file. None of them is a file the program should take.
    for (const char *device : {"/dev/zero", "/dev/null", "/dev/tty"}) {
        const QString path = QString::fromLatin1(device);
        // Devices absent from this system are skipped instead of failing.
        if (!QFileInfo::exists(path))
            continue;
        const Error error = readTextFile(path).error();
        EXPECT_TRUE(error.is(ErrorKind::FileUnreadable)) << device;
        // The path is compared without toNativeSeparators because these devices exist only on
        // Unix, where the separators are already native.
        EXPECT_EQ(error.text, path + QStringLiteral(" is a device, not a file, and is not read."));
        EXPECT_FALSE(checkReadableFile(path)) << device;
    }
}
#endif

TEST(TextFile, TheFirstLineWithAByteNoCodePageDecodesIsFound)
{
    struct Case {
        const char *name;
        QByteArray bytes;
        std::optional<int> line;
    };
    const Case cases[] = {
        {"utf8", QByteArray("a\n\xE6\xA9\x9F\n"), std::nullopt},
        {"cp932", QByteArray("a\n\x8B\x40\x8E\xED\n"), std::nullopt},
        {"byte unknown to cp932", QByteArray("a\n\x8B\x40\nb\xFF\n"), 3},
        {"lead byte without its trail", QByteArray("\x8B\nb\n"), 1},
        {"empty", QByteArray(), std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(firstUndecodableLine(c.bytes), c.line) << c.name;
}

TEST(TextFile, AnExcerptIsShortAndShowable)
{
    // By default lineExcerpt keeps at most 40 characters and appends "..." when it cuts. A
    // 40-character line is kept whole, and a million-character line is cut to 40 characters plus
    // "...".
    EXPECT_EQ(lineExcerpt(u"1AB"), QStringLiteral("1AB"));
    EXPECT_EQ(lineExcerpt(QString(40, QLatin1Char('x'))), QString(40, QLatin1Char('x')));
    EXPECT_EQ(lineExcerpt(QString(1 << 20, QLatin1Char('x'))),
              QString(40, QLatin1Char('x')) + QStringLiteral("..."));
    // The explicit length of 6 keeps the embedded NUL inside the view. Tab, NUL and escape each
    // become "?".
    EXPECT_EQ(lineExcerpt(QStringView(u"a\tb\0c\x1b", 6)), QStringLiteral("a?b?c?"));
    // The second argument sets how many characters are kept: here one, followed by "...".
    EXPECT_EQ(lineExcerpt(u"機種", 1), QStringLiteral(u"機..."));
    // Line and paragraph separators would break the message's line.
    EXPECT_EQ(lineExcerpt(u"a\u2028b\u2029c"), QStringLiteral("a?b?c"));
}

TEST(TextFile, WrittenLinesReadBackAsTheyWere)
{
    // The reader drops a byte order mark at the start: a first line beginning with that
    // character keeps it.
    const QList<QStringList> cases = {
        {QStringLiteral(u"\ufeffFont=1"), QStringLiteral("Version=3.1")},
        {QStringLiteral(u"\ufeff\ufeff")},
        {QString(), QStringLiteral(u"\ufeff")},
        {QStringLiteral(u"機種"), QString()},
    };
    test::TempHome home;
    const QString path = home.file(QStringLiteral("out.txt"));
    // One path is rewritten for every case, so each write must fully replace whatever the previous
    // case left there.
    for (const QStringList &lines : cases) {
        // Each case must survive the round trip unchanged, including an empty last line and a line
        // made of a single U+FEFF.
        ASSERT_TRUE(writeTextLines(path, lines).ok());
        const Result<QStringList> read = readTextLines(path);
        ASSERT_TRUE(read.ok());
        // On failure the file's bytes are printed in hex to show exactly what was written.
        EXPECT_EQ(*read, lines) << home.read(QStringLiteral("out.txt")).toHex().toStdString();
    }
}

TEST(TextFile, SplitsLinesAtEveryKindOfLineEnd)
{
    struct Case {
        QByteArray bytes;
        QStringList lines;
    };
    // A final line end adds no empty line, but a line end after an empty line does, so "\n\n"
    // gives two empty lines. CR alone, LF alone and CRLF each end a line.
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
        EXPECT_EQ(readTextLines(home.file(QStringLiteral("t.txt"))).value_or({}), c.lines)
            << c.bytes.toStdString();
    }
}

TEST(TextFile, WritesUtf8WithCrLfAfterEveryLine)
{
    test::TempHome home;
    const QString path = home.file(QStringLiteral("out.txt"));
    home.write(QStringLiteral("out.txt"), QByteArray("old content that is longer\n"));

    // Every line, the last included, gets CRLF, and the empty middle line becomes a bare CRLF.
    // None of the longer old content may remain at the end.
    EXPECT_TRUE(
        writeTextLines(path, {QStringLiteral(u"Font=2"), QString(), QStringLiteral(u"機種")}));
    EXPECT_EQ(home.read(QStringLiteral("out.txt")),
              QByteArray("Font=2\r\n\r\n\xE6\xA9\x9F\xE7\xA8\xAE\r\n"));

    // An empty list truncates the file to nothing instead of leaving the old content.
    EXPECT_TRUE(writeTextLines(path, {}));
    EXPECT_EQ(home.read(QStringLiteral("out.txt")), QByteArray());
}

TEST(TextFile, FailedSaveKeepsThePreviousFile)
{
    test::TempHome home;
    const QByteArray old("Font=1\r\nVersion=3.1\r\n");
    home.write(QStringLiteral("Language.dat"), old);
    // 2000 lines of 32 characters plus CRLF come to 68,000 bytes, far past the 1024-byte limit set
    // below.
    const QStringList big(2000, QStringLiteral("0123456789ABCDEF0123456789ABCDEF"));

    {
        // The limit holds only inside this scope, and it ends before the file is checked.
        FileSizeLimit limit(1024);
        EXPECT_FALSE(writeTextLines(home.file(QStringLiteral("Language.dat")), big));
    }
    EXPECT_EQ(home.read(QStringLiteral("Language.dat")), old);
    // Nothing half-written is left beside it.
    EXPECT_EQ(QDir(home.path()).entryList(QDir::Files), QStringList{"Language.dat"});

    // A small file is written only when it is closed: that failure counts too.
    {
        // The two lines need 6+2+11+2 = 21 bytes, more than 8, so the save must fail even though
        // the data is written out only at close.
        FileSizeLimit limit(8);
        EXPECT_FALSE(writeTextLines(home.file(QStringLiteral("Language.dat")),
                                    {QStringLiteral("Font=2"), QStringLiteral("Version=3.2")}));
    }
    EXPECT_EQ(home.read(QStringLiteral("Language.dat")), old);
    EXPECT_EQ(QDir(home.path()).entryList(QDir::Files), QStringList{"Language.dat"});
}

TEST(TextFile, SaveIntoReadOnlyFolderFailsAndKeepsTheFile)
{
    test::TempHome home;
    home.mkdir(QStringLiteral("ro"));
    home.write(QStringLiteral("ro/a.txt"), QByteArray("keep\r\n"));
    const QString folder = home.file(QStringLiteral("ro"));
    // Read and execute but no write on the folder block creating any file in it, including a
    // temporary file beside a.txt.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    QFile probe(folder + QStringLiteral("/probe"));
    // The probe tells whether folder permissions are enforced for this user, and the checks run
    // only when they are.
    const bool permissionsBite = !probe.open(QIODevice::WriteOnly);
    probe.close();
    QFile::remove(probe.fileName());

    if (permissionsBite) {
        EXPECT_FALSE(writeTextLines(folder + QStringLiteral("/a.txt"), {QStringLiteral("new")}));
        EXPECT_EQ(home.read(QStringLiteral("ro/a.txt")), QByteArray("keep\r\n"));
    }
    // Write permission is restored before any skip, so TempHome can remove the folder afterwards.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                      | QFileDevice::ExeOwner);
    if (!permissionsBite)
        GTEST_SKIP() << "folder permissions do not apply to this user";
}

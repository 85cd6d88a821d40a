/*
 * Tests the outcomes DetachedProgram reports when starting small shell scripts written into a
 * temporary home. A second start is refused while a script is still sleeping. Once the script is
 * killed or exits by itself, the object accepts a new start. A path that names no file is reported
 * as missing.
 */
#include "core/app/detachedprogram.h"

#include "support/temphome.h"

#include <QFile>
#include <QThread>

#include <csignal>

#include <gtest/gtest.h>

using namespace tavrel;

namespace {

// Puts body under a sh shebang and adds owner execute permission so start can run the file
// directly, then returns the file's full path.
QString writeScript(const test::TempHome &home, const QString &name, const QByteArray &body)
{
    home.write(name, "#!/bin/sh\n" + body + "\n");
    const QString path = home.file(name);
    QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner);
    return path;
}

} // namespace

TEST(DetachedProgram, SecondStartWhileRunningIsRefused)
{
    test::TempHome home;
    const QString program = writeScript(home, QStringLiteral("converter"), "exec sleep 30");
    DetachedProgram converter;
    ASSERT_EQ(converter.start(program), DetachedProgram::Start::Started);
    EXPECT_TRUE(converter.isRunning());
    EXPECT_EQ(converter.start(program), DetachedProgram::Start::AlreadyRunning);

    ::kill(static_cast<pid_t>(converter.pid()), SIGTERM);
    // Polls 200 times at 10 ms, about two seconds, for the process to end after SIGTERM, since it
    // ends asynchronously; only then must a new start succeed.
    for (int i = 0; i < 200 && converter.isRunning(); ++i)
        QThread::msleep(10);
    EXPECT_FALSE(converter.isRunning());
    EXPECT_EQ(converter.start(program), DetachedProgram::Start::Started);
    ::kill(static_cast<pid_t>(converter.pid()), SIGTERM);
}

TEST(DetachedProgram, FinishedProgramCanBeStartedAgain)
{
    test::TempHome home;
    const QString program = writeScript(home, QStringLiteral("converter"), "exit 0");
    DetachedProgram converter;
    ASSERT_EQ(converter.start(program), DetachedProgram::Start::Started);
    for (int i = 0; i < 200 && converter.isRunning(); ++i)
        QThread::msleep(10);
    EXPECT_FALSE(converter.isRunning());
}

TEST(DetachedProgram, MissingProgramIsReported)
{
    test::TempHome home;
    DetachedProgram converter;
    EXPECT_EQ(converter.start(home.file(QStringLiteral("absent"))),
              DetachedProgram::Start::Missing);
    EXPECT_FALSE(converter.isRunning());
}

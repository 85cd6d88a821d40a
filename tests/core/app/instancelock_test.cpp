/*
 * Tests how InstanceLock chooses between three outcomes: taking its lock file, refusing because
 * another holder has it, and failing with a reason. A second lock is refused until the first is
 * released. A file left by an ended process is taken over, and so is an empty or damaged file,
 * unless another object really holds it. A path that cannot be written fails without blaming
 * another instance, and the problem text names the file.
 */
#include "core/app/instancelock.h"

#include "support/filesizelimit.h"
#include "support/temphome.h"

#include <QFile>
#include <QProcess>
#include <QSysInfo>

#include <gtest/gtest.h>

using namespace tavrel;

TEST(InstanceLock, SecondInstanceIsRefusedUntilTheFirstEnds)
{
    test::TempHome home;
    const QString lockFile = home.file(QStringLiteral("Tavrel.lock"));
    InstanceLock first(lockFile);
    ASSERT_TRUE(first.tryAcquire());
    EXPECT_TRUE(QFile::exists(lockFile));

    InstanceLock second(lockFile);
    EXPECT_FALSE(second.tryAcquire());
    // heldByOther tells a refusal caused by a live holder apart from a failure to write, which the
    // later tests expect to report false.
    EXPECT_TRUE(second.heldByOther());

    first.release();
    EXPECT_TRUE(second.tryAcquire());
    EXPECT_TRUE(second.isHeld());
}

TEST(InstanceLock, LockLeftByACrashedInstanceIsTakenOver)
{
    test::TempHome home;
    // A process that has ended stands for an instance that crashed while holding the lock.
    QProcess gone;
    // Runs true and waits for it to finish, so pid names a process that has ended; the lock file
    // then names that pid, a program name and this host.
    gone.start(QStringLiteral("true"));
    ASSERT_TRUE(gone.waitForStarted());
    const qint64 pid = gone.processId();
    ASSERT_TRUE(gone.waitForFinished());
    home.write(QStringLiteral("Tavrel.lock"),
               QByteArray::number(pid) + "\ntavrel\n" + QSysInfo::machineHostName().toUtf8()
                   + "\n");

    InstanceLock lock(home.file(QStringLiteral("Tavrel.lock")));
    EXPECT_TRUE(lock.tryAcquire());
}

TEST(InstanceLock, UnwritableLockPlaceIsNotReportedAsAnotherInstance)
{
    test::TempHome home;
    InstanceLock lock(home.file(QStringLiteral("no/such/folder/Tavrel.lock")));
    EXPECT_FALSE(lock.tryAcquire());
    EXPECT_FALSE(lock.heldByOther());
}

TEST(InstanceLock, ALockThatNamesNoProcessAndThatNobodyHoldsIsTakenOver)
{
    // A power loss can leave the lock empty or damaged: no process to ask, nobody holding it.
    for (const QByteArray &content : {QByteArray(), QByteArray("\x01\xFFgarbage\n\n")}) {
        test::TempHome home;
        home.write(QStringLiteral("Tavrel.lock"), content);
        InstanceLock lock(home.file(QStringLiteral("Tavrel.lock")));
        // Both an empty file and unreadable bytes must be taken over without leaving any problem
        // text.
        EXPECT_TRUE(lock.tryAcquire()) << content.toHex().constData();
        EXPECT_TRUE(lock.problem().isEmpty());
    }
}

TEST(InstanceLock, ALockBeingMadeByARunningInstanceIsNotTakenOver)
{
    // The holder locks the file before it writes its name: for that moment it names nobody.
    test::TempHome home;
    const QString lockFile = home.file(QStringLiteral("Tavrel.lock"));
    InstanceLock first(lockFile);
    ASSERT_TRUE(first.tryAcquire());
    // Empties the file while first still holds it, so second finds no process named but must still
    // refuse because the file is locked.
    home.write(QStringLiteral("Tavrel.lock"), QByteArray());

    InstanceLock second(lockFile);
    EXPECT_FALSE(second.tryAcquire());
    EXPECT_TRUE(second.heldByOther());
    EXPECT_TRUE(first.isHeld());
}

TEST(InstanceLock, ALockThatCannotBeMadeSaysWhyAndNamesTheFile)
{
    test::TempHome home;
    const QString lockFile = home.file(QStringLiteral("Tavrel.lock"));
    {
        // A full disk: the lock file cannot be written.
        test::FileSizeLimit full(0);
        InstanceLock lock(lockFile);
        EXPECT_FALSE(lock.tryAcquire());
        EXPECT_FALSE(lock.heldByOther());
        EXPECT_TRUE(lock.problem().startsWith(QStringLiteral("the lock file %1 cannot be made: ")
                                                  .arg(lockFile)))
            << lock.problem().toStdString();
    }
    EXPECT_FALSE(QFile::exists(lockFile + QStringLiteral(".probe")));

    // A folder in the lock file's place is another way to fail, and the problem text must still
    // name the path.
    home.mkdir(QStringLiteral("Tavrel.lock"));
    InstanceLock blocked(lockFile);
    EXPECT_FALSE(blocked.tryAcquire());
    EXPECT_FALSE(blocked.heldByOther());
    EXPECT_TRUE(blocked.problem().contains(lockFile)) << blocked.problem().toStdString();
}

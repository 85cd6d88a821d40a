#include "core/app/instancelock.h"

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

/*
 * Tests FillFolderList with both a combo box and a list widget. The old items are replaced with
 * the subfolders of a folder, folders named in a shared list are left out regardless of letter
 * case, the names are sorted without regard to case and the first is selected. The function
 * returns the number of entries. A folder with no subfolders leaves the widget empty with no
 * selection.
 */
#include "gui/app/fillfolderlist.h"

#include <QComboBox>
#include <QDir>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace tavrel;

class TestFillFolderList : public QObject {
    Q_OBJECT

private slots:
    void fillsAndSelectsTheFirstFolder();
};

void TestFillFolderList::fillsAndSelectsTheFirstFolder()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Five subfolders are made. AutoAdj and PROCESS are left out, matching "AutoAdj" and "Process"
    // in the shared list, which leaves abc, empty and KQZ-WE9, so 3 is returned.
    for (const char *sub : {"KQZ-WE9", "AutoAdj", "abc", "PROCESS", "empty"})
        QVERIFY(QDir().mkpath(dir.filePath(QLatin1String(sub))));
    const QStringList shared{QStringLiteral("Process"), QStringLiteral("Keychk"),
                             QStringLiteral("SelfTest"), QStringLiteral("AutoAdj")};
    // The folder is given with a trailing slash here; the later empty-folder calls pass a path
    // without one.
    const QString folder = dir.path() + QLatin1Char('/');

    QComboBox combo;
    combo.addItems({QStringLiteral("old"), QStringLiteral("older")});
    // Index 1 over stale items checks that old entries are dropped and the selection is reset to
    // 0.
    combo.setCurrentIndex(1);
    QCOMPARE(FillFolderList(folder, &combo, shared), 3);
    QCOMPARE(combo.count(), 3);
    QCOMPARE(combo.itemText(0), QStringLiteral("abc"));
    QCOMPARE(combo.itemText(2), QStringLiteral("KQZ-WE9"));
    QCOMPARE(combo.currentIndex(), 0);

    QListWidget list;
    list.addItem(QStringLiteral("old"));
    QCOMPARE(FillFolderList(folder, &list, shared), 3);
    QCOMPARE(list.count(), 3);
    QCOMPARE(list.currentRow(), 0);
    QCOMPARE(list.item(1)->text(), QStringLiteral("empty"));

    // A folder without subfolders leaves the lists empty with nothing selected.
    const QString empty = dir.filePath(QStringLiteral("empty"));
    QCOMPARE(FillFolderList(empty, &combo, shared), 0);
    QCOMPARE(combo.count(), 0);
    QCOMPARE(combo.currentIndex(), -1);
    // The list overload is called without a shared list, and an empty result gives row -1.
    QCOMPARE(FillFolderList(empty, &list), 0);
    QCOMPARE(list.count(), 0);
    QCOMPARE(list.currentRow(), -1);
}

QTEST_MAIN(TestFillFolderList)
#include "tst_fillfolderlist.moc"

#pragma once

#include "core/app/texttable.h"
#include "core/datahandling/safewritetexts.h"
#include "core/transfer/pagegrid.h"
#include "core/transfer/pagetabs.h"
#include "gui/datahandling/cyo_frmmain.h"
#include "support/screencontrols.h"
#include "support/screenharness.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <memory>

namespace tavrel::test {

/// The data screen tests' fixture: a home with the data screen's model files, the screen
/// opened on it, and the technician's moves on it (retype a box, click a transfer button
/// with a scope, pick a page tab).
class DataScreenDriver : public ScreenControls {
protected:
    /// A fresh home for the next test (its init()).
    void makeDataScreenHome()
    {
        m_home = std::make_unique<ScreenHarness>();
        m_home->buildDataScreenHome();
    }
    /// The screen and the home dropped (the test's cleanup()).
    void dropDataScreenHome()
    {
        m_screen = nullptr;
        m_home.reset();
    }
    /// Opens the screen without waiting for its start-up selection.
    Cyo_FrmMain &openDataScreen()
    {
        m_screen = &m_home->openDataScreen(false);
        return *m_screen;
    }

    PageGrid &grid(int tab) { return m_screen->pageTabs().grid(tab); }
    void selectTab(int tab) { get<QTabWidget>("TabPage")->tabBar()->setCurrentIndex(tab); }
    /// Types text into a box, replacing what it holds, as the technician does.
    void retype(const char *box, const QString &text)
    {
        auto *edit = get<QLineEdit>(box);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
    }
    /// Picks the scope (0 all pages, 1 one page, 2 one byte) and clicks button.
    void clickWithScope(const char *button, int scope)
    {
        get<QComboBox>("Combo1")->setCurrentIndex(scope);
        QTest::mouseClick(get<QPushButton>(button), Qt::LeftButton);
    }

    /// The texts shown since the messages were last cleared, without the note after a WRITE
    /// that says where its backup went; that backup's path in backupPath (empty: no note).
    QStringList textsBeforeBackupNote(QString *backupPath = nullptr) const
    {
        QStringList texts = m_home->messages.texts();
        const QString note = text(m_home->ctx.selection.Language, SafeWriteTexts,
                                  TxtBackupSavedIn) + QLatin1Char('\n');
        QString path;
        if (!texts.isEmpty() && texts.last().startsWith(note))
            path = QDir::fromNativeSeparators(texts.takeLast().mid(note.size()));
        if (backupPath)
            *backupPath = path;
        return texts;
    }

    const QObject *controlsOwner() const override { return m_screen; }

    std::unique_ptr<ScreenHarness> m_home;
    Cyo_FrmMain *m_screen = nullptr;
};

} // namespace tavrel::test

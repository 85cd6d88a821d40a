#pragma once

#include "core/app/detachedprogram.h"
#include "core/app/instancelock.h"
#include "gui/app/menuwindow.h"
#include "gui/app/qttranslations.h"

#include <QPointer>

class QLabel;
class QToolButton;

namespace tavrel {

class AppContext;
class FrmEditorMenu;
class FrmKisyu;
class FrmSubMenu;
class LinkLabel;
struct ScreenHooks;

/// The main menu: loaded once at start-up, hidden while a screen it opened is up, and the
/// window whose closing ends the program.
class FrmMenu : public MenuWindow {
    Q_OBJECT
public:
    FrmMenu(AppContext &ctx, const ScreenHooks &hooks, QWidget *parent = nullptr);
    ~FrmMenu() override;

    /// Language for this run, overriding Language.dat (0: none). Set before load().
    void setLanguageOverride(int language) { m_languageOverride = language; }

    /// The menu load: Language.dat, the one-instance check, the unit reopened, the texts, the
    /// current selection, the version. False when this instance has to end (another one
    /// runs); the technician has been told.
    bool load();

    /// Captions for the current language and the selection line read from Tavrel.ini.
    void SetMenuTexts();

    /// Ends the program: ModelConfirmed 0, the unit closed, programEnded() emitted once.
    void shutdown();
    bool hasEnded() const { return m_ended; }

    /// The data converter started from the data-creating menu (it outlives that menu).
    DetachedProgram &converter() { return m_converter; }
    /// Qt's own texts in the program's language, for as long as the menu lives.
    QtTranslations &qtTranslations() { return m_translations; }

    /// The screens it opened last (nullptr when released), for tests.
    FrmKisyu *modelSelection() const;
    FrmSubMenu *testMenu() const;
    FrmEditorMenu *editorMenu() const;

    /// The text of the one-instance refusal in language.
    static QString alreadyRunningText(int language);

signals:
    /// The program has to end (Quit, the window closed, or a screen ended it).
    void programEnded();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void entryClicked(int index);
    /// ReadCurrentSelection and the derived paths; shows MsgGeneral(17) when incomplete.
    bool requireSelection();
    void openModelSelection();
    void openTestMenu();
    void openEditorMenu();

    AppContext &m_ctx;
    const ScreenHooks &m_hooks;
    InstanceLock m_lock;
    QtTranslations m_translations;
    DetachedProgram m_converter;
    int m_languageOverride = 0;
    bool m_ended = false;

    QLabel *m_heading = nullptr;
    QLabel *m_selectionLine = nullptr;
    QLabel *m_version = nullptr;
    LinkLabel *m_editorLink = nullptr;
    QToolButton *m_help = nullptr;
    QPointer<FrmKisyu> m_kisyu;
    QPointer<FrmSubMenu> m_subMenu;
    QPointer<FrmEditorMenu> m_editorMenu;
};

} // namespace tavrel

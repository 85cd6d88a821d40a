#pragma once

#include "gui/app/menuwindow.h"

#include <functional>

class QPushButton;
class QToolButton;

namespace tavrel {

class AppContext;
class FrmMenu;
struct ScreenHooks;

/// The data-creating (editor) menu: the editors of the data behind the test functions and
/// the external data converter. Released when it returns to the main menu.
class FrmEditorMenu : public MenuWindow {
    Q_OBJECT
public:
    FrmEditorMenu(AppContext &ctx, const ScreenHooks &hooks, FrmMenu &menu,
                  QWidget *parent = nullptr);

    /// The data converter's program file in the home folder ("Tavrel_excel.exe" on
    /// Windows, "tavrel_excel" elsewhere).
    static QString converterPath(const QString &home);
    static QString converterFileName();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void entryClicked(int index);
    void startConverter();
    /// Hides the menu, runs a modal screen and shows the menu again.
    void runModal(const std::function<void(QWidget *)> &screen);

    AppContext &m_ctx;
    const ScreenHooks &m_hooks;
    FrmMenu &m_menu;
};

} // namespace tavrel

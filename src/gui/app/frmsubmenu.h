#pragma once

#include "gui/app/menuwindow.h"

class QLabel;
class QPushButton;

namespace tavrel {

class AppContext;
class FrmMenu;
struct ScreenHooks;

/// The test menu: switch check, diagnosis and auto-test. Opens the interface unit each time
/// it loads and is released when it returns to the main menu.
class FrmSubMenu : public MenuWindow {
    Q_OBJECT
public:
    FrmSubMenu(AppContext &ctx, const ScreenHooks &hooks, FrmMenu &menu,
               QWidget *parent = nullptr);

    /// Sets the texts and opens the unit; a unit that does not open is reported and the
    /// menu stays usable (each test screen makes its own checks).
    void load();
    void SetTestMenuTexts();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void entryClicked(int index);

    AppContext &m_ctx;
    const ScreenHooks &m_hooks;
    FrmMenu &m_menu;
    QLabel *m_selectionLine = nullptr;
    QPushButton *m_toMenu = nullptr;
};

} // namespace tavrel

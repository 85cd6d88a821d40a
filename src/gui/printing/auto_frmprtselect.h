#pragma once

#include "gui/widgets/functionscreen.h"

#include <array>

class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTimer;

namespace tavrel {

class AppContext;
class PrinterSystem;

/// "Select Printer": the technician makes one of the installed printers the system's default
/// and chooses the paper of the printouts ([Printer] paper of Tavrel.ini). Only Apply (or
/// Enter in the list) changes anything; OK closes. Without a printer the screen says so and
/// closes.
class Auto_FrmPrtSelect : public FunctionScreen {
    Q_OBJECT
public:
    Auto_FrmPrtSelect(AppContext &ctx, PrinterSystem &printers, QWidget *parent = nullptr);

    /// Shows the screen modally over parent with the context's printer system.
    static void run(AppContext &ctx, QWidget *parent);

    static QString noPrinterText();
    /// The tool tip of Apply and OK.
    static QString applyToolTip();

    /// Apply: the printer chosen in the list becomes the default (nothing when none is
    /// chosen), the paper chosen is stored.
    void apply();
    /// The paper code the screen holds: "LT", "LGL" or "A4".
    QString paperCode() const { return m_paperCode; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void fillFromSystem();
    void checkPrinters();
    void showDefault();

    PrinterSystem &m_printers;
    QString m_paperCode;

    QLabel *m_listLabel = nullptr;
    QListWidget *m_list = nullptr;
    QPushButton *m_apply = nullptr;
    std::array<QRadioButton *, 3> m_paper{};
    QLabel *m_defaultLabel = nullptr;
    QLabel *m_default = nullptr;
    QLabel *m_paperLabel = nullptr;
    QLabel *m_paperShown = nullptr;
    QPushButton *m_ok = nullptr;
    QTimer *m_check = nullptr;
};

} // namespace tavrel

#pragma once

#include <QWidget>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTimer;

namespace tavrel {

class AppContext;
class FrmMenu;

/// Model selection: the technician chooses model, TV system, destination and the port of the
/// interface unit; To menu stores the choice in Tavrel.ini. Also checks the link and reports
/// the interface unit's firmware version. Opened modally from the main menu, which is hidden
/// meanwhile and released before each opening.
class FrmKisyu : public QWidget {
    Q_OBJECT
public:
    FrmKisyu(AppContext &ctx, FrmMenu &menu, QWidget *parent = nullptr);

    /// The load steps. False when there is no model folder at all: the technician has been
    /// told and the program has to end.
    bool load();
    void SetModelSelectTexts();

    /// Fills the destination list for the model box and system; tells the technician when
    /// the model has none, unless the screen is loading or quiet is set.
    void refreshDestinations(bool quiet = false);

    static QString notSupportedText();
    /// The message of the interface version check for version text v.
    static QString versionText(const QString &v);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void timer1Tick();
    void modelChanged();
    void destinationChanged();
    void systemToggled(int index, bool checked);
    void languageToggled(int index, bool checked);
    void toMenu();
    void interfaceVersionCheck();
    /// The language the language option shows.
    int chosenLanguage() const;
    /// "NTSC" or "PAL" as the system option shows.
    QString chosenSystem() const;
    /// Opens the unit at port; a failure is shown and false returned.
    bool openUnit(const QString &port);
    void returnToMenu();

    AppContext &m_ctx;
    FrmMenu &m_menu;
    bool m_loading = false;
    bool m_returned = false;

    QLabel *m_label1 = nullptr;
    QLabel *m_label2 = nullptr;
    QLabel *m_label3 = nullptr;
    QComboBox *m_model = nullptr;
    QComboBox *m_destination = nullptr;
    QComboBox *m_port = nullptr;
    QGroupBox *m_frame1 = nullptr;
    QRadioButton *m_system[2] = {};
    QGroupBox *m_frame2 = nullptr;
    QRadioButton *m_language[2] = {};
    QPushButton *m_command1 = nullptr;
    QPushButton *m_command2 = nullptr;
    QTimer *m_timer1 = nullptr;
};

} // namespace tavrel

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

    QLabel *m_modelLabel = nullptr;       // Label1
    QLabel *m_destinationLabel = nullptr; // Label2
    QLabel *m_portLabel = nullptr;        // Label3
    QComboBox *m_model = nullptr;
    QComboBox *m_destination = nullptr;
    QComboBox *m_port = nullptr;
    QGroupBox *m_systemFrame = nullptr;   // Frame1
    QRadioButton *m_system[2] = {};
    QGroupBox *m_languageFrame = nullptr; // Frame2
    QRadioButton *m_language[2] = {};
    QPushButton *m_toMenuButton = nullptr;       // Command1
    QPushButton *m_versionCheckButton = nullptr; // Command2
    QTimer *m_selectionTick = nullptr; // Timer1
};

} // namespace tavrel

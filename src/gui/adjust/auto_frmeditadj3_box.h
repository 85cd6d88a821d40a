#pragma once

#include "core/adjust/stepparameterfields.h"

#include <QDialog>
#include <QList>

#include <optional>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace tavrel {

class AppContext;
class HexEntryBox;
class MessageService;
struct ExpressionMessage;

/// The step parameter box of the sequence editor: ranges, bits and expressions entered for
/// the actions 2ByteChk, Check, WriteBit/CheckBit and Calcu, turned into the step's fields.
/// One of four windows shows, chosen by the action; a line under it shows live what OK would
/// store and what the run would then accept. The conversions are the core's
/// (stepparameters.h); the box holds only its controls.
class Auto_FrmEditAdj3_Box : public QDialog {
    Q_OBJECT
public:
    Auto_FrmEditAdj3_Box(AppContext &ctx, const QString &action,
                         const StepParameterFields &fields, QWidget *editor);

    /// The fields to store after OK.
    StepParameterFields fields() const { return m_fields; }

    /// Shows the box modally, centred on parent (the editor), for the step's action and
    /// fields; the fields to store after OK, nullopt after Cancel.
    static std::optional<StepParameterFields> run(AppContext &ctx, const QString &action,
                                                  const StepParameterFields &fields,
                                                  QWidget *parent);

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    enum class Window { TwoByte, Check, Bit, Calculation };

    QGroupBox *buildTwoByte();
    QGroupBox *buildCheck();
    QGroupBox *buildBit();
    QGroupBox *buildCalculation();
    QWidget *buttonRow(const QString &okName, const QString &cancelName);

    /// One byte or 16 bits: the width of High and Low follows the ticked boxes.
    void fitTwoByteWidth();
    void showMemoryChoice(bool shown);
    void updatePreview();
    void okTwoByte();
    void okCheck();
    void okBit();
    void okCalculation();
    void refuse(const std::optional<ExpressionMessage> &message);
    void store(const StepParameterFields &fields);
    int language() const;
    MessageService &messages() const;

    AppContext &m_ctx;
    QString m_action;
    StepParameterFields m_fields;
    Window m_window = Window::Check;
    QWidget *m_editor = nullptr;

    QGroupBox *m_frame = nullptr;
    QList<HexEntryBox *> m_width;       ///< TxtWidth(0) High, (1) Low
    QList<QCheckBox *> m_upLow;         ///< Chk2UpLow(0) Upper, (1) Lower
    QList<HexEntryBox *> m_checkWidth;  ///< TxtCheckWidth(0) High, (1) Low
    QCheckBox *m_memory = nullptr;      ///< ChkMemory
    QGroupBox *m_memoryFrame = nullptr;
    QButtonGroup *m_memoryOptions = nullptr; ///< OptMemory(1..9), id = memory
    QList<QCheckBox *> m_bits;          ///< ChkBit(0..7)
    QButtonGroup *m_hiLow = nullptr;    ///< ChkHiLow(0) High, (1) Low
    QLineEdit *m_calcText = nullptr;
    QLabel *m_stores = nullptr;
    QLabel *m_accepts = nullptr;
};

} // namespace tavrel

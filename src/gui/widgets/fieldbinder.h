#pragma once

#include "core/app/result.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QLineEdit;

namespace tavrel {

class RecordTableModel;

/// Ties an edit box to one field of a record table model's current row: the box shows the
/// field whenever another row becomes current or the row changes, and its text is written
/// back on the rules the screen gives. Empty text is stored as a field without a value.
/// A value the field refuses is reported through the refused handler, and the box shows the
/// stored value again. Without a current row the box is empty and nothing is written.
class FieldBinder : public QObject {
    Q_OBJECT

public:
    /// When the box's text is written to the field.
    struct SaveRules {
        /// Return pressed, or the box left with its text changed.
        bool onEditingFinished = true;
        /// Every time the box loses the focus.
        bool onFocusOut = false;
        /// Text as it was shown is not written again.
        bool onlyWhenChanged = true;
    };

    /// The binder belongs to the box and goes with it.
    FieldBinder(QLineEdit *edit, RecordTableModel *model, const QString &field,
                SaveRules rules);
    FieldBinder(QLineEdit *edit, RecordTableModel *model, const QString &field);

    QString field() const { return m_field; }
    /// Called with the engine's error when the field refuses the text; a screen shows it.
    void setRefusedHandler(std::function<void(const Error &)> handler);

    /// The screen's rules for a box being left (an empty page becomes "0"): applied to the
    /// text before it is compared and written; the box shows what it returns.
    void setBeforeSave(std::function<QString(const QString &)> rule);

    /// Writes the box's text now, as a screen does before it closes or moves on: true when
    /// stored or when there is nothing to store.
    bool save();
    /// Shows the current row's value, dropping what was typed.
    void reload();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QLineEdit> m_edit;
    QPointer<RecordTableModel> m_model;
    QString m_field;
    SaveRules m_rules;
    std::function<void(const Error &)> m_refused;
    std::function<QString(const QString &)> m_beforeSave;
    QString m_shown;
    // A refused handler that opens a box takes the focus away while a save is running.
    bool m_saving = false;
};

} // namespace tavrel

#pragma once

#include "core/modelcfg/modelcatalog.h"

#include <QString>

namespace tavrel {

class Settings;
struct CurrentSelection;

/// Model, system and destination as the data screen chooses them, without the widgets: what
/// Tavrel.ini remembers, the lists of the model catalog, the other system tried when one has
/// no destinations, the model information text, and the choice written back when the screen
/// closes.
class DataSelection {
public:
    /// A model, system and destination, as the three lists show them.
    struct Choice {
        QString model;
        QString system;
        QString destination;
        /// True when none is empty: only such a choice is written back.
        bool complete() const;
    };

    /// The selection the choices go to, Tavrel.ini through settings, and the model folder
    /// modelRoot.
    DataSelection(CurrentSelection &selection, const Settings &settings, QString modelRoot);

    const ModelCatalog &catalog() const { return m_catalog; }

    /// What Tavrel.ini remembers ([ModelName] Model, [NT/PAL] NP, [Destination] Dest), read
    /// in one go.
    Choice stored() const;
    /// Makes choice the current selection's model, system and destination, with its model
    /// folder, destination folder and setting file path.
    void take(const Choice &choice);
    /// Writes a complete choice back to Tavrel.ini and takes it; an incomplete one (a list
    /// left empty) changes neither, so it never wipes the choice stored before. False when
    /// nothing was kept or a write failed.
    bool keep(const Choice &choice);

    /// The model information text of the current model in the selection's language; "No
    /// Infomation" when there is none or it cannot be read.
    QString informationText() const;
    static QString noInformationText();

private:
    CurrentSelection &m_selection;
    const Settings &m_settings;
    ModelCatalog m_catalog;
};

} // namespace tavrel

/*
 * Connects the data screen's three lists to the program's state. stored reads the remembered
 * choice from settings. take copies a choice into the shared CurrentSelection and derives its
 * paths from the catalog's model root. keep saves a complete choice and then takes it.
 * informationText reads the catalog's information file for the selected model and language.
 */
#include "core/datahandling/dataselection.h"

#include "core/app/currentselection.h"
#include "core/app/settings.h"
#include "core/app/textfile.h"

namespace tavrel {

bool DataSelection::Choice::complete() const
{
    return !model.isEmpty() && !system.isEmpty() && !destination.isEmpty();
}

DataSelection::DataSelection(CurrentSelection &selection, const Settings &settings,
                             QString modelRoot)
    : m_selection(selection), m_settings(settings), m_catalog(std::move(modelRoot))
{
}

DataSelection::Choice DataSelection::stored() const
{
    const StoredSelection stored = m_settings.selection();
    return Choice{stored.model, stored.system, stored.destination};
}

void DataSelection::take(const Choice &choice)
{
    m_selection.ModelName = choice.model;
    m_selection.SystemName = choice.system;
    m_selection.Destination = choice.destination;
    setSelectionPaths(m_selection, m_catalog.modelRoot());
}

bool DataSelection::keep(const Choice &choice)
{
    // An incomplete choice returns here, before anything is saved or taken.
    if (!choice.complete())
        return false;
    const Result<void> saved =
        m_settings.saveModel(choice.model, choice.system, choice.destination);
    // The choice is taken even when the save failed, so the session uses it while the false result
    // reports the write.
    take(choice);
    return saved.ok();
}

QString DataSelection::informationText() const
{
    const QString file = m_catalog.informationFile(m_selection.ModelName, m_selection.Language);
    if (file.isEmpty())
        return noInformationText();
    // A file that cannot be read falls back to the same text as a missing one.
    return readTextFile(file).value_or(noInformationText());
}

QString DataSelection::noInformationText()
{
    return QStringLiteral("No Infomation");
}

} // namespace tavrel

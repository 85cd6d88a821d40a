/*
 * Returns the one model session, first told to follow the selection's current setting file.
 */
#include "core/unit/currentcamcorder.h"

#include "core/app/currentselection.h"
#include "core/modelcfg/modelsession.h"

namespace tavrel {

ModelSession &CurrentCamcorder::model() const
{
    m_session->follow(m_selection->SettingFilePath);
    return *m_session;
}

} // namespace tavrel

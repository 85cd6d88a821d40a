/*
 * Prints transfer status and progress to standard error, thinning progress to one line per tenth
 * of the maximum.
 */
#include "stderrtransferview.h"

#include <cstdio>

namespace tavrel {

void StderrTransferView::setProgressMaximum(int maximum)
{
    m_maximum = maximum;
    m_lastTenth = -1;
}

void StderrTransferView::setProgressValue(int value)
{
    if (m_quiet || m_maximum <= 0 || value <= 0)
        return;
    // Integer tenths: with maximum 250, values 25 to 49 all give tenth 1, so only the first is
    // printed; the -1 set with each maximum lets tenth 0 print once.
    const int tenth = value * 10 / m_maximum;
    if (tenth == m_lastTenth)
        return;
    m_lastTenth = tenth;
    std::fprintf(stderr, "progress %d/%d\n", value, m_maximum);
}

void StderrTransferView::setStatus(const QString &text)
{
    if (!m_quiet && !text.trimmed().isEmpty())
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
}

} // namespace tavrel

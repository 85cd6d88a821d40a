/*
 * Holds the three papers in one static table built on first use. Every lookup returns a reference
 * into it, valid for the whole run.
 */
#include "core/printing/papertable.h"

#include "core/app/settings.h"

namespace tavrel {

const QList<Paper> &PaperTable::papers()
{
    static const QList<Paper> table{
        {QStringLiteral("LT"), QStringLiteral("Letter"), 9, 0},
        {QStringLiteral("LGL"), QStringLiteral("Legal"), 11, 1},
        {QStringLiteral("A4"), QStringLiteral("A4"), 9, 2},
    };
    return table;
}

const Paper &PaperTable::byCode(const QString &code)
{
    for (const Paper &paper : papers()) {
        if (paper.code == code)
            return paper;
    }
    // An empty or unknown code falls back to the first entry, Letter.
    return papers().first();
}

const Paper &PaperTable::byOption(int option)
{
    return option >= 0 && option < papers().size() ? papers().at(option) : papers().first();
}

const Paper &PaperTable::stored(const Settings &settings)
{
    return byCode(settings.paper());
}

} // namespace tavrel

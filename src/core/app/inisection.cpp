#include "core/app/inisection.h"

namespace tavrel {

IniSection::IniSection(QList<std::pair<QString, QString>> entries) : m_entries(std::move(entries))
{
}

QString IniSection::value(const QString &key) const
{
    const QString name = key.trimmed();
    for (const auto &[entryKey, entryValue] : m_entries) {
        if (entryKey.compare(name, Qt::CaseInsensitive) == 0)
            return entryValue;
    }
    return {};
}

} // namespace tavrel

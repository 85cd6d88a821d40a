#include "core/app/inisection.h"

namespace tavrel {

namespace {

bool isProfileSpace(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\v')
           || c == QLatin1Char('\f') || c == QChar(0x1A);
}

} // namespace

QStringView profileTrimmed(QStringView s)
{
    qsizetype begin = 0;
    qsizetype end = s.size();
    while (begin < end && isProfileSpace(s.at(begin)))
        ++begin;
    while (end > begin && isProfileSpace(s.at(end - 1)))
        --end;
    return s.sliced(begin, end - begin);
}

IniSection::IniSection(QList<std::pair<QString, QString>> entries) : m_entries(std::move(entries))
{
}

QString IniSection::value(const QString &key) const
{
    // Trimmed as the file's own key names are, so a name reads here as IniFile reads it.
    const QStringView name = profileTrimmed(key);
    for (const auto &[entryKey, entryValue] : m_entries) {
        if (QStringView(entryKey).compare(name, Qt::CaseInsensitive) == 0)
            return entryValue;
    }
    return {};
}

} // namespace tavrel

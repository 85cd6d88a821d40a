#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <utility>

namespace tavrel {

/// s without the blanks a profile file ignores around names and values: space, tab, vertical
/// tab, form feed and 0x1A, the old end-of-file mark some editors leave behind.
QStringView profileTrimmed(QStringView s);

/// The keys of one section of a profile file as read at one moment, looked up as IniFile
/// looks them up: names without regard to case, the first key of a name wins, a missing key
/// reads as "", values unquoted and cut to 254 characters.
class IniSection {
public:
    IniSection() = default;
    explicit IniSection(QList<std::pair<QString, QString>> entries);

    QString value(const QString &key) const;
    bool isEmpty() const { return m_entries.isEmpty(); }

private:
    QList<std::pair<QString, QString>> m_entries;
};

} // namespace tavrel

#pragma once

#include <QString>

namespace tavrel {

enum class DbFieldType {
    Integer, ///< 16-bit signed
    Text,    ///< text of at most size characters
};

/// One field of a table: a 16-bit integer or a text of a given size.
struct DbFieldDef {
    /// Size of a text field created without one (or with size 0), and the largest size.
    static constexpr int DefaultTextSize = 255;

    QString name;
    DbFieldType type = DbFieldType::Text;
    /// Text fields: the most characters the field holds; 0 means DefaultTextSize.
    int size = 0;

    static DbFieldDef integer(const QString &name) { return {name, DbFieldType::Integer, 0}; }
    static DbFieldDef text(const QString &name, int size = 0)
    {
        return {name, DbFieldType::Text, size};
    }

    /// The size a text field really has.
    int textSize() const { return size > 0 ? size : DefaultTextSize; }

    bool operator==(const DbFieldDef &other) const = default;
};

} // namespace tavrel

#pragma once

#include <QString>

namespace tavrel {

/// Qt's own texts (the standard buttons of message boxes, file and input dialogs) in the
/// program's language: Qt's Japanese catalogue is installed while the language is Japanese
/// and removed again for English. Without the catalogue the buttons simply stay English.
class QtTranslations {
public:
    /// Follows language (1 Japanese, anything else English). Returns false only when the
    /// Japanese catalogue was wanted but could not be loaded from folder.
    static bool apply(int language, const QString &folder = defaultFolder());

    /// The language Qt's texts are in now: 1 when the Japanese catalogue is installed, else 2.
    static int current();

    /// Where Qt's catalogues are installed (QLibraryInfo::TranslationsPath).
    static QString defaultFolder();
};

} // namespace tavrel

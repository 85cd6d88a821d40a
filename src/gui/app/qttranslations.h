#pragma once

#include <QString>

#include <memory>

class QTranslator;

namespace tavrel {

/// Qt's own texts (the standard buttons of message boxes, file and input dialogs) in the
/// program's language: Qt's Japanese catalogue is installed while the language is Japanese
/// and removed again for English. Without the catalogue the buttons simply stay English.
/// The main menu holds the program's one; its catalogue goes when it goes.
class QtTranslations {
public:
    QtTranslations();
    ~QtTranslations();
    QtTranslations(const QtTranslations &) = delete;
    QtTranslations &operator=(const QtTranslations &) = delete;

    /// Follows language (1 Japanese, anything else English). Returns false only when the
    /// Japanese catalogue was wanted but could not be loaded from folder.
    bool apply(int language, const QString &folder = defaultFolder());

    /// The language Qt's texts are in through this one: 1 when its Japanese catalogue is
    /// installed, else 2.
    int current() const;

    /// Where Qt's catalogues are installed (QLibraryInfo::TranslationsPath).
    static QString defaultFolder();

private:
    void remove();

    std::unique_ptr<QTranslator> m_translator;
    /// The folder the installed catalogue came from.
    QString m_folder;
    /// A missing catalogue is told once, not at every menu load.
    bool m_warned = false;
};

} // namespace tavrel

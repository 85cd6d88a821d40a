#include "gui/app/qttranslations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>

namespace tavrel {

namespace {

// The catalogue of Qt Base holds the dialog and button texts the screens show.
const QString kCatalogue = QStringLiteral("qtbase");

std::unique_ptr<QTranslator> &installed()
{
    static std::unique_ptr<QTranslator> translator;
    return translator;
}

/// The folder the installed catalogue came from.
QString &installedFrom()
{
    static QString folder;
    return folder;
}

void remove()
{
    std::unique_ptr<QTranslator> &translator = installed();
    if (translator) {
        QCoreApplication::removeTranslator(translator.get());
        translator.reset();
    }
    installedFrom().clear();
}

} // namespace

bool QtTranslations::apply(int language, const QString &folder)
{
    if (language != 1) {
        remove();
        return true;
    }
    // Every installation makes every window retranslate: not again for the same catalogue.
    if (installed() && installedFrom() == folder)
        return true;
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QLocale(QLocale::Japanese, QLocale::Japan), kCatalogue,
                          QStringLiteral("_"), folder)) {
        // Not worth a message box: the technician still gets working English buttons.
        static bool warned = false;
        if (!warned) {
            qWarning("Qt's Japanese texts (%s_ja.qm) were not found in %s; standard buttons "
                     "stay English.",
                     qPrintable(kCatalogue), qPrintable(QDir::toNativeSeparators(folder)));
            warned = true;
        }
        remove();
        return false;
    }
    remove();
    if (!QCoreApplication::installTranslator(translator.get()))
        return false;
    installed() = std::move(translator);
    installedFrom() = folder;
    return true;
}

int QtTranslations::current()
{
    return installed() ? 1 : 2;
}

QString QtTranslations::defaultFolder()
{
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

} // namespace tavrel

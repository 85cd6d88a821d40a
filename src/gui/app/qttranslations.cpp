#include "gui/app/qttranslations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace tavrel {

namespace {

// The catalogue of Qt Base holds the dialog and button texts the screens show.
const QString kCatalogue = QStringLiteral("qtbase");

} // namespace

QtTranslations::QtTranslations() = default;

QtTranslations::~QtTranslations()
{
    remove();
}

void QtTranslations::remove()
{
    if (m_translator) {
        QCoreApplication::removeTranslator(m_translator.get());
        m_translator.reset();
    }
    m_folder.clear();
}

bool QtTranslations::apply(int language, const QString &folder)
{
    if (language != 1) {
        remove();
        return true;
    }
    // Every installation makes every window retranslate: not again for the same catalogue.
    if (m_translator && m_folder == folder)
        return true;
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QLocale(QLocale::Japanese, QLocale::Japan), kCatalogue,
                          QStringLiteral("_"), folder)) {
        // Not worth a message box: the technician still gets working English buttons.
        if (!m_warned) {
            qWarning("Qt's Japanese texts (%s_ja.qm) were not found in %s; standard buttons "
                     "stay English.",
                     qPrintable(kCatalogue), qPrintable(QDir::toNativeSeparators(folder)));
            m_warned = true;
        }
        remove();
        return false;
    }
    remove();
    if (!QCoreApplication::installTranslator(translator.get()))
        return false;
    m_translator = std::move(translator);
    m_folder = folder;
    return true;
}

int QtTranslations::current() const
{
    return m_translator ? 1 : 2;
}

QString QtTranslations::defaultFolder()
{
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

} // namespace tavrel

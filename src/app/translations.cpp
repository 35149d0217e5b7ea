#include "translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>
#include <algorithm>

namespace {

bool installQtTranslation(QCoreApplication& app, const QLocale& language)
{
    auto* translator = new QTranslator(&app);
    if (translator->load(language, u"qtbase"_qs, u"_"_qs,
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
        QCoreApplication::installTranslator(translator))
        return true;
    delete translator;
    return false;
}

// Counts ("%n apps") are written once in the code; this file holds their French singular and
// plural, the forms of the language the interface is written in (0 and 1 take the singular).
void installCountForms(QCoreApplication& app)
{
    auto* forms = new QTranslator(&app);
    if (forms->load(u":/i18n-forms/olvaneapps_fr.qm"_qs) &&
        QCoreApplication::installTranslator(forms))
        return;
    qWarning("The French forms of counts are missing from the resources");
    delete forms;
}

} // namespace

QStringList translationFolders()
{
    return {u":/i18n"_qs, QDir(QCoreApplication::applicationDirPath())
                              .absoluteFilePath(u"../share/olvaneapps/translations"_qs)};
}

QString installTranslations(QCoreApplication& app, const QLocale& locale,
                            const QStringList& folders)
{
    // First, so that a translation of the interface, searched before it, has the last word.
    installCountForms(app);
    auto* translator = new QTranslator(&app);
    const bool found = std::any_of(folders.begin(), folders.end(), [&](const QString& folder) {
        return translator->load(locale, u"olvaneapps"_qs, u"_"_qs, folder);
    });
    if (!found || !QCoreApplication::installTranslator(translator)) {
        delete translator;
        installQtTranslation(app, QLocale(QLocale::French));
        return {};
    }
    // A file that does not name its language is taken to be in the one it was chosen for.
    const QString language = translator->language();
    installQtTranslation(app, language.isEmpty() ? locale : QLocale(language));
    return translator->filePath();
}

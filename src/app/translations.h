#pragma once

#include <QLocale>
#include <QStringList>

class QCoreApplication;

// Where a translation of the interface is looked for, in order: the resources (":/i18n"), then
// share/olvaneapps/translations beside the executable's folder (an installed prefix).
QStringList translationFolders();

// The interface is written in French. Installs the translation "olvaneapps_<language>.qm" for
// `locale` from the first folder that holds one; none ships, so usually none is loaded and the
// French texts show as written. Qt's own messages (transport errors, standard dialogs) follow the
// same language, French when no translation of the interface was found. The French singular and
// plural of counted texts ("1 app", "2 apps") are always installed, under any translation.
// Returns the file that was loaded, empty when none.
QString installTranslations(QCoreApplication& app, const QLocale& locale = QLocale::system(),
                            const QStringList& folders = translationFolders());

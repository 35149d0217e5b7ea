/*
 * Passes what the views ask for to the workspace and the clipboard, and turns the outcome into
 * signals carrying sentences or addresses to show. Workspace failures arrive by its own signals,
 * which are relayed, whereas a copy's result is known at once and told by copyText. Store problems
 * come from the sync service and are told through the event loop.
 */
#include "desktop.h"

#include "platform/clipboard.h"
#include "platform/workspace.h"
#include "services/cloudsyncservice.h"
#include "state/appservices.h"
#include "ui/cards/cardrules.h"
#include "ui/windowmanager.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

Desktop::Desktop(AppServices& services, QObject* parent)
    : QObject(parent)
    , m_services(services)
{
    // Every address that could not be opened, from whichever view, is told here once.
    connect(&services.workspace(), &Workspace::openFailed, this, &Desktop::openFailed);
    connect(&services.workspace(), &Workspace::mailFailed, this, &Desktop::mailFailed);
    connect(&services.workspace(), &Workspace::fileViewerFailed, this, &Desktop::fileViewerFailed);
    const auto tell = [this](KeyValueStore::Problem problem, const QString& filePath) {
        // Later: the views connect to this object once it is made.
        QMetaObject::invokeMethod(
            this,
            [this, message = storeProblemText(problem, filePath)] { Q_EMIT storeFailed(message); },
            Qt::QueuedConnection);
    };
    CloudSyncService& cloudSync = services.cloudSync();
    connect(&cloudSync, &CloudSyncService::problemOccurred, this, tell);
    // A problem met before this object existed sent its signal to nobody here, so the store's
    // current state is checked once as well.
    if (cloudSync.store().problem() != KeyValueStore::Problem::none)
        tell(cloudSync.store().problem(), cloudSync.store().filePath());
}

Desktop* Desktop::create(QQmlEngine* engine, QJSEngine*)
{
    // The QML engine owns the returned object; the services it refers to must outlive it.
    return new Desktop(WindowManager::of(engine).services());
}

QString Desktop::storeProblemText(KeyValueStore::Problem problem, const QString& filePath)
{
    const QFileInfo file(filePath);
    // Only notAFile gets the reading sentence; other values get the writing one, so none must not
    // be passed. The first names the file itself, the second its folder: for /a/b/store,
    // "/a/b/store" and "/a/b".
    if (problem == KeyValueStore::Problem::notAFile)
        return tr("Impossible de lire vos favoris : « %1 » n'est pas un fichier ordinaire. "
                  "L'app continue sans eux et garde vos modifications jusqu'à ce qu'elle puisse "
                  "les enregistrer.")
            .arg(QDir::toNativeSeparators(file.filePath()));
    return tr("Impossible d'enregistrer vos favoris : le dossier « %1 » n'accepte pas "
              "l'écriture. La modification est gardée et sera enregistrée dès que possible.")
        .arg(QDir::toNativeSeparators(file.path()));
}

QString Desktop::copiedText(Copied what)
{
    return what == Copied::Version ? tr("Version copiée") : tr("Lien copié");
}

QString Desktop::copyFailedText(Copied what)
{
    return what == Copied::Version
               ? tr("Impossible de copier la version : le presse-papiers n'est pas disponible.")
               : tr("Impossible de copier le lien : le presse-papiers n'est pas disponible.");
}

bool Desktop::openAddress(const QString& address) const
{
    // A text that does not parse is still passed on, as an invalid URL, so that the refusal is the
    // workspace's to make and to signal.
    return m_services.workspace().open(QUrl(address, QUrl::StrictMode));
}

bool Desktop::copyText(const QString& text, Copied what)
{
    // Exactly one of the two signals follows, matching the returned value.
    const bool taken = m_services.clipboard().setText(text);
    if (taken)
        Q_EMIT copied(copiedText(what));
    else
        Q_EMIT copyFailed(copyFailedText(what));
    return taken;
}

bool Desktop::composeMail(const QString& subject, const QString& body) const
{
    return m_services.workspace().composeMail(subject, body);
}

bool Desktop::copyAddress(const AppItem& app)
{
    const std::optional<QString> text = CardRules::copiedText(app);
    // Without an address, && stops before copyText, so false is returned and no signal is sent.
    // With one, the text is copied as a Link, the default.
    return text && copyText(*text);
}

void Desktop::openGitHub(const AppItem& app) const
{
    // A missing or unparsable address stops here, before the workspace could report a failure.
    if (const std::optional<QUrl> url = CardRules::parsedURL(app.githubURL()))
        m_services.workspace().open(*url);
}

#include "desktop.h"

#include "platform/clipboard.h"
#include "platform/workspace.h"
#include "services/cloudsyncservice.h"
#include "ui/cards/cardrules.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace {

// The instance told of failures: the one made last (an engine makes one).
Desktop* listening = nullptr;

} // namespace

Desktop::Desktop(Workspace& workspace, Clipboard& clipboard, QObject* parent)
    : QObject(parent)
    , m_workspace(workspace)
    , m_clipboard(clipboard)
{
    // Every address that could not be opened, from whichever view, is told here once.
    listening = this;
    Workspace::setFailureListener([this](const QString& address) { Q_EMIT openFailed(address); });
    CloudSyncService::setProblemListener([this](KeyValueStore::Problem problem,
                                                const QString& filePath) {
        // Later: the views connect to this object once it is made.
        QMetaObject::invokeMethod(
            this,
            [this, message = storeProblemText(problem, filePath)] { Q_EMIT storeFailed(message); },
            Qt::QueuedConnection);
    });
}

Desktop::~Desktop()
{
    if (listening != this)
        return;
    listening = nullptr;
    Workspace::setFailureListener({});
    CloudSyncService::setProblemListener({});
}

Desktop* Desktop::create(QQmlEngine*, QJSEngine*)
{
    return new Desktop(Workspace::instance(), Clipboard::instance());
}

QString Desktop::storeProblemText(KeyValueStore::Problem problem, const QString& filePath)
{
    const QFileInfo file(filePath);
    if (problem == KeyValueStore::Problem::notAFile)
        return tr("Impossible de lire vos favoris : « %1 » n'est pas un fichier ordinaire. "
                  "L'app continue sans eux et garde vos modifications jusqu'à ce qu'elle puisse "
                  "les enregistrer.")
            .arg(QDir::toNativeSeparators(file.filePath()));
    return tr("Impossible d'enregistrer vos favoris : le dossier « %1 » n'accepte pas "
              "l'écriture. La modification est gardée et sera enregistrée dès que possible.")
        .arg(QDir::toNativeSeparators(file.path()));
}

bool Desktop::openAddress(const QString& address) const
{
    return m_workspace.open(QUrl(address, QUrl::StrictMode));
}

void Desktop::copyText(const QString& text) const
{
    m_clipboard.setText(text);
}

bool Desktop::composeMail(const QString& subject, const QString& body) const
{
    return m_workspace.composeMail(subject, body);
}

void Desktop::copyAddress(const AppItem& app) const
{
    if (const std::optional<QString> text = CardRules::copiedText(app))
        copyText(*text);
}

void Desktop::openGitHub(const AppItem& app) const
{
    if (const std::optional<QUrl> url = CardRules::parsedURL(app.githubURL()))
        m_workspace.open(*url);
}

#include "desktop.h"

#include "platform/clipboard.h"
#include "platform/workspace.h"

#include <QUrl>

namespace {

// The instance told of failures: the one made last (an engine makes one).
Desktop* listening = nullptr;

} // namespace

Desktop::Desktop(QObject* parent)
    : QObject(parent)
{
    // Every address that could not be opened, from whichever view, is told here once.
    listening = this;
    Workspace::setFailureListener([this](const QString& address) { Q_EMIT openFailed(address); });
}

Desktop::~Desktop()
{
    if (listening != this)
        return;
    listening = nullptr;
    Workspace::setFailureListener({});
}

bool Desktop::openUrl(const QString& address) const
{
    return Workspace::instance().open(QUrl(address, QUrl::StrictMode));
}

void Desktop::copyText(const QString& text) const
{
    Clipboard::instance().clear();
    Clipboard::instance().setText(text);
}

void Desktop::clearClipboard() const
{
    Clipboard::instance().clear();
}

bool Desktop::composeMail(const QString& subject, const QString& body) const
{
    return Workspace::instance().composeMail(subject, body);
}

#include "desktop.h"

#include "platform/clipboard.h"
#include "platform/workspace.h"

#include <QUrl>

bool Desktop::openUrl(const QString& address) const
{
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || url.isRelative())
        return false;
    return Workspace::instance().open(url);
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

void Desktop::composeMail(const QString& subject, const QString& body) const
{
    Workspace::instance().composeMail(subject, body);
}

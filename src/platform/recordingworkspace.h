#pragma once

#include "workspace.h"

#include <QList>

// Records what the application asked of the workspace instead of opening anything.
class RecordingWorkspace : public Workspace
{
public:
    // Addresses handed over, in order.
    QList<QUrl> openedUrls;
    // Folders the file viewer was asked to show.
    QList<QUrl> shownFolders;
    // Whether the platform takes what it is handed (false: no browser, no mail program, no file
    // viewer).
    bool takesAddresses = true;

protected:
    bool openUrl(const QUrl& url) override
    {
        openedUrls.append(url);
        return takesAddresses;
    }
    bool openFolder(const QUrl& folder) override
    {
        shownFolders.append(folder);
        return takesAddresses;
    }
};

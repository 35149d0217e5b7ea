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

protected:
    void openUrl(const QUrl& url) override { openedUrls.append(url); }
    void openFolder(const QUrl& folder) override { shownFolders.append(folder); }
};

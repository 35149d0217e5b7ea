#pragma once

#include "platform/recordingclipboard.h"
#include "platform/recordingloginitem.h"
#include "platform/recordingnotificationpermission.h"
#include "platform/recordingworkspace.h"
#include "state/appservices.h"

#include <QTemporaryDir>
#include <memory>

// The services of one test: recording seams (those it does not choose itself), and preferences
// and a store in a folder of their own. Make it after the application object.
class TestServices
{
public:
    RecordingWorkspace* workspace = nullptr;
    RecordingClipboard* clipboard = nullptr;
    RecordingLoginItem* loginItem = nullptr;
    RecordingNotificationPermission* notificationPermission = nullptr;

    explicit TestServices(AppServices::Parts parts = {})
    {
        workspace = recording<RecordingWorkspace>(parts.workspace);
        clipboard = recording<RecordingClipboard>(parts.clipboard);
        loginItem = recording<RecordingLoginItem>(parts.loginItem);
        notificationPermission =
            recording<RecordingNotificationPermission>(parts.notificationPermission);
        if (parts.settingsFile.isEmpty())
            parts.settingsFile = m_folder.filePath(u"settings.ini"_qs);
        if (parts.storeDirectory.isEmpty())
            parts.storeDirectory = m_folder.filePath(u"cloud"_qs);
        m_services = std::make_unique<AppServices>(std::move(parts));
    }

    AppServices& services() const { return *m_services; }
    QString folder() const { return m_folder.path(); }

private:
    // A recording double where the test chose none; null where it chose its own.
    template <typename Recording, typename Seam>
    Recording* recording(std::unique_ptr<Seam>& seam)
    {
        if (seam)
            return nullptr;
        auto made = std::make_unique<Recording>();
        Recording* kept = made.get();
        seam = std::move(made);
        return kept;
    }

    QTemporaryDir m_folder;
    std::unique_ptr<AppServices> m_services;
};

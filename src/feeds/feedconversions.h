#pragma once

#include "model/appitem.h"
#include "model/videoitem.h"
#include "remoterecords.h"

#include <QDateTime>

// Pure rules that turn feed records into catalogue items. Apps get a fresh id at each call;
// a video is identified by its watch address, the same at every load.

AppItem toAppItem(const RemoteApp& record);
AppItem toAppItem(const RemoteInstallableApp& record);
AppItem toAppItem(const RemoteGame& record);
VideoItem toVideoItem(const RemoteVideo& record,
                      const QDateTime& now = QDateTime::currentDateTime());

// Keeps the records not marked isMore, in order, converted.
QList<AppItem> toAppItems(const QList<RemoteInstallableApp>& records);

// Lower case, each U+0020 space replaced by '-'; nothing else changes.
QString installableSlug(const QString& title);
// iPhone/iPad/iOS/vision → iOS, then Windows → web, else macOS.
AppCategory installableCategory(const QString& platform);
// The href when it starts with "http" (case-sensitive), else nothing.
std::optional<QString> installableAddress(const QString& href);
// The watch page of a YouTube video: the id is appended as is.
QString youTubeWatchURL(const QString& videoId);

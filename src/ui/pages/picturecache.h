#pragma once

#include <QQmlNetworkAccessManagerFactory>
#include <QString>
#include <QUrl>

// The pictures' disk cache: the QML engine's network manager keeps what it downloads in one
// folder, up to maximumSize, the oldest going first. Feeds have managers of their own and never
// come here.
//
// Qt's disk cache takes its folder to be its own, so a process keeps one cache per folder. The
// engine's own manager, made on the main thread, gets it: every picture comes through that one.
// Managers made for the engine's other threads (QML's image reader, worker scripts) get none; a
// folder each would split the bound and hold copies of the same pictures.
//
// Entries are read off the main thread, and one bigger than a picture may be (20 MiB and its
// headers) is set aside unread: the picture comes from the network again.
class PictureCache : public QQmlNetworkAccessManagerFactory
{
public:
    static constexpr qint64 maximumSize = qint64(100) * 1024 * 1024;

    // folder: where pictures are kept; empty keeps none, every picture comes from the network.
    explicit PictureCache(QString folder);
    // The user's cache folder, or the private one of Qt's test mode.
    static QString defaultFolder();

    const QString& folder() const { return m_folder; }
    // May be called from any thread.
    QNetworkAccessManager* create(QObject* parent) override;

    // The file of an address's entry in a cache folder, as Qt's disk cache names it.
    static QString entryPath(const QString& folder, const QUrl& url);

    // Brings a cache folder back under nine tenths of maximum when it holds more than maximum,
    // removing the entries written longest ago first; returns the size of what is left. Runs
    // aside: with thousands of small pictures, a walk through the folder takes far longer than
    // a frame.
    static qint64 sweep(const QString& folder, qint64 maximum);

private:
    const QString m_folder;
};

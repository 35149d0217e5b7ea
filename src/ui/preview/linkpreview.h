#pragma once

#include "feeds/httpdownload.h"
#include "linkpreviewparser.h"

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <chrono>

class QNetworkAccessManager;

// Fetches an address for the preview window: a web page becomes a link preview (with its preview
// image fetched too), an image becomes the image. http and https only, redirects included; reads at
// most a capped number of bytes and gives up after a timeout. Downloads go through the network
// access manager handed in, else the QML engine's.
class LinkPreviewLoader : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QUrl url READ url WRITE setUrl NOTIFY urlChanged)
    Q_PROPERTY(Status status READ status NOTIFY statusChanged)
    Q_PROPERTY(Kind kind READ kind NOTIFY statusChanged)
    Q_PROPERTY(QString title READ title NOTIFY statusChanged)
    Q_PROPERTY(QString description READ description NOTIFY statusChanged)
    Q_PROPERTY(QUrl imageUrl READ imageUrl NOTIFY statusChanged)
    Q_PROPERTY(QString errorString READ errorString NOTIFY statusChanged)
    Q_PROPERTY(QImage image READ image NOTIFY imageChanged)
    Q_PROPERTY(bool hasImage READ hasImage NOTIFY imageChanged)
    Q_PROPERTY(bool imageLoading READ isImageLoading NOTIFY imageChanged)

public:
    enum class Status { Null, Loading, Ready, Error };
    Q_ENUM(Status)
    enum class Kind { Page, Image };
    Q_ENUM(Kind)

    struct Limits {
        qint64 maxPageBytes = 1024 * 1024;        // meta tags live in the head: the rest is cut off
        qint64 maxImageBytes = 8 * 1024 * 1024;   // a bigger image is refused
        std::chrono::milliseconds timeout{15000}; // for each download, from start to end
        int maxImageSide = 1600;                  // decoded images are scaled down to this
        int maxRedirects = 5;
    };

    explicit LinkPreviewLoader(QObject* parent = nullptr);
    ~LinkPreviewLoader() override;

    void setNetworkAccessManager(QNetworkAccessManager* network) { m_network = network; }
    void setLimits(const Limits& limits) { m_limits = limits; }
    const Limits& limits() const { return m_limits; }

    const QUrl& url() const { return m_url; }
    void setUrl(const QUrl& url);
    Status status() const { return m_status; }
    Kind kind() const { return m_kind; }
    const QString& title() const { return m_preview.title; }
    const QString& description() const { return m_preview.description; }
    const QUrl& imageUrl() const { return m_preview.image; }
    const QString& errorString() const { return m_error; }
    const QImage& image() const { return m_image; }
    bool hasImage() const { return !m_image.isNull(); }
    bool isImageLoading() const { return m_imageDownload != nullptr; }

    static bool isWebAddress(const QUrl& url);

Q_SIGNALS:
    void urlChanged();
    void statusChanged();
    void imageChanged();

private:
    QNetworkAccessManager* network() const;
    void load();
    HttpDownload* start(const QUrl& url, const QByteArray& accept, qint64 maxBytes,
                        DownloadOptions::Overflow overflow);
    void stop();
    void pageHeaders();
    void pageFinished();
    void pageComplete(const QByteArray& body);
    void imageFinished();
    void fail(const QString& message);
    QImage decodeImage(const QByteArray& bytes) const;
    void setImage(const QImage& image);

    QPointer<QNetworkAccessManager> m_network;
    Limits m_limits;
    QUrl m_url;
    Status m_status = Status::Null;
    Kind m_kind = Kind::Page;
    LinkPreview m_preview;
    QString m_error;
    QImage m_image;
    QPointer<HttpDownload> m_pageDownload;
    QPointer<HttpDownload> m_imageDownload;
    QByteArray m_contentType;
    QTimer m_start;
};

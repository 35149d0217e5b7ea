#pragma once

#include "feeds/httpdownload.h"
#include "services/picturedecoder.h"

#include <QFutureWatcher>
#include <QImage>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QTimer>
#include <QUrl>

// A picture loaded from an address and drawn fitted inside the item, keeping its aspect ratio,
// with rounded (continuous) corners: the software renderer cannot clip to a rounded shape, so
// the corners are painted. The status tells the load phase; nothing is retried.
//
// The picture is decoded aside, at the size it is drawn (in device pixels, at most the screen's
// size), not at its own: a photograph of 5 600 pixels a side shown in a tile would otherwise hold
// 120 MB. Once the drawn size grows well past what was decoded, it is decoded again.
class RemoteImage : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QUrl source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY radiusChanged)
    Q_PROPERTY(Status status READ status NOTIFY statusChanged)
    // The rectangle the picture takes inside the item, once loaded.
    Q_PROPERTY(QRectF paintedRect READ paintedRect NOTIFY paintedRectChanged)

public:
    // Null: no address (an empty source is never loaded); Loading; Ready; Error.
    enum Status { Null, Loading, Ready, Error };
    Q_ENUM(Status)

    explicit RemoteImage(QQuickItem* parent = nullptr);
    ~RemoteImage() override;

    const QUrl& source() const { return m_source; }
    void setSource(const QUrl& source);
    qreal radius() const { return m_radius; }
    void setRadius(qreal radius);
    Status status() const { return m_status; }
    QRectF paintedRect() const;
    // The size of the picture as held in memory; its own size is the implicit size.
    QSize decodedSize() const { return m_image.size(); }

    void paint(QPainter* painter) override;

    // How every picture is downloaded; tests and benches shorten the timeouts.
    static DownloadOptions downloadOptions();
    static void setDownloadOptions(const DownloadOptions& options);

    // The largest rectangle of the image's aspect ratio centred in bounds.
    static QRectF fittedRect(const QSizeF& image, const QRectF& bounds);
    // The image scaled into `target` (device pixels) with its corners cut round at `radius`.
    static QImage roundedImage(const QImage& image, const QSize& target, qreal radius);

Q_SIGNALS:
    void sourceChanged();
    void radiusChanged();
    void statusChanged();
    void paintedRectChanged();

protected:
    void componentComplete() override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    void load();
    void downloaded();
    QSize decodeBounds() const;
    void startDecode();
    void decodeFinished();
    void considerRedecode();
    void setStatus(Status status);
    void abort();

    QUrl m_source;
    qreal m_radius = 8;
    Status m_status = Null;
    QPointer<HttpDownload> m_download;
    QByteArray m_encoded; // kept while a larger decode may still be wanted
    QSize m_fullSize;     // the picture's own size, once known
    QImage m_image;       // at most the drawn size
    QImage m_scaled;      // the image at the painted size, rounded: redone only when that changes
    QFutureWatcher<DecodedPicture>* m_decoding = nullptr;
    QSize m_decodingBounds; // what the running decode was asked for
    QTimer m_redecode;      // lets a window resize settle before decoding again
};

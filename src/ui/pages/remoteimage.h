#pragma once

#include "feeds/httpdownload.h"
#include "services/picturedecoder.h"
#include "ui/components/roundedimage.h"

#include <QFutureWatcher>
#include <QImage>
#include <QPointer>
#include <QTimer>
#include <QUrl>

// A picture loaded from an address and drawn as a RoundedImage. The status tells the load phase;
// nothing is retried.
//
// The picture is decoded aside, at the size it is drawn (in device pixels, at most the screen's
// size), not at its own: a photograph of 5 600 pixels a side shown in a tile would otherwise hold
// 120 MB. Once the drawn size grows well past what was decoded, it is decoded again.
class RemoteImage : public RoundedImage
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QUrl source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(Status status READ status NOTIFY statusChanged)

public:
    // Null: no address (an empty source is never loaded); Loading; Ready; Error.
    enum Status { Null, Loading, Ready, Error };
    Q_ENUM(Status)

    explicit RemoteImage(QQuickItem* parent = nullptr);
    ~RemoteImage() override;

    const QUrl& source() const { return m_source; }
    void setSource(const QUrl& source);
    Status status() const { return m_status; }
    // The size of the picture as held in memory; its own size is the implicit size.
    QSize decodedSize() const { return image().size(); }

    // How every picture is downloaded; tests and benches shorten the timeouts.
    static DownloadOptions downloadOptions();
    static void setDownloadOptions(const DownloadOptions& options);

Q_SIGNALS:
    void sourceChanged();
    void statusChanged();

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
    Status m_status = Null;
    QPointer<HttpDownload> m_download;
    QByteArray m_encoded; // kept while a larger decode may still be wanted
    QFutureWatcher<DecodedPicture>* m_decoding = nullptr;
    QSize m_decodingBounds; // what the running decode was asked for
    QTimer m_redecode;      // lets a window resize settle before decoding again
};

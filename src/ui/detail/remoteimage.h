#pragma once

#include <QImage>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QUrl>

class QNetworkReply;

// A picture loaded from an address and drawn fitted inside the item, keeping its aspect ratio,
// with rounded (continuous) corners: the software renderer cannot clip to a rounded shape, so
// the corners are painted. The status tells the load phase; nothing is retried.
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

    // Bodies beyond this are not pictures we show.
    static constexpr qint64 maximumBytes = 32 * 1024 * 1024;

    explicit RemoteImage(QQuickItem* parent = nullptr);
    ~RemoteImage() override;

    const QUrl& source() const { return m_source; }
    void setSource(const QUrl& source);
    qreal radius() const { return m_radius; }
    void setRadius(qreal radius);
    Status status() const { return m_status; }
    QRectF paintedRect() const;

    void paint(QPainter* painter) override;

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

private:
    void load();
    void finish(QNetworkReply* reply);
    void setStatus(Status status);
    void abort();

    QUrl m_source;
    qreal m_radius = 8;
    Status m_status = Null;
    QImage m_image;
    QImage m_scaled; // the image at the painted size, rounded: redone only when that changes
    QPointer<QNetworkReply> m_reply;
    QByteArray m_body; // what has come of the current reply
};

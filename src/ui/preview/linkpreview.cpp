#include "linkpreview.h"

#include "feeds/replybuffer.h"
#include "feeds/replydisposal.h"

#include <QBuffer>
#include <QHash>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QStringDecoder>

namespace {

constexpr qsizetype kMaxTitle = 200;
constexpr qsizetype kMaxDescription = 600;

bool isSpace(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

QByteArray charsetOf(QByteArrayView contentType, QByteArrayView html)
{
    static const QRegularExpression inHeader(uR"(charset\s*=\s*["']?([A-Za-z0-9_.:\-]+))"_qs,
                                             QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression inMeta(
        uR"(<meta[^>]*charset\s*=\s*["']?([A-Za-z0-9_.:\-]+))"_qs,
        QRegularExpression::CaseInsensitiveOption);
    QRegularExpressionMatch match = inHeader.match(QString::fromLatin1(contentType));
    if (!match.hasMatch())
        match =
            inMeta.match(QString::fromLatin1(html.first(std::min<qsizetype>(html.size(), 4096))));
    return match.hasMatch() ? match.captured(1).toLatin1().toLower() : QByteArray();
}

QString decodePage(QByteArrayView html, QByteArrayView contentType)
{
    const QByteArray charset = charsetOf(contentType, html);
    if (!charset.isEmpty() && charset != "utf-8" && charset != "utf8") {
        QStringDecoder decoder(charset.constData());
        if (decoder.isValid())
            return decoder.decode(html);
        // Western single-byte pages: close enough for titles without a full table.
        if (charset.contains("8859") || charset.contains("1252") || charset.contains("latin"))
            return QString::fromLatin1(html);
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    return utf8.decode(html);
}

// One start tag: its lower-case name and attributes (names lower-cased, values as written).
struct StartTag {
    QString name;
    QList<std::pair<QString, QString>> attributes;

    QString attribute(QStringView key) const
    {
        for (const auto& [attributeName, value] : attributes)
            if (attributeName == key)
                return value;
        return {};
    }
};

// Reads the start tag whose '<' is at `at`; `next` is where reading resumes.
StartTag readStartTag(const QString& text, qsizetype at, qsizetype& next)
{
    StartTag tag;
    const qsizetype n = text.size();
    qsizetype i = at + 1;
    while (i < n && (text[i].isLetterOrNumber() || text[i] == u'-' || text[i] == u':'))
        ++i;
    tag.name = text.mid(at + 1, i - at - 1).toLower();
    while (i < n) {
        while (i < n && (isSpace(text[i]) || text[i] == u'/'))
            ++i;
        if (i >= n || text[i] == u'>')
            break;
        const qsizetype nameStart = i;
        while (i < n && !isSpace(text[i]) && text[i] != u'=' && text[i] != u'>' &&
               !(text[i] == u'/' && i > nameStart))
            ++i;
        if (i == nameStart) { // a stray character: skip it
            ++i;
            continue;
        }
        QString name = text.mid(nameStart, i - nameStart).toLower();
        while (i < n && isSpace(text[i]))
            ++i;
        QString value;
        if (i < n && text[i] == u'=') {
            ++i;
            while (i < n && isSpace(text[i]))
                ++i;
            if (i < n && (text[i] == u'"' || text[i] == u'\'')) {
                const QChar quote = text[i];
                qsizetype close = text.indexOf(quote, i + 1);
                if (close < 0) // never closed: up to the end of the tag
                    close = std::max<qsizetype>(text.indexOf(u'>', i + 1), n);
                value = text.mid(i + 1, std::min(close, n) - i - 1);
                i = std::min(close + 1, n);
            } else {
                const qsizetype start = i;
                while (i < n && !isSpace(text[i]) && text[i] != u'>')
                    ++i;
                value = text.mid(start, i - start);
            }
        }
        tag.attributes.append({std::move(name), std::move(value)});
    }
    next = i < n ? i + 1 : n;
    return tag;
}

QString cleaned(const QString& raw, qsizetype maxLength)
{
    QString text = decodeHtmlEntities(raw).simplified();
    if (text.size() > maxLength) {
        text.truncate(maxLength);
        const qsizetype space = text.lastIndexOf(u' ');
        if (space > maxLength / 2)
            text.truncate(space);
        text.append(u'…');
    }
    return text;
}

const QHash<QString, char32_t>& namedEntities()
{
    static const QHash<QString, char32_t> entities{
        {u"amp"_qs, U'&'},    {u"lt"_qs, U'<'},        {u"gt"_qs, U'>'},     {u"quot"_qs, U'"'},
        {u"apos"_qs, U'\''},  {u"nbsp"_qs, U'\u00A0'}, {u"eacute"_qs, U'é'}, {u"egrave"_qs, U'è'},
        {u"ecirc"_qs, U'ê'},  {u"euml"_qs, U'ë'},      {u"agrave"_qs, U'à'}, {u"acirc"_qs, U'â'},
        {u"auml"_qs, U'ä'},   {u"ccedil"_qs, U'ç'},    {u"icirc"_qs, U'î'},  {u"iuml"_qs, U'ï'},
        {u"ocirc"_qs, U'ô'},  {u"ouml"_qs, U'ö'},      {u"ugrave"_qs, U'ù'}, {u"ucirc"_qs, U'û'},
        {u"uuml"_qs, U'ü'},   {u"Eacute"_qs, U'É'},    {u"Egrave"_qs, U'È'}, {u"Ecirc"_qs, U'Ê'},
        {u"Agrave"_qs, U'À'}, {u"Ccedil"_qs, U'Ç'},    {u"oelig"_qs, U'œ'},  {u"OElig"_qs, U'Œ'},
        {u"laquo"_qs, U'«'},  {u"raquo"_qs, U'»'},     {u"hellip"_qs, U'…'}, {u"rsquo"_qs, U'’'},
        {u"lsquo"_qs, U'‘'},  {u"ldquo"_qs, U'“'},     {u"rdquo"_qs, U'”'},  {u"ndash"_qs, U'–'},
        {u"mdash"_qs, U'—'},  {u"middot"_qs, U'·'},    {u"bull"_qs, U'•'},   {u"copy"_qs, U'©'},
        {u"reg"_qs, U'®'},    {u"trade"_qs, U'™'},     {u"euro"_qs, U'€'},   {u"deg"_qs, U'°'},
        {u"times"_qs, U'×'},
    };
    return entities;
}

} // namespace

QString decodeHtmlEntities(QStringView text)
{
    if (!text.contains(u'&'))
        return text.toString();
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text[i];
        const qsizetype semicolon = c == u'&' ? text.indexOf(u';', i + 1) : -1;
        if (semicolon < 0 || semicolon - i > 12) {
            out.append(c);
            ++i;
            continue;
        }
        const QStringView name = text.sliced(i + 1, semicolon - i - 1);
        char32_t code = 0;
        if (name.startsWith(u'#')) {
            bool ok = false;
            const bool hex = name.size() > 1 && (name[1] == u'x' || name[1] == u'X');
            const uint value = name.sliced(hex ? 2 : 1).toUInt(&ok, hex ? 16 : 10);
            // No NUL, no surrogate halves, nothing past the last plane.
            if (ok && value > 0 && value <= 0x10FFFF && !(value >= 0xD800 && value <= 0xDFFF))
                code = value;
        } else {
            code = namedEntities().value(name.toString(), 0);
        }
        if (code == 0) {
            out.append(c);
            ++i;
            continue;
        }
        out.append(QString::fromUcs4(&code, 1));
        i = semicolon + 1;
    }
    return out;
}

LinkPreview parseLinkPreview(QByteArrayView html, const QUrl& page, QByteArrayView contentType)
{
    const QString text = decodePage(html, contentType);
    QHash<QString, QString> metas; // first value of each key
    QString titleElement;
    bool haveTitleElement = false;
    QStringList imageLinks;

    const qsizetype n = text.size();
    qsizetype i = 0;
    while ((i = text.indexOf(u'<', i)) >= 0 && i + 1 < n) {
        if (QStringView(text).sliced(i).startsWith(u"<!--")) {
            const qsizetype end = text.indexOf(u"-->", i + 4);
            if (end < 0)
                break;
            i = end + 3;
            continue;
        }
        if (!text[i + 1].isLetter()) { // end tags, doctype, processing instructions, stray '<'
            ++i;
            continue;
        }
        qsizetype next = i;
        const StartTag tag = readStartTag(text, i, next);
        i = next;
        if (tag.name == u"script" || tag.name == u"style" || tag.name == u"template") {
            // Their text is not markup: a "<meta" in a script is not a tag.
            const qsizetype end = text.indexOf(u"</" + tag.name, i, Qt::CaseInsensitive);
            if (end < 0)
                break;
            i = end;
        } else if (tag.name == u"title" && !haveTitleElement) {
            const qsizetype end = text.indexOf(u"</title", i, Qt::CaseInsensitive);
            titleElement = text.mid(i, (end < 0 ? std::min(n, i + 1000) : end) - i);
            haveTitleElement = true;
            if (end >= 0)
                i = end;
        } else if (tag.name == u"meta") {
            QString key = tag.attribute(u"property");
            if (key.isEmpty())
                key = tag.attribute(u"name");
            if (key.isEmpty())
                key = tag.attribute(u"itemprop");
            key = key.trimmed().toLower();
            const QString content = tag.attribute(u"content");
            if (!key.isEmpty() && !content.trimmed().isEmpty() && !metas.contains(key))
                metas.insert(key, content);
        } else if (tag.name == u"link") {
            const QStringList rel = tag.attribute(u"rel").toLower().split(u' ', Qt::SkipEmptyParts);
            if (rel.contains(u"image_src"_qs))
                imageLinks.append(tag.attribute(u"href"));
        }
    }

    const auto first = [&](std::initializer_list<QStringView> keys) -> QString {
        for (QStringView key : keys) {
            const QString value = metas.value(key.toString());
            if (!value.trimmed().isEmpty())
                return value;
        }
        return {};
    };

    LinkPreview preview;
    QString title = first({u"og:title", u"twitter:title"});
    preview.title = cleaned(title.isEmpty() ? titleElement : title, kMaxTitle);
    preview.description = cleaned(
        first({u"og:description", u"twitter:description", u"description"}), kMaxDescription);

    QStringList images;
    for (QStringView key : {u"og:image", u"og:image:url", u"og:image:secure_url", u"twitter:image",
                            u"twitter:image:src", u"image", u"thumbnailurl"})
        if (metas.contains(key.toString()))
            images.append(metas.value(key.toString()));
    images += imageLinks;
    for (const QString& candidate : std::as_const(images)) {
        const QString address = decodeHtmlEntities(candidate).trimmed();
        if (address.isEmpty())
            continue;
        const QUrl resolved = page.resolved(QUrl(address));
        if (LinkPreviewLoader::isWebAddress(resolved)) {
            preview.image = resolved;
            break;
        }
    }
    return preview;
}

// ---------------------------------------------------------------------------------------------

LinkPreviewLoader::LinkPreviewLoader(QObject* parent)
    : QObject(parent)
{
    m_start.setSingleShot(true);
    m_start.setInterval(0);
    connect(&m_start, &QTimer::timeout, this, &LinkPreviewLoader::load);
    for (QTimer* deadline : {&m_pageDeadline, &m_imageDeadline})
        deadline->setSingleShot(true);
    connect(&m_pageDeadline, &QTimer::timeout, this, [this] {
        m_timedOut = true;
        if (m_pageReply)
            m_pageReply->abort();
    });
    connect(&m_imageDeadline, &QTimer::timeout, this, [this] {
        if (m_imageReply)
            m_imageReply->abort();
    });
}

LinkPreviewLoader::~LinkPreviewLoader()
{
    stop();
}

bool LinkPreviewLoader::isWebAddress(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == u"http" || scheme == u"https") && !url.host().isEmpty();
}

void LinkPreviewLoader::setUrl(const QUrl& url)
{
    if (url == m_url)
        return;
    m_url = url;
    Q_EMIT urlChanged();
    stop();
    m_preview = {};
    m_error.clear();
    m_kind = Kind::Page;
    setImage({});
    if (m_url.isEmpty()) {
        m_status = Status::Null;
    } else if (!isWebAddress(m_url)) {
        m_status = Status::Error;
        m_error = tr("Seules les adresses web (http, https) ont un aperçu.");
    } else {
        m_status = Status::Loading;
        m_start.start(); // once the caller is done setting us up
    }
    Q_EMIT statusChanged();
}

QNetworkAccessManager* LinkPreviewLoader::network() const
{
    if (m_network)
        return m_network;
    QQmlEngine* engine = qmlEngine(this);
    return engine ? engine->networkAccessManager() : nullptr;
}

QNetworkReply* LinkPreviewLoader::start(const QUrl& url, const QByteArray& accept, QTimer& deadline)
{
    QNetworkAccessManager* manager = network();
    if (!manager)
        return nullptr;
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setMaximumRedirectsAllowed(m_limits.maxRedirects);
    request.setTransferTimeout(int(m_limits.timeout.count()));
    request.setRawHeader("Accept", accept);
    request.setRawHeader("User-Agent", "OlvaneApps (link preview)");
    QNetworkReply* reply = manager->get(request);
    reply->setReadBufferSize(kReplyReadBufferSize);
    // Redirects stay on the web: never a file or another scheme.
    connect(reply, &QNetworkReply::redirected, this, [this, reply](const QUrl& target) {
        if (isWebAddress(target)) {
            Q_EMIT reply->redirectAllowed();
        } else {
            m_redirectRefused = true;
            reply->abort();
        }
    });
    deadline.start(m_limits.timeout);
    return reply;
}

void LinkPreviewLoader::load()
{
    if (m_status != Status::Loading || m_pageReply)
        return;
    m_timedOut = false;
    m_redirectRefused = false;
    m_body.clear();
    m_contentType.clear();
    m_pageReply =
        start(m_url, "text/html,application/xhtml+xml,image/*;q=0.9,*/*;q=0.5", m_pageDeadline);
    if (!m_pageReply) {
        fail(tr("Aucune connexion au réseau."));
        return;
    }
    connect(m_pageReply, &QNetworkReply::metaDataChanged, this, &LinkPreviewLoader::pageMetaData);
    connect(m_pageReply, &QNetworkReply::readyRead, this, &LinkPreviewLoader::pageReadyRead);
    connect(m_pageReply, &QNetworkReply::finished, this, &LinkPreviewLoader::pageFinished);
}

namespace {

// Forgets a reply: no more signals to us, aborted and deleted once its queued events are gone.
void drop(QPointer<QNetworkReply>& slot, QObject* receiver)
{
    discardReply(std::exchange(slot, nullptr), receiver);
}

bool isImageType(const QByteArray& contentType)
{
    return contentType.trimmed().toLower().startsWith("image/");
}

// Servers that label everything application/octet-stream (or nothing) still serve pages: the
// start of the body says what it is, as a browser would guess.
bool looksLikeHtml(const QByteArray& body)
{
    const QByteArray start = body.left(1024).trimmed().toLower();
    return start.startsWith("<!doctype html") || start.startsWith("<html") ||
           start.contains("<head") || start.contains("<meta") || start.contains("<title");
}

} // namespace

void LinkPreviewLoader::stop()
{
    m_start.stop();
    m_pageDeadline.stop();
    m_imageDeadline.stop();
    drop(m_pageReply, this);
    drop(m_imageReply, this);
    m_body.clear();
    m_imageBody.clear();
}

void LinkPreviewLoader::pageMetaData()
{
    m_contentType = m_pageReply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
    const QVariant length = m_pageReply->header(QNetworkRequest::ContentLengthHeader);
    if (isImageType(m_contentType) && length.isValid() &&
        length.toLongLong() > m_limits.maxImageBytes)
        fail(tr("L'image est trop volumineuse pour un aperçu."));
}

void LinkPreviewLoader::pageReadyRead()
{
    const bool image = isImageType(m_contentType);
    const qint64 cap = image ? m_limits.maxImageBytes : m_limits.maxPageBytes;
    const qint64 room = cap - m_body.size();
    m_body.append(m_pageReply->read(std::max<qint64>(room, 0)));
    if (m_pageReply->bytesAvailable() == 0)
        return;
    // Past the cap: an image is refused, a page is read from what came (its head is there).
    if (image) {
        fail(tr("L'image est trop volumineuse pour un aperçu."));
        return;
    }
    drop(m_pageReply, this);
    m_pageDeadline.stop();
    pageComplete();
}

void LinkPreviewLoader::pageFinished()
{
    QNetworkReply* reply = m_pageReply;
    m_pageDeadline.stop();
    const QNetworkReply::NetworkError error = reply->error();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (m_contentType.isEmpty())
        m_contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
    if (error == QNetworkReply::NoError)
        m_body.append(reply->read(std::max<qint64>(m_limits.maxPageBytes - m_body.size(), 0)));
    const QString message = reply->errorString();
    drop(m_pageReply, this);

    if (m_redirectRefused)
        fail(tr("La page renvoie vers une adresse qui n'est pas une page web."));
    else if (m_timedOut || error == QNetworkReply::OperationCanceledError ||
             error == QNetworkReply::TimeoutError)
        fail(tr("La page n'a pas répondu à temps."));
    else if (status.isValid() && status.toInt() >= 400)
        fail(tr("Le site a répondu par l'erreur %1.").arg(status.toInt()));
    else if (error != QNetworkReply::NoError)
        fail(message);
    else
        pageComplete();
}

void LinkPreviewLoader::pageComplete()
{
    const QByteArray body = std::exchange(m_body, QByteArray());
    QByteArray type = m_contentType.trimmed().toLower();
    if (type.isEmpty() || type.startsWith("application/octet-stream")) {
        QBuffer sniffed;
        sniffed.setData(body);
        sniffed.open(QIODevice::ReadOnly);
        if (!QImageReader::imageFormat(&sniffed).isEmpty())
            type = "image/*";
        else if (looksLikeHtml(body))
            type = "text/html";
    }
    if (isImageType(type)) {
        const QImage image = decodeImage(body);
        if (image.isNull()) {
            fail(tr("Cette image ne peut pas être lue."));
            return;
        }
        m_kind = Kind::Image;
        m_status = Status::Ready;
        setImage(image);
        Q_EMIT statusChanged();
        return;
    }
    const bool page = type.startsWith("text/html") || type.startsWith("application/xhtml") ||
                      type.startsWith("text/plain");
    if (!page) {
        fail(tr("Aucun aperçu pour ce type de contenu."));
        return;
    }
    m_preview = parseLinkPreview(body, m_url, m_contentType);
    m_kind = Kind::Page;
    m_status = Status::Ready;
    Q_EMIT statusChanged();

    if (m_preview.image.isEmpty())
        return;
    m_imageBody.clear();
    m_imageReply = start(m_preview.image, "image/*", m_imageDeadline);
    if (!m_imageReply)
        return;
    connect(m_imageReply, &QNetworkReply::readyRead, this, &LinkPreviewLoader::imageReadyRead);
    connect(m_imageReply, &QNetworkReply::finished, this, &LinkPreviewLoader::imageFinished);
    Q_EMIT imageChanged();
}

void LinkPreviewLoader::imageReadyRead()
{
    m_imageBody.append(m_imageReply->readAll());
    if (m_imageBody.size() > m_limits.maxImageBytes) { // the preview goes without its image
        drop(m_imageReply, this);
        m_imageDeadline.stop();
        m_imageBody.clear();
        Q_EMIT imageChanged();
    }
}

void LinkPreviewLoader::imageFinished()
{
    QNetworkReply* reply = m_imageReply;
    m_imageDeadline.stop();
    const bool ok = reply->error() == QNetworkReply::NoError;
    if (ok)
        m_imageBody.append(reply->readAll());
    drop(m_imageReply, this);
    const QByteArray bytes = std::exchange(m_imageBody, QByteArray());
    if (ok && bytes.size() <= m_limits.maxImageBytes)
        setImage(decodeImage(bytes));
    Q_EMIT imageChanged();
}

void LinkPreviewLoader::fail(const QString& message)
{
    stop();
    m_status = Status::Error;
    m_error = message;
    Q_EMIT statusChanged();
    Q_EMIT imageChanged();
}

QImage LinkPreviewLoader::decodeImage(const QByteArray& bytes) const
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    if (size.isValid()) {
        // A few kilobytes can claim a gigapixel: refuse before decoding.
        if (qint64(size.width()) * size.height() > qint64(50) * 1000 * 1000)
            return {};
        if (size.width() > m_limits.maxImageSide || size.height() > m_limits.maxImageSide)
            reader.setScaledSize(
                size.scaled(m_limits.maxImageSide, m_limits.maxImageSide, Qt::KeepAspectRatio));
    }
    return reader.read();
}

void LinkPreviewLoader::setImage(const QImage& image)
{
    if (image.isNull() && m_image.isNull())
        return;
    m_image = image;
    Q_EMIT imageChanged();
}

// ---------------------------------------------------------------------------------------------

PreviewImage::PreviewImage(QQuickItem* parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void PreviewImage::setImage(const QImage& image)
{
    m_image = image;
    setImplicitSize(image.width(), image.height());
    Q_EMIT imageChanged();
    update();
}

void PreviewImage::setFill(bool fill)
{
    if (fill == m_fill)
        return;
    m_fill = fill;
    Q_EMIT fillChanged();
    update();
}

void PreviewImage::setRadius(qreal radius)
{
    if (qFuzzyCompare(radius, m_radius))
        return;
    m_radius = radius;
    Q_EMIT radiusChanged();
    update();
}

void PreviewImage::paint(QPainter* painter)
{
    if (m_image.isNull() || width() <= 0 || height() <= 0)
        return;
    const QSizeF bounds(width(), height());
    const QSizeF scaled =
        QSizeF(m_image.size())
            .scaled(bounds, m_fill ? Qt::KeepAspectRatioByExpanding : Qt::KeepAspectRatio);
    const QRectF target(
        QPointF((bounds.width() - scaled.width()) / 2, (bounds.height() - scaled.height()) / 2),
        scaled);
    const QRectF visible = target.intersected(QRectF(QPointF(0, 0), bounds));
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->setRenderHint(QPainter::Antialiasing);
    if (m_radius > 0) {
        QPainterPath clip;
        clip.addRoundedRect(visible, m_radius, m_radius);
        painter->setClipPath(clip);
    }
    painter->drawImage(target, m_image);
}

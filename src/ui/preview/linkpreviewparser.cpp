/*
 * Turns the bytes of a page into a LinkPreview in one forward pass, with no document tree.
 * parseLinkPreview decodes the bytes through decodePage, then hops from one '<' to the next and
 * lets readStartTag split each start tag into attributes. The walk only gathers values, as
 * written; once it ends, fixed lists of keys decide which title, description and image win.
 * Character references are replaced last, through decodeHtmlEntities, so that a decoded '<' or
 * quote is not taken for markup.
 */
#include "linkpreviewparser.h"

#include "feeds/httpdownload.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringDecoder>

namespace {

constexpr qsizetype kMaxTitle = 200;
constexpr qsizetype kMaxDescription = 600;

// Narrower than QChar::isSpace, which also accepts U+00A0: here a no-break space stays part of a
// name or an unquoted value.
bool isSpace(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

// Returns the charset name in lower case, or an empty array when none is found. The content type
// wins over the page: "text/html; charset=ISO-8859-1" gives "iso-8859-1" whatever the markup says.
// Reading the page's first 4096 bytes as Latin-1 maps each byte to one character, so ASCII markup
// can be matched before the real charset is known.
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
    // Reached for UTF-8, for no declared charset and for a name that neither the decoder nor the
    // Latin-1 fallback covers, so an unknown charset does not stop the preview.
    QStringDecoder utf8(QStringDecoder::Utf8);
    return utf8.decode(html);
}

// One start tag: its lower-case name and attributes (names lower-cased, values as written).
struct StartTag {
    QString name;
    QList<std::pair<QString, QString>> attributes;

    // The first of duplicate attributes wins. The key must be lower case, as names are stored that
    // way; a missing attribute and one without a value both come back empty.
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
        // A slash ends a name, so the one in a self-closing tag is left for the next round to skip
        // rather than glued to the name.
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
            // Inside quotes, spaces and '>' belong to the value, so content="a > b" does not end
            // the tag early.
            if (i < n && (text[i] == u'"' || text[i] == u'\'')) {
                const QChar quote = text[i];
                qsizetype close = text.indexOf(quote, i + 1);
                if (close < 0) // never closed: up to the end of the tag
                    close = std::max<qsizetype>(text.indexOf(u'>', i + 1), n);
                value = text.mid(i + 1, std::min(close, n) - i - 1);
                i = std::min(close + 1, n);
            } else {
                const qsizetype start = i;
                // A slash does not end an unquoted value, since addresses contain them:
                // href=/img/a.png gives /img/a.png whole.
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
    // References go first: a decoded no-break space then counts as white space and simplified()
    // folds it like the others.
    QString text = decodeHtmlEntities(raw).simplified();
    if (text.size() > maxLength) {
        text.truncate(maxLength);
        const qsizetype space = text.lastIndexOf(u' ');
        // Goes back to a word boundary only if that keeps more than half: with a limit of 200, a
        // last space at 180 cuts there, while one at 40 is ignored and the text stays cut at 200.
        if (space > maxLength / 2)
            text.truncate(space);
        text.append(u'…');
    }
    return text;
}

// Names are case-sensitive, since eacute and Eacute are different letters. No entry maps to 0,
// which decodeHtmlEntities uses for an unknown name.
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
        // A reference has at most 11 characters between '&' and ';'. With the ';' further away, or
        // none at all, the '&' is plain text.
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
        // Only the '&' is copied and reading resumes right after it, so a real reference within
        // the failed name is still found: "&a &amp;" becomes "&a &".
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
            // Stops at the end tag itself; the check for a letter after '<' then steps over it.
            i = end;
        } else if (tag.name == u"title" && !haveTitleElement) {
            const qsizetype end = text.indexOf(u"</title", i, Qt::CaseInsensitive);
            // An unclosed title yields at most 1000 characters, and i stays just after its start
            // tag so that the meta tags behind it are still read.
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
            // Blank values are not stored, so an empty og:title does not block a filled one
            // further down.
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

    // Candidates in order of preference, link elements last. The first that resolves to a web
    // address is taken, so an unusable og:image does not hide a good twitter:image.
    QStringList images;
    for (QStringView key : {u"og:image", u"og:image:url", u"og:image:secure_url", u"twitter:image",
                            u"twitter:image:src", u"image", u"thumbnailurl"})
        if (metas.contains(key.toString()))
            images.append(metas.value(key.toString()));
    images += imageLinks;
    for (const QString& candidate : std::as_const(images)) {
        const QString address = decodeHtmlEntities(candidate).trimmed();
        // An empty address would resolve to the page itself.
        if (address.isEmpty())
            continue;
        const QUrl resolved = page.resolved(QUrl(address));
        if (isWebAddress(resolved)) {
            preview.image = resolved;
            break;
        }
    }
    return preview;
}

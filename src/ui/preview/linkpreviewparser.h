#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <QUrl>

// What a web page says about itself for a link preview.
struct LinkPreview {
    QString title;
    QString description;
    QUrl image; // resolved against the page; http or https only
};

// Reads a page's title, description and preview image from its meta tags: Open Graph first, then
// Twitter's, then the plain <title> and description. Tolerant of broken markup: unquoted or
// single-quoted values, any attribute order, any case, comments, scripts. The charset comes from
// the content type, else a <meta> charset, else UTF-8.
LinkPreview parseLinkPreview(QByteArrayView html, const QUrl& page,
                             QByteArrayView contentType = {});

// Replaces character references (&amp;, &#233;, &#xE9;, the common named ones); unknown ones are
// kept as written.
QString decodeHtmlEntities(QStringView text);

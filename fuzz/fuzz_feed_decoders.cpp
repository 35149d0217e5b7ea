// The first byte picks one of the four feed decoders; the rest is the feed document.
// A feed that decodes must survive re-encoding unchanged; a refused one must explain why.

#include "feeds/feeddecoder.h"
#include "feeds/remoterecords.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void fail(const char* what, qsizetype index = -1, const QString& detail = {}) {
    std::fprintf(stderr, "fuzz_feed_decoders: %s (record %lld) %s\n", what,
                 static_cast<long long>(index), detail.toUtf8().constData());
    std::abort();
}

// Qt 6.4's parser drops a raw U+FEFF opening an unescaped string, so "\ufeff..." loses it once
// re-encoded. A Qt quirk, not the decoder's: leading U+FEFF are left out of the comparison.
QStringView comparable(const QString& s) {
    qsizetype start = 0;
    while (start < s.size() && s.at(start) == QChar(0xFEFF))
        ++start;
    return QStringView(s).sliced(start);
}

bool same(const QString& a, const QString& b) {
    return comparable(a) == comparable(b);
}

bool same(const QStringList& a, const QStringList& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const QString& x, const QString& y) { return same(x, y); });
}

bool same(bool a, bool b) {
    return a == b;
}

template <typename T>
bool same(const std::optional<T>& a, const std::optional<T>& b) {
    return a.has_value() == b.has_value() && (!a || same(*a, *b));
}

bool sameFields(const RemoteApp& a, const RemoteApp& b) {
    return same(a.slug, b.slug) && same(a.title, b.title) && same(a.description, b.description) &&
           same(a.slogans, b.slogans) && same(a.highlights, b.highlights) &&
           same(a.motivation, b.motivation) && same(a.demo, b.demo) && same(a.github, b.github) &&
           same(a.images, b.images);
}

bool sameFields(const RemoteInstallableApp& a, const RemoteInstallableApp& b) {
    return same(a.title, b.title) && same(a.description, b.description) && same(a.href, b.href) &&
           same(a.icon, b.icon) && same(a.palette, b.palette) && same(a.platform, b.platform) &&
           same(a.visualEmoji, b.visualEmoji) && same(a.chips, b.chips) && same(a.isMore, b.isMore);
}

bool sameFields(const RemoteVideo& a, const RemoteVideo& b) {
    return same(a.id, b.id) && same(a.title, b.title) && same(a.description, b.description) &&
           same(a.videoId, b.videoId) && same(a.type, b.type) && same(a.duration, b.duration);
}

bool sameFields(const RemoteGame& a, const RemoteGame& b) {
    return same(a.slug, b.slug) && same(a.title, b.title) && same(a.slogan, b.slogan) &&
           same(a.description, b.description) && same(a.demo, b.demo) &&
           same(a.screenshot, b.screenshot);
}

template <typename Record>
void check(const QByteArray& json) {
    const DecodeResult<Record> first = decodeFeed<Record>(json);
    if (first.error) {
        // Decoding is all-or-nothing, and the message is what the site's author gets to see.
        if (!first.records.isEmpty())
            fail("records kept next to an error", first.records.size());
        if (first.error->description().isEmpty())
            fail("empty error description", first.error->recordIndex);
        return;
    }

    QJsonArray array;
    for (const Record& record : first.records)
        array.append(toJson(record));
    const QByteArray again = QJsonDocument(array).toJson(QJsonDocument::Compact);

    const DecodeResult<Record> second = decodeFeed<Record>(again);
    if (second.error)
        fail("re-encoded feed refused", second.error->recordIndex, second.error->description());
    if (second.records.size() != first.records.size())
        fail("record count changed by the round trip", second.records.size());
    for (qsizetype i = 0; i < first.records.size(); ++i) {
        if (!sameFields(first.records.at(i), second.records.at(i)))
            fail("record changed by the round trip", i, QString::fromUtf8(again));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    // A real copy, not fromRawData: network bodies are ordinary, NUL-terminated byte arrays.
    const QByteArray json(reinterpret_cast<const char*>(data) + 1,
                          static_cast<qsizetype>(size - 1));
    switch (data[0] % 4) {
    case 0:
        check<RemoteApp>(json);
        break;
    case 1:
        check<RemoteInstallableApp>(json);
        break;
    case 2:
        check<RemoteVideo>(json);
        break;
    default:
        check<RemoteGame>(json);
        break;
    }
    return 0;
}

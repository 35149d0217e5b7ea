#pragma once

// The former QJsonDocument-based feed decoder, kept only as an oracle for differential testing:
// parse the whole document with Qt, then walk the tree. Header-only so that both the fuzzer and
// the unit tests can use it without entering the production library.
//
// Where Qt 6.4's parser and the production reader knowingly disagree:
// - Qt accepts what the reader refuses: unknown escapes ("\q" reads as "q"), unpaired \u
//   surrogates, raw control characters inside strings, and the number forms "1.", ".5", "-.5".
// - Qt drops a raw U+FEFF opening an unescaped string value; the reader keeps it.
// - Qt refuses numbers outside the range of a double (1e400, 1e-400); the reader accepts every
//   number the grammar allows, since no record field is numeric.
// - Qt refuses a top-level scalar as malformed; the reader reports it as not an array.

#include "feeds/feeddecoder.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <algorithm>

namespace reference {

template <typename Record>
struct Result {
    DecodeResult<Record> decoded;
    QJsonParseError::ParseError parseError = QJsonParseError::NoError;
};

namespace detail {

using namespace Qt::StringLiterals;

inline QString jsonTypeName(QJsonValue::Type type)
{
    switch (type) {
    case QJsonValue::Null:
        return u"null"_s;
    case QJsonValue::Bool:
        return QCoreApplication::translate("FeedDecoder", "un booléen");
    case QJsonValue::Double:
        return QCoreApplication::translate("FeedDecoder", "un nombre");
    case QJsonValue::String:
        return QCoreApplication::translate("FeedDecoder", "une chaîne");
    case QJsonValue::Array:
        return QCoreApplication::translate("FeedDecoder", "un tableau");
    case QJsonValue::Object:
        return QCoreApplication::translate("FeedDecoder", "un objet");
    case QJsonValue::Undefined:
        break;
    }
    return QCoreApplication::translate("FeedDecoder", "une valeur indéfinie");
}

// Reads the keys of one record; remembers only the first fault.
class RecordReader
{
public:
    RecordReader(const QJsonObject& object, qsizetype index, std::optional<DecodeError>& error)
        : m_object(object)
        , m_index(index)
        , m_error(error)
    {
    }

    QString string(QLatin1StringView key)
    {
        const QJsonValue v = required(key, QJsonValue::String);
        return v.isString() ? v.toString() : QString();
    }

    std::optional<QString> optionalString(QLatin1StringView key)
    {
        const QJsonValue v = optional(key, QJsonValue::String);
        return v.isString() ? std::optional(v.toString()) : std::nullopt;
    }

    QStringList stringList(QLatin1StringView key)
    {
        const QJsonValue v = required(key, QJsonValue::Array);
        return v.isArray() ? strings(key, v.toArray()) : QStringList();
    }

    std::optional<QStringList> optionalStringList(QLatin1StringView key)
    {
        const QJsonValue v = optional(key, QJsonValue::Array);
        return v.isArray() ? std::optional(strings(key, v.toArray())) : std::nullopt;
    }

    std::optional<bool> optionalBool(QLatin1StringView key)
    {
        const QJsonValue v = optional(key, QJsonValue::Bool);
        return v.isBool() ? std::optional(v.toBool()) : std::nullopt;
    }

private:
    QJsonValue required(QLatin1StringView key, QJsonValue::Type type)
    {
        if (m_error)
            return {};
        const QJsonValue v = m_object.value(key);
        if (v.isUndefined()) {
            fail(DecodeError::Kind::missingKey, key);
            return {};
        }
        if (v.type() != type) {
            fail(DecodeError::Kind::wrongType, key, type, v.type());
            return {};
        }
        return v;
    }

    QJsonValue optional(QLatin1StringView key, QJsonValue::Type type)
    {
        if (m_error)
            return {};
        const QJsonValue v = m_object.value(key);
        if (v.isUndefined() || v.isNull())
            return {};
        if (v.type() != type) {
            fail(DecodeError::Kind::wrongType, key, type, v.type());
            return {};
        }
        return v;
    }

    QStringList strings(QLatin1StringView key, const QJsonArray& array)
    {
        QStringList list;
        list.reserve(array.size());
        for (qsizetype i = 0; i < array.size(); ++i) {
            const QJsonValue element = array.at(i);
            if (!element.isString()) {
                fail(DecodeError::Kind::wrongType, key, QJsonValue::String, element.type(), i);
                return {};
            }
            list.append(element.toString());
        }
        return list;
    }

    void fail(DecodeError::Kind kind, QLatin1StringView key,
              QJsonValue::Type expected = QJsonValue::Undefined,
              QJsonValue::Type found = QJsonValue::Undefined, qsizetype element = -1)
    {
        DecodeError e;
        e.kind = kind;
        e.recordIndex = m_index;
        e.key = key;
        e.elementIndex = element;
        if (kind == DecodeError::Kind::wrongType) {
            e.expected = jsonTypeName(expected);
            e.found = jsonTypeName(found);
        }
        m_error = std::move(e);
    }

    const QJsonObject& m_object;
    qsizetype m_index;
    std::optional<DecodeError>& m_error;
};

inline void readRecord(RecordReader& r, RemoteApp& a)
{
    a.slug = r.string("slug"_L1);
    a.title = r.string("title"_L1);
    a.description = r.string("description"_L1);
    a.slogans = r.stringList("slogans"_L1);
    a.highlights = r.stringList("highlights"_L1);
    a.motivation = r.stringList("motivation"_L1);
    a.demo = r.optionalString("demo"_L1);
    a.github = r.optionalString("github"_L1);
    a.images = r.stringList("images"_L1);
}

inline void readRecord(RecordReader& r, RemoteInstallableApp& a)
{
    a.title = r.string("title"_L1);
    a.description = r.string("description"_L1);
    a.href = r.string("href"_L1);
    a.icon = r.string("icon"_L1);
    a.palette = r.string("palette"_L1);
    a.platform = r.string("platform"_L1);
    a.visualEmoji = r.optionalString("visualEmoji"_L1);
    a.chips = r.optionalStringList("chips"_L1);
    a.isMore = r.optionalBool("isMore"_L1);
}

inline void readRecord(RecordReader& r, RemoteVideo& v)
{
    v.id = r.string("id"_L1);
    v.title = r.string("title"_L1);
    v.description = r.string("description"_L1);
    v.videoId = r.string("videoId"_L1);
    v.type = r.string("type"_L1);
    v.duration = r.string("duration"_L1);
}

inline void readRecord(RecordReader& r, RemoteGame& g)
{
    g.slug = r.string("slug"_L1);
    g.title = r.string("title"_L1);
    g.slogan = r.string("slogan"_L1);
    g.description = r.string("description"_L1);
    g.demo = r.string("demo"_L1);
    g.screenshot = r.string("screenshot"_L1);
}

} // namespace detail

// Qt drops a raw U+FEFF opening an unescaped string value but keeps an escaped one: escaping them
// all (except the byte order mark opening the document, which both skip) removes that quirk from a
// comparison without changing what the document says.
inline QByteArray escapeByteOrderMarks(const QByteArray& json)
{
    const QByteArray mark("\xEF\xBB\xBF");
    const qsizetype start = json.startsWith(mark) ? mark.size() : 0;
    return json.first(start) + json.sliced(start).replace(mark, QByteArray("\\ufeff"));
}

// Every field, unlike the records' operator==, which compares identifiers only.
inline bool sameFields(const RemoteApp& a, const RemoteApp& b)
{
    return a.slug == b.slug && a.title == b.title && a.description == b.description &&
           a.slogans == b.slogans && a.highlights == b.highlights && a.motivation == b.motivation &&
           a.demo == b.demo && a.github == b.github && a.images == b.images;
}

inline bool sameFields(const RemoteInstallableApp& a, const RemoteInstallableApp& b)
{
    return a.title == b.title && a.description == b.description && a.href == b.href &&
           a.icon == b.icon && a.palette == b.palette && a.platform == b.platform &&
           a.visualEmoji == b.visualEmoji && a.chips == b.chips && a.isMore == b.isMore;
}

inline bool sameFields(const RemoteVideo& a, const RemoteVideo& b)
{
    return a.id == b.id && a.title == b.title && a.description == b.description &&
           a.videoId == b.videoId && a.type == b.type && a.duration == b.duration;
}

inline bool sameFields(const RemoteGame& a, const RemoteGame& b)
{
    return a.slug == b.slug && a.title == b.title && a.slogan == b.slogan &&
           a.description == b.description && a.demo == b.demo && a.screenshot == b.screenshot;
}

template <typename Record>
bool sameRecords(const QList<Record>& a, const QList<Record>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const Record& x, const Record& y) { return sameFields(x, y); });
}

// Record faults are equal when they name the same record, key, element and types.
inline bool sameFault(const DecodeError& a, const DecodeError& b)
{
    return a.kind == b.kind && a.recordIndex == b.recordIndex && a.key == b.key &&
           a.elementIndex == b.elementIndex && a.expected == b.expected && a.found == b.found;
}

template <typename Record>
Result<Record> decodeFeed(const QByteArray& json)
{
    Result<Record> outcome;
    DecodeResult<Record>& result = outcome.decoded;
    if (json.trimmed().isEmpty()) {
        result.error = DecodeError();
        result.error->kind = DecodeError::Kind::emptyDocument;
        return outcome;
    }

    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    outcome.parseError = parseError.error;
    if (parseError.error != QJsonParseError::NoError) {
        DecodeError e;
        e.kind = DecodeError::Kind::malformedJson;
        e.offset = parseError.offset;
        e.parserMessage = parseError.errorString();
        result.error = std::move(e);
        return outcome;
    }
    if (!document.isArray()) {
        DecodeError e;
        e.kind = DecodeError::Kind::notAnArray;
        e.found =
            detail::jsonTypeName(document.isObject() ? QJsonValue::Object : QJsonValue::Undefined);
        result.error = std::move(e);
        return outcome;
    }

    const QJsonArray array = document.array();
    result.records.reserve(array.size());
    for (qsizetype i = 0; i < array.size(); ++i) {
        const QJsonValue element = array.at(i);
        if (!element.isObject()) {
            DecodeError e;
            e.kind = DecodeError::Kind::recordNotAnObject;
            e.recordIndex = i;
            e.found = detail::jsonTypeName(element.type());
            result.error = std::move(e);
            break;
        }
        const QJsonObject object = element.toObject();
        detail::RecordReader reader(object, i, result.error);
        Record record;
        detail::readRecord(reader, record);
        if (result.error)
            break;
        result.records.append(std::move(record));
    }
    if (result.error)
        result.records.clear();
    return outcome;
}

} // namespace reference

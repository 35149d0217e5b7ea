#include "feeddecoder.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

namespace {

QString jsonTypeName(QJsonValue::Type type)
{
    switch (type) {
    case QJsonValue::Null:
        return u"null"_qs;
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

using namespace Qt::StringLiterals;

template <typename Record>
Record readRecord(RecordReader& r);

template <>
RemoteApp readRecord<RemoteApp>(RecordReader& r)
{
    RemoteApp a;
    a.slug = r.string("slug"_L1);
    a.title = r.string("title"_L1);
    a.description = r.string("description"_L1);
    a.slogans = r.stringList("slogans"_L1);
    a.highlights = r.stringList("highlights"_L1);
    a.motivation = r.stringList("motivation"_L1);
    a.demo = r.optionalString("demo"_L1);
    a.github = r.optionalString("github"_L1);
    a.images = r.stringList("images"_L1);
    return a;
}

template <>
RemoteInstallableApp readRecord<RemoteInstallableApp>(RecordReader& r)
{
    RemoteInstallableApp a;
    a.title = r.string("title"_L1);
    a.description = r.string("description"_L1);
    a.href = r.string("href"_L1);
    a.icon = r.string("icon"_L1);
    a.palette = r.string("palette"_L1);
    a.platform = r.string("platform"_L1);
    a.visualEmoji = r.optionalString("visualEmoji"_L1);
    a.chips = r.optionalStringList("chips"_L1);
    a.isMore = r.optionalBool("isMore"_L1);
    return a;
}

template <>
RemoteVideo readRecord<RemoteVideo>(RecordReader& r)
{
    RemoteVideo v;
    v.id = r.string("id"_L1);
    v.title = r.string("title"_L1);
    v.description = r.string("description"_L1);
    v.videoId = r.string("videoId"_L1);
    v.type = r.string("type"_L1);
    v.duration = r.string("duration"_L1);
    return v;
}

template <>
RemoteGame readRecord<RemoteGame>(RecordReader& r)
{
    RemoteGame g;
    g.slug = r.string("slug"_L1);
    g.title = r.string("title"_L1);
    g.slogan = r.string("slogan"_L1);
    g.description = r.string("description"_L1);
    g.demo = r.string("demo"_L1);
    g.screenshot = r.string("screenshot"_L1);
    return g;
}

} // namespace

QString DecodeError::description() const
{
    const auto tr = [](const char* text) {
        return QCoreApplication::translate("FeedDecoder", text);
    };
    switch (kind) {
    case Kind::emptyDocument:
        return tr("Le document est vide : aucune donnée JSON.");
    case Kind::malformedJson:
        return tr("JSON invalide à la position %1 : %2.").arg(offset).arg(parserMessage);
    case Kind::notAnArray:
        return tr("Le document doit être un tableau JSON, pas %1.").arg(found);
    case Kind::recordNotAnObject:
        return tr("Enregistrement %1 : un objet JSON est attendu, pas %2.")
            .arg(recordIndex)
            .arg(found);
    case Kind::missingKey:
        return tr("Enregistrement %1 : la clé « %2 » est absente.").arg(recordIndex).arg(key);
    case Kind::wrongType:
        if (elementIndex >= 0)
            return tr("Enregistrement %1 : l'élément %2 de la clé « %3 » doit être %4, pas %5.")
                .arg(QString::number(recordIndex), QString::number(elementIndex), key, expected,
                     found);
        return tr("Enregistrement %1 : la clé « %2 » doit être %3, pas %4.")
            .arg(QString::number(recordIndex), key, expected, found);
    }
    return {};
}

template <typename Record>
DecodeResult<Record> decodeFeed(const QByteArray& json)
{
    DecodeResult<Record> result;
    if (json.trimmed().isEmpty()) {
        result.error = DecodeError();
        result.error->kind = DecodeError::Kind::emptyDocument;
        return result;
    }

    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        DecodeError e;
        e.kind = DecodeError::Kind::malformedJson;
        e.offset = parseError.offset;
        e.parserMessage = parseError.errorString();
        result.error = std::move(e);
        return result;
    }
    if (!document.isArray()) {
        DecodeError e;
        e.kind = DecodeError::Kind::notAnArray;
        e.found = jsonTypeName(document.isObject() ? QJsonValue::Object : QJsonValue::Undefined);
        result.error = std::move(e);
        return result;
    }

    const QJsonArray array = document.array();
    result.records.reserve(array.size());
    for (qsizetype i = 0; i < array.size(); ++i) {
        const QJsonValue element = array.at(i);
        if (!element.isObject()) {
            DecodeError e;
            e.kind = DecodeError::Kind::recordNotAnObject;
            e.recordIndex = i;
            e.found = jsonTypeName(element.type());
            result.error = std::move(e);
            break;
        }
        const QJsonObject object = element.toObject();
        RecordReader reader(object, i, result.error);
        Record record = readRecord<Record>(reader);
        if (result.error)
            break;
        result.records.append(std::move(record));
    }
    if (result.error)
        result.records.clear();
    return result;
}

template DecodeResult<RemoteApp> decodeFeed<RemoteApp>(const QByteArray&);
template DecodeResult<RemoteInstallableApp> decodeFeed<RemoteInstallableApp>(const QByteArray&);
template DecodeResult<RemoteVideo> decodeFeed<RemoteVideo>(const QByteArray&);
template DecodeResult<RemoteGame> decodeFeed<RemoteGame>(const QByteArray&);

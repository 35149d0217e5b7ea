/*
 * Decodes a JSON feed into typed records in a single pass over a JsonReader. decodeFeed walks the
 * top-level array and gives each object to a RecordReader, which uses the Schema of the record
 * type to match keys to members and notes faults as it goes. Its check() then picks the fault to
 * report. Syntax faults travel separately, as a false return that stops the walk, and finish()
 * turns them into the final error. A result holds either the decoded records or one error, not
 * both.
 */
#include "feeddecoder.h"

#include "jsonreader.h"

#include <QCoreApplication>
#include <algorithm>
#include <array>
#include <cstring>

namespace {

// The context of this file's texts, for tr() and for lupdate alike.
struct FeedDecoderTexts {
    Q_DECLARE_TR_FUNCTIONS(FeedDecoder)
};

using namespace Qt::StringLiterals;
using Type = JsonReader::Type;

// The names carry their article because they are inserted as they are into the sentences of
// DecodeError::description().
QString typeName(Type type)
{
    switch (type) {
    case Type::null:
        return u"null"_s;
    case Type::boolean:
        return QCoreApplication::translate("FeedDecoder", "un booléen");
    case Type::number:
        return QCoreApplication::translate("FeedDecoder", "un nombre");
    case Type::string:
        return QCoreApplication::translate("FeedDecoder", "une chaîne");
    case Type::array:
        return QCoreApplication::translate("FeedDecoder", "un tableau");
    case Type::object:
        return QCoreApplication::translate("FeedDecoder", "un objet");
    }
    return {};
}

// One key of a record and the member it fills; exactly one member pointer is set.
template <typename Record>
struct Field {
    QLatin1StringView key;
    QString Record::*string = nullptr;
    std::optional<QString> Record::*optionalString = nullptr;
    QStringList Record::*strings = nullptr;
    std::optional<QStringList> Record::*optionalStrings = nullptr;
    std::optional<bool> Record::*optionalBool = nullptr;

    // A plain member needs its key. The optional ones may be absent, and readField also accepts
    // null for them.
    bool required() const { return string || strings; }

    Type expected() const
    {
        if (string || optionalString)
            return Type::string;
        // Both kinds of string list end up here and expect an array.
        return optionalBool ? Type::boolean : Type::array;
    }
};

// The fields of each record type, in the order their faults are reported.
template <typename Record>
struct Schema;

// The general Schema is only declared, so decoding a record type that has no specialisation fails
// to compile. The order of the entries matters twice: check() reports the first faulty one, and
// find() is quickest when keys arrive in this order.
template <>
struct Schema<RemoteApp> {
    using R = RemoteApp;
    static constexpr std::array<Field<R>, 9> fields{{
        {.key = "slug"_L1, .string = &R::slug},
        {.key = "title"_L1, .string = &R::title},
        {.key = "description"_L1, .string = &R::description},
        {.key = "slogans"_L1, .strings = &R::slogans},
        {.key = "highlights"_L1, .strings = &R::highlights},
        {.key = "motivation"_L1, .strings = &R::motivation},
        {.key = "demo"_L1, .optionalString = &R::demo},
        {.key = "github"_L1, .optionalString = &R::github},
        {.key = "images"_L1, .strings = &R::images},
    }};
};

template <>
struct Schema<RemoteInstallableApp> {
    using R = RemoteInstallableApp;
    // Only visualEmoji, chips and isMore may be missing; a record lacking one of the others is
    // reported as a fault.
    static constexpr std::array<Field<R>, 9> fields{{
        {.key = "title"_L1, .string = &R::title},
        {.key = "description"_L1, .string = &R::description},
        {.key = "href"_L1, .string = &R::href},
        {.key = "icon"_L1, .string = &R::icon},
        {.key = "palette"_L1, .string = &R::palette},
        {.key = "platform"_L1, .string = &R::platform},
        {.key = "visualEmoji"_L1, .optionalString = &R::visualEmoji},
        {.key = "chips"_L1, .optionalStrings = &R::chips},
        {.key = "isMore"_L1, .optionalBool = &R::isMore},
    }};
};

template <>
struct Schema<RemoteVideo> {
    using R = RemoteVideo;
    static constexpr std::array<Field<R>, 6> fields{{
        {.key = "id"_L1, .string = &R::id},
        {.key = "title"_L1, .string = &R::title},
        {.key = "description"_L1, .string = &R::description},
        {.key = "videoId"_L1, .string = &R::videoId},
        {.key = "type"_L1, .string = &R::type},
        {.key = "duration"_L1, .string = &R::duration},
    }};
};

template <>
struct Schema<RemoteGame> {
    using R = RemoteGame;
    // Unlike in RemoteApp, demo is required here, so a null or missing one is a fault.
    static constexpr std::array<Field<R>, 6> fields{{
        {.key = "slug"_L1, .string = &R::slug},
        {.key = "title"_L1, .string = &R::title},
        {.key = "slogan"_L1, .string = &R::slogan},
        {.key = "description"_L1, .string = &R::description},
        {.key = "demo"_L1, .string = &R::demo},
        {.key = "screenshot"_L1, .string = &R::screenshot},
    }};
};

DecodeError recordError(DecodeError::Kind kind, qsizetype index)
{
    DecodeError e;
    e.kind = kind;
    e.recordIndex = index;
    return e;
}

// An element of -1 means the value itself has the wrong type. From 0 up it is the place in the
// array, and description() then words the message for that element.
DecodeError wrongType(qsizetype index, QLatin1StringView key, Type expected, Type found,
                      qsizetype element = -1)
{
    DecodeError e = recordError(DecodeError::Kind::wrongType, index);
    e.key = key;
    e.elementIndex = element;
    e.expected = typeName(expected);
    e.found = typeName(found);
    return e;
}

// Reads record objects straight into records. Faults are only noted while an object is read:
// the one reported is the first in field order, whatever the order of the keys.
template <typename Record>
class RecordReader
{
public:
    explicit RecordReader(JsonReader& reader)
        : m_reader(reader)
    {
    }

    // False on a syntax fault only.
    bool read(Record& record)
    {
        // One reader serves all the records of a feed, so the marks of the previous record must
        // go, or a key missing from this one would still look read.
        m_states.fill({});
        QByteArrayView key;
        for (bool more = m_reader.enterObject(key); more; more = m_reader.nextMember(key)) {
            const qsizetype i = find(key);
            // An unknown key is not a fault, but its value must still be consumed to reach the
            // next member, and is checked for syntax on the way.
            const bool read = i < 0 ? m_reader.skipValue()
                                    : readField(fields[size_t(i)], record, m_states[size_t(i)]);
            if (!read)
                return false;
        }
        // The loop ends in the same way after the last member and on a syntax fault; only failed()
        // tells them apart.
        return !m_reader.failed();
    }

    // Goes through the schema rather than the document. If an app record has a number as its title
    // and no slug, the missing slug is reported, because slug is the earlier field.
    std::optional<DecodeError> check(qsizetype index) const
    {
        for (size_t i = 0; i < fields.size(); ++i) {
            const Field<Record>& field = fields[i];
            const State& state = m_states[i];
            switch (state.status) {
            case Status::read:
                break;
            case Status::absent:
                if (field.required()) {
                    DecodeError e = recordError(DecodeError::Kind::missingKey, index);
                    e.key = field.key;
                    return e;
                }
                break;
            case Status::wrongType:
                return wrongType(index, field.key, field.expected(), state.found);
            case Status::wrongElement:
                return wrongType(index, field.key, Type::string, state.found, state.element);
            }
        }
        return std::nullopt;
    }

private:
    static constexpr const auto& fields = Schema<Record>::fields;

    enum class Status : quint8 { absent, read, wrongType, wrongElement };

    // What the last occurrence of a key held: the last of duplicate keys wins.
    struct State {
        // readField sets this again at each occurrence of the key. With "title" given first as 1
        // and then as "a", the state ends as read and the record is accepted; in the opposite
        // order it ends as wrongType.
        Status status = Status::absent;
        Type found = Type::null;
        qsizetype element = -1;
    };

    qsizetype find(QByteArrayView key)
    {
        const size_t count = fields.size();
        for (size_t n = 0; n < count; ++n) {
            // The search starts at the expected field and wraps round. After "images", field 8 of
            // 9, m_next is 9, and 9 % 9 brings the next record back to "slug" at the first
            // comparison. An unknown key costs a full turn and leaves m_next where it was.
            const size_t i = (m_next + n) % count;
            const QLatin1StringView name = fields[i].key;
            // Sizes are compared first so that memcmp stays within both names. The match is exact,
            // case included.
            if (name.size() == key.size() &&
                std::memcmp(name.data(), key.data(), key.size()) == 0) {
                m_next = i + 1;
                return qsizetype(i);
            }
        }
        return -1;
    }

    bool readField(const Field<Record>& field, Record& record, State& state)
    {
        const std::optional<Type> type = m_reader.peek();
        // No type means that no valid value starts here, which is a syntax fault and not a wrong
        // type.
        if (!type)
            return false;
        // Set before reading because readStrings() relies on it to know that no element has failed
        // yet. A value of the wrong type overwrites it at the end of the method.
        state.status = Status::read;
        if (field.string) {
            if (*type == Type::string)
                return m_reader.readString(record.*field.string);
        } else if (field.optionalString) {
            std::optional<QString>& value = record.*field.optionalString;
            if (*type == Type::null) {
                // Null also erases what an earlier duplicate of the key had stored.
                value.reset();
                return m_reader.readNull();
            }
            if (*type == Type::string)
                return m_reader.readString(value.emplace());
        } else if (field.strings) {
            if (*type == Type::array)
                return readStrings(record.*field.strings, state);
        } else if (field.optionalStrings) {
            std::optional<QStringList>& value = record.*field.optionalStrings;
            if (*type == Type::null) {
                value.reset();
                return m_reader.readNull();
            }
            if (*type == Type::array)
                return readStrings(value.emplace(), state);
        } else {
            std::optional<bool>& value = record.*field.optionalBool;
            if (*type == Type::null) {
                value.reset();
                return m_reader.readNull();
            }
            bool flag = false;
            if (*type == Type::boolean && m_reader.readBool(flag)) {
                value = flag;
                return true;
            }
            // Reached either when the value is not a boolean or when reading one failed. Only the
            // second is a syntax fault; the first goes on to be noted below.
            if (m_reader.failed())
                return false;
        }
        // Each branch above falls through to here when the type is not the one wanted. The value
        // is skipped so that the reader stands after it, and false still means a syntax fault
        // only.
        state.status = Status::wrongType;
        state.found = *type;
        return m_reader.skipValue();
    }

    bool readStrings(QStringList& list, State& state)
    {
        // A duplicate key would otherwise add its elements to those of the first.
        list.clear();
        qsizetype index = 0;
        for (bool more = m_reader.enterArray(); more; more = m_reader.nextElement(), ++index) {
            // Only the first wrong element is noted. For ["a", 2, null], "a" is read, 2 sets
            // wrongElement with type number and index 1, and null is merely skipped, since the
            // status is no longer read.
            if (state.status == Status::read) {
                const std::optional<Type> type = m_reader.peek();
                if (type == Type::string) {
                    if (!m_reader.readString(list.emplaceBack()))
                        return false;
                    continue;
                }
                if (!type)
                    return false;
                state = {Status::wrongElement, *type, index};
            }
            if (!m_reader.skipValue())
                return false;
        }
        return !m_reader.failed();
    }

    JsonReader& m_reader;
    std::array<State, Schema<Record>::fields.size()> m_states;
    size_t m_next = 0; // keys usually come in field order: start looking after the last one
};

// What QByteArray::trimmed() would remove.
bool isBlank(const QByteArray& json)
{
    // The range from tab to carriage return covers codes 9 to 13. An empty document is blank too,
    // as all_of is true when there is nothing to test.
    return std::all_of(json.begin(), json.end(),
                       [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); });
}

} // namespace

QString DecodeError::description() const
{
    switch (kind) {
    case Kind::emptyDocument:
        return FeedDecoderTexts::tr("Le document est vide : aucune donnée JSON.");
    case Kind::malformedJson:
        return FeedDecoderTexts::tr("JSON invalide à la position %1 : %2.")
            .arg(offset)
            .arg(parserMessage);
    case Kind::notAnArray:
        return FeedDecoderTexts::tr("Le document doit être un tableau JSON, pas %1.").arg(found);
    case Kind::recordNotAnObject:
        return FeedDecoderTexts::tr("Enregistrement %1 : un objet JSON est attendu, pas %2.")
            .arg(recordIndex)
            .arg(found);
    case Kind::missingKey:
        return FeedDecoderTexts::tr("Enregistrement %1 : la clé « %2 » est absente.")
            .arg(recordIndex)
            .arg(key);
    case Kind::wrongType:
        // This form of arg() takes strings only, hence QString::number, and fills all the places
        // in one pass, so a "%1" inside an inserted text is not replaced in turn.
        if (elementIndex >= 0)
            return FeedDecoderTexts::tr(
                       "Enregistrement %1 : l'élément %2 de la clé « %3 » doit être %4, pas %5.")
                .arg(QString::number(recordIndex), QString::number(elementIndex), key, expected,
                     found);
        return FeedDecoderTexts::tr("Enregistrement %1 : la clé « %2 » doit être %3, pas %4.")
            .arg(QString::number(recordIndex), key, expected, found);
    }
    return {};
}

template <typename Record>
DecodeResult<Record> decodeFeed(const QByteArray& json)
{
    DecodeResult<Record> result;
    // Tested before parsing, so that an empty answer gets its own message and not that of a syntax
    // fault.
    if (isBlank(json)) {
        result.error = DecodeError();
        result.error->kind = DecodeError::Kind::emptyDocument;
        return result;
    }

    // One pass: a syntax fault anywhere outranks a record fault, so after the first record fault
    // the rest of the document is still checked, though no longer decoded.
    JsonReader reader(json);
    std::optional<DecodeError> error;
    // When no value can be read at all, neither branch below runs and finish() reports the fault.
    const std::optional<Type> top = reader.peek();
    if (top == Type::array) {
        RecordReader<Record> records(reader);
        qsizetype index = 0;
        for (bool more = reader.enterArray(); more; more = reader.nextElement(), ++index) {
            const std::optional<Type> type = reader.peek();
            if (!type)
                break;
            // Once an error is noted, the remaining elements are skipped whatever their type, so
            // the first faulty record is the one reported.
            if (error || *type != Type::object) {
                if (!error) {
                    error = recordError(DecodeError::Kind::recordNotAnObject, index);
                    error->found = typeName(*type);
                }
                if (!reader.skipValue())
                    break;
                continue;
            }
            // The record is built in place in the list before it is checked. A faulty one
            // therefore sits there until the whole list is dropped at the end.
            if (!records.read(result.records.emplaceBack()))
                break;
            error = records.check(index);
        }
    } else if (top) {
        // The whole value is read before it is refused: an object with broken syntax inside must
        // be reported as malformed, not as something other than an array.
        if (reader.skipValue()) {
            error = DecodeError();
            error->kind = DecodeError::Kind::notAnArray;
            error->found = typeName(*top);
        }
    }
    // The breaks above leave without setting an error and count on this call to supply it. A
    // syntax fault also replaces a record fault noted earlier.
    if (!reader.finish()) {
        error = DecodeError();
        error->kind = DecodeError::Kind::malformedJson;
        error->offset = reader.faultOffset();
        error->parserMessage = JsonReader::describe(reader.fault());
    }
    if (error) {
        // All or nothing: one bad record makes the whole feed fail, and the records decoded before
        // it are not returned.
        result.records = {};
        result.error = std::move(error);
    }
    return result;
}

// The template's body is in this source file, so other files can link only to the instances named
// here. A new record type needs a Schema above and a line here.
template DecodeResult<RemoteApp> decodeFeed<RemoteApp>(const QByteArray&);
template DecodeResult<RemoteInstallableApp> decodeFeed<RemoteInstallableApp>(const QByteArray&);
template DecodeResult<RemoteVideo> decodeFeed<RemoteVideo>(const QByteArray&);
template DecodeResult<RemoteGame> decodeFeed<RemoteGame>(const QByteArray&);

// The first byte picks one of the four feed decoders; the rest is the feed document.
// Each document is decoded by the production reader and by the former QJsonDocument-based
// decoder (referencedecoder.h): they must agree but for the differences listed there. A feed
// that decodes must survive re-encoding unchanged; a refused one must explain why.

#include "feeds/feeddecoder.h"
#include "feeds/jsonreader.h"
#include "feeds/remoterecords.h"
#include "referencedecoder.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using namespace Qt::StringLiterals;
using Kind = DecodeError::Kind;
using Fault = JsonReader::Fault;

[[noreturn]] void fail(const char* what, const DecodeError* ours = nullptr,
                       const DecodeError* theirs = nullptr)
{
    std::fprintf(stderr, "fuzz_feed_decoders: %s\n  ours:   %s\n  theirs: %s\n", what,
                 ours ? ours->description().toUtf8().constData() : "(decoded)",
                 theirs ? theirs->description().toUtf8().constData() : "(decoded)");
    std::abort();
}

bool isFault(const DecodeError& e, Fault fault)
{
    return e.parserMessage == JsonReader::describe(fault);
}

// Whether the reader refused, at the error's offset, something Qt's parser lets through.
bool refusesWhatQtAccepts(const QByteArray& json, const DecodeError& e)
{
    if (e.kind != Kind::malformedJson)
        return false;
    if (isFault(e, Fault::controlCharacter) || isFault(e, Fault::unpairedSurrogate))
        return true;
    const auto at = [&json](qsizetype i) { return i >= 0 && i < json.size() ? json.at(i) : '\0'; };
    if (isFault(e, Fault::invalidEscape))
        return at(e.offset + 1) != 'u'; // Qt reads "\q" as "q" but refuses bad hex digits
    if (isFault(e, Fault::invalidNumber))
        return at(e.offset) == '.' || at(e.offset - 1) == '.'; // "1.", ".5", "-.5", "1.e5"
    return false;
}

// The number Qt refused just before offset, when it is one the grammar allows but a double
// cannot hold; the reader accepts it.
std::optional<std::pair<qsizetype, qsizetype>> outOfRangeNumber(const QByteArray& json,
                                                                qsizetype offset)
{
    const QByteArrayView numberBytes("0123456789+-.eE");
    const qsizetype end = std::min(offset, json.size());
    // Only a whole token: writing 0 for part of "1e400e5" would make a new number of "0e5".
    if (end < json.size() && numberBytes.contains(json.at(end)))
        return std::nullopt;
    qsizetype begin = end;
    while (begin > 0 && numberBytes.contains(json.at(begin - 1)))
        --begin;
    const QByteArray number = json.sliced(begin, end - begin);
    JsonReader reader(number);
    if (number.isEmpty() || reader.peek() != JsonReader::Type::number || !reader.skipValue() ||
        !reader.finish())
        return std::nullopt;
    errno = 0;
    const double value =
        std::strtod(std::string(number.constData(), size_t(number.size())).c_str(), nullptr);
    if (errno != ERANGE || (std::isfinite(value) && value != 0))
        return std::nullopt;
    return std::pair(begin, number.size());
}

// The reference's view of the document once Qt's quirks that the reader does not share are
// taken out: raw U+FEFF escaped, out-of-range numbers written as 0.
template <typename Record>
reference::Result<Record> decodeByReference(const QByteArray& json)
{
    QByteArray document = reference::escapeByteOrderMarks(json);
    for (;;) {
        reference::Result<Record> theirs = reference::decodeFeed<Record>(document);
        if (theirs.parseError != QJsonParseError::IllegalNumber)
            return theirs;
        const auto number = outOfRangeNumber(document, theirs.decoded.error->offset);
        if (!number)
            return theirs;
        document.replace(number->first, number->second, "0");
    }
}

template <typename Record>
void compare(const QByteArray& json, const DecodeResult<Record>& ours,
             const reference::Result<Record>& reference)
{
    const DecodeResult<Record>& theirs = reference.decoded;
    const DecodeError* a = ours.error ? &*ours.error : nullptr;
    const DecodeError* b = theirs.error ? &*theirs.error : nullptr;
    if (!a && !b) {
        if (!reference::sameRecords(ours.records, theirs.records))
            fail("records differ from the reference's");
        return;
    }
    if (a && refusesWhatQtAccepts(json, *a))
        return;
    if (!a || !b)
        fail("one decoder refused what the other accepted", a, b);
    if (a->kind == Kind::malformedJson || b->kind == Kind::malformedJson) {
        // Qt calls a top-level scalar an illegal value; the reader names its type.
        const bool topLevelScalar = a->kind == Kind::notAnArray && a->found != u"un objet"_s &&
                                    reference.parseError == QJsonParseError::IllegalValue;
        if (a->kind != b->kind && !topLevelScalar)
            fail("syntax judged differently", a, b);
        return;
    }
    if (!reference::sameFault(*a, *b))
        fail("faults differ", a, b);
}

// Whatever decodeFeed says about the syntax, checking the document alone says too.
void checkSyntax(const QByteArray& json, const DecodeError* error)
{
    if (error && error->kind == Kind::emptyDocument)
        return;
    JsonReader reader(json);
    const bool valid = reader.skipValue() && reader.finish();
    if (!error || error->kind != Kind::malformedJson) {
        if (!valid)
            fail("decoded a document that does not check", error);
        return;
    }
    if (valid || reader.faultOffset() != error->offset ||
        JsonReader::describe(reader.fault()) != error->parserMessage)
        fail("the syntax fault differs from the document check's", error);
    if (error->offset < 0 || error->offset > json.size() || error->parserMessage.isEmpty())
        fail("syntax fault without a place or a reason", error);
}

template <typename Record>
void check(const QByteArray& json)
{
    const DecodeResult<Record> ours = decodeFeed<Record>(json);
    const DecodeError* error = ours.error ? &*ours.error : nullptr;
    // Decoding is all-or-nothing, and the message is what the site's author gets to see.
    if (error && !ours.records.isEmpty())
        fail("records kept next to an error", error);
    if (error && error->description().isEmpty())
        fail("empty error description", error);
    checkSyntax(json, error);
    compare(json, ours, decodeByReference<Record>(json));
    if (error)
        return;

    QJsonArray array;
    for (const Record& record : ours.records)
        array.append(toJson(record));
    const DecodeResult<Record> again =
        decodeFeed<Record>(QJsonDocument(array).toJson(QJsonDocument::Compact));
    if (again.error)
        fail("re-encoded feed refused", &*again.error);
    if (!reference::sameRecords(ours.records, again.records))
        fail("records changed by the round trip");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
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

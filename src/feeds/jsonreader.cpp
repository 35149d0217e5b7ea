/*
 * Reads a JSON document in place, as a cursor the caller drives, without building a tree. The
 * caller asks for the type of the next value, enters a container, reads or skips what it holds,
 * steps on until a false return closes it, and finally checks that only white space is left. The
 * cursor, the nesting depth and the first fault are the shared state; once a fault is recorded the
 * reading calls return false, so a false from a container call means either its end or a fault.
 * Strings are first scanned for their extent, then decoded.
 */
#include "jsonreader.h"

#include <QCoreApplication>
#include <array>
#include <bitset>
#include <cstring>

namespace {

// The context of this file's texts, for tr() and for lupdate alike.
struct JsonReaderTexts {
    Q_DECLARE_TR_FUNCTIONS(JsonReader)
};

bool isSpace(uchar c)
{
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

bool isDigit(uchar c)
{
    return c >= '0' && c <= '9';
}

// Bytes where the scan of a string must look closer: the end quote, escapes, controls, and for
// the careful scan non-ASCII.
constexpr std::array<bool, 256> stringStops(bool nonAscii)
{
    std::array<bool, 256> stops{};
    for (int c = 0; c < 256; ++c)
        stops[size_t(c)] = c < 0x20 || c == '"' || c == '\\' || (nonAscii && c >= 0x80);
    return stops;
}
// The careful table halts at bytes from 0x80 up so that each UTF-8 sequence can be checked; the
// quick one lets them pass and leaves that check to the decoder in readString().
constexpr std::array<bool, 256> carefulStops = stringStops(true);
constexpr std::array<bool, 256> quickStops = stringStops(false);

constexpr quint64 eachByte = 0x0101010101010101;
constexpr quint64 highBits = 0x8080808080808080;

// Whether any of eight bytes is a quote, a backslash or a control (the usual SWAR tests for a
// zero byte and for a byte below 0x20; bytes from 0x80 up never match).
bool hasQuickStop(quint64 bytes)
{
    // The xor turns a matching byte into 0x00; taking 1 away gives 0xFF, and the inverted original
    // keeps its top bit, which marks the match. A borrow can spill into the byte above, but only
    // out of a byte that matched itself, so the yes-or-no answer stays exact even though the
    // marked positions may not be.
    const quint64 quote = bytes ^ (eachByte * '"');
    const quint64 backslash = bytes ^ (eachByte * '\\');
    const quint64 found = ((quote - eachByte) & ~quote) | ((backslash - eachByte) & ~backslash) |
                          ((bytes - eachByte * 0x20) & ~bytes);
    return (found & highBits) != 0;
}

int hexDigit(uchar c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The UTF-16 unit written as four hex digits, or -1.
int hex4(const uchar* p)
{
    // Four bytes must be readable at p: there is no end to check against here, so callers make
    // sure of it first. "00e9" builds up as 0, 0, 0xE, then 0xE9.
    int unit = 0;
    for (int i = 0; i < 4; ++i) {
        const int digit = hexDigit(p[i]);
        if (digit < 0)
            return -1;
        unit = unit << 4 | digit;
    }
    return unit;
}

bool isHighSurrogate(int unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool isLowSurrogate(int unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// Length of the well-formed UTF-8 sequence led by the non-ASCII byte at p (RFC 3629: no
// overlongs, no surrogates, nothing above U+10FFFF); 0 when ill-formed, -1 when cut by the end.
int utf8Length(const uchar* p, const uchar* end)
{
    const uchar lead = p[0];
    int length = 0;
    // Only the byte right after the lead can have a narrowed range. E0 80 80 is refused because
    // 0x80 is below 0xA0 (an overlong form), ED A0 80 because 0xA0 is above 0x9F (a surrogate),
    // and F4 90 because it would pass U+10FFFF.
    uchar low = 0x80;
    uchar high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    } else {
        return 0;
    }
    for (int i = 1; i < length; ++i) {
        // The end is tested before each byte, so -1 means that what was there was well-formed as
        // far as it went; a bad byte met earlier gives 0 instead.
        if (p + i >= end)
            return -1;
        const uchar c = p[i];
        if (c < low || c > high)
            return 0;
        low = 0x80;
        high = 0xBF;
    }
    return length;
}

// The following decoders trust bytes already checked by the scan of the string.

char32_t decodeUtf8(const uchar*& p)
{
    // The lead's size alone gives the length, and p ends up past the sequence. C3 A9 gives 3 << 6
    // | 0x29, which is 0xE9.
    const uchar lead = *p++;
    if (lead < 0xE0)
        return char32_t(lead & 0x1F) << 6 | (*p++ & 0x3F);
    if (lead < 0xF0) {
        char32_t c = char32_t(lead & 0x0F) << 12 | char32_t(*p++ & 0x3F) << 6;
        return c | (*p++ & 0x3F);
    }
    char32_t c = char32_t(lead & 0x07) << 18 | char32_t(*p++ & 0x3F) << 12;
    c |= char32_t(*p++ & 0x3F) << 6;
    return c | (*p++ & 0x3F);
}

// Expects p at the backslash and leaves it after the escape, or after both escapes of a surrogate
// pair. Nothing is checked here: a high surrogate is taken to have its low half right behind it,
// as scanString() has made sure.
char32_t decodeEscape(const uchar*& p)
{
    const uchar c = p[1];
    p += 2;
    switch (c) {
    case 'b':
        return 0x08;
    case 'f':
        return 0x0C;
    case 'n':
        return 0x0A;
    case 'r':
        return 0x0D;
    case 't':
        return 0x09;
    case 'u': {
        const int unit = hex4(p);
        p += 4;
        if (!isHighSurrogate(unit))
            return char32_t(unit);
        const int low = hex4(p + 2);
        p += 6;
        return 0x10000 + (char32_t(unit - 0xD800) << 10) + char32_t(low - 0xDC00);
    }
    default:
        return c; // '"', '\\' or '/'
    }
}

QString decodeUtf16(const uchar* p, const uchar* end)
{
    // Each input byte yields at most one UTF-16 unit.
    QString out(end - p, Qt::Uninitialized);
    char16_t* const begin = reinterpret_cast<char16_t*>(out.data());
    char16_t* d = begin;
    while (p < end) {
        if (*p < 0x80 && *p != '\\') {
            *d++ = *p++;
            continue;
        }
        const char32_t c = *p == '\\' ? decodeEscape(p) : decodeUtf8(p);
        if (c > 0xFFFF) {
            *d++ = QChar::highSurrogate(c);
            *d++ = QChar::lowSurrogate(c);
        } else {
            *d++ = char16_t(c);
        }
    }
    // Drops the units that were reserved but not written: an "a" followed by a two-byte escape
    // reserves three units and fills two.
    out.truncate(d - begin);
    return out;
}

// Escapes never take fewer bytes than the UTF-8 they stand for.
qsizetype decodeUtf8Escapes(const uchar* p, const uchar* end, char* out)
{
    char* d = out;
    while (p < end) {
        if (*p != '\\') {
            *d++ = char(*p++);
            continue;
        }
        const char32_t c = decodeEscape(p);
        if (c < 0x80) {
            *d++ = char(c);
        } else if (c < 0x800) {
            *d++ = char(0xC0 | c >> 6);
            *d++ = char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            *d++ = char(0xE0 | c >> 12);
            *d++ = char(0x80 | (c >> 6 & 0x3F));
            *d++ = char(0x80 | (c & 0x3F));
        } else {
            *d++ = char(0xF0 | c >> 18);
            *d++ = char(0x80 | (c >> 12 & 0x3F));
            *d++ = char(0x80 | (c >> 6 & 0x3F));
            *d++ = char(0x80 | (c & 0x3F));
        }
    }
    return d - out;
}

bool startsWithByteOrderMark(const uchar* p, const uchar* end)
{
    return end - p >= 3 && p[0] == 0xEF && p[1] == 0xBB && p[2] == 0xBF;
}

} // namespace

// The reader keeps pointers into the caller's bytes and copies none of them up front, so those
// bytes must stay alive and unchanged while the reader, or a key view it gave out, is in use.
JsonReader::JsonReader(QByteArrayView json)
    : m_begin(reinterpret_cast<const uchar*>(json.data()))
    , m_pos(m_begin)
    , m_end(m_begin + json.size())
{
    // Only the cursor moves past the mark. m_begin stays put, so fault offsets still count these
    // three bytes.
    if (startsWithByteOrderMark(m_pos, m_end))
        m_pos += 3;
}

// Keeps the first fault and ignores later ones, so the offset points at the original cause. The
// result is false in either case, which lets callers fail and return in one statement.
bool JsonReader::fail(Fault fault, const uchar* at)
{
    if (m_fault == Fault::none) {
        m_fault = fault;
        m_faultOffset = at - m_begin;
    }
    return false;
}

bool JsonReader::skipSpace()
{
    while (m_pos < m_end && isSpace(*m_pos))
        ++m_pos;
    return m_pos < m_end;
}

// Steps over white space but not over the value. The type is judged from the first byte alone:
// "tru" is announced as a boolean, and the misspelling comes out when the value is read or
// skipped.
std::optional<JsonReader::Type> JsonReader::peek()
{
    if (failed())
        return std::nullopt;
    if (!skipSpace()) {
        fail(Fault::unexpectedEnd, m_pos);
        return std::nullopt;
    }
    switch (*m_pos) {
    case '"':
        return Type::string;
    case '{':
        return Type::object;
    case '[':
        return Type::array;
    case 't':
    case 'f':
        return Type::boolean;
    case 'n':
        return Type::null;
    default:
        if (*m_pos == '-' || isDigit(*m_pos))
            return Type::number;
    }
    // ".5" is a number without its integer part rather than some stray character.
    fail(*m_pos == '.' ? Fault::invalidNumber : Fault::unexpectedCharacter, m_pos);
    return std::nullopt;
}

// True means a first element is waiting to be read. False means a fault or an empty array; the
// empty one is already closed, so nextElement() must not be called for it.
bool JsonReader::enterArray()
{
    if (failed())
        return false;
    if (!skipSpace())
        return fail(Fault::unexpectedEnd, m_pos);
    if (*m_pos != '[')
        return fail(Fault::unexpectedCharacter, m_pos);
    // The depth is not put back on this path; the recorded fault stops further reading anyway.
    if (++m_depth > maxDepth)
        return fail(Fault::tooDeep, m_pos);
    ++m_pos;
    if (!skipSpace())
        return fail(Fault::unexpectedEnd, m_pos);
    if (*m_pos != ']')
        return true;
    ++m_pos;
    --m_depth;
    return false;
}

// To be called once the current element has been read or skipped whole. A comma is taken without
// looking at what follows: in "[1,]" this returns true, and the next peek() faults on the bracket.
bool JsonReader::nextElement()
{
    if (failed())
        return false;
    if (!skipSpace())
        return fail(Fault::unexpectedEnd, m_pos);
    if (*m_pos == ',') {
        ++m_pos;
        return true;
    }
    if (*m_pos != ']')
        return fail(Fault::unexpectedCharacter, m_pos);
    ++m_pos;
    --m_depth;
    return false;
}

// Works as enterArray() does, but on true the first key and its colon have been consumed too, so
// the cursor stands before that member's value. On an empty object the key is left untouched.
bool JsonReader::enterObject(QByteArrayView& key)
{
    if (failed())
        return false;
    if (!skipSpace())
        return fail(Fault::unexpectedEnd, m_pos);
    if (*m_pos != '{')
        return fail(Fault::unexpectedCharacter, m_pos);
    if (++m_depth > maxDepth)
        return fail(Fault::tooDeep, m_pos);
    ++m_pos;
    if (!skipSpace())
        return fail(Fault::unexpectedEnd, m_pos);
    if (*m_pos != '}')
        return readKey(key);
    ++m_pos;
    --m_depth;
    return false;
}

// Unlike nextElement(), this reads on past the comma to the next key, so a comma right before the
// closing brace fails here, in readKey().
bool JsonReader::nextMember(QByteArrayView& key)
{
    if (failed())
        return false;
    if (!skipSpace())
        return fail(Fault::unexpectedEnd, m_pos);
    if (*m_pos == ',') {
        ++m_pos;
        return readKey(key);
    }
    if (*m_pos != '}')
        return fail(Fault::unexpectedCharacter, m_pos);
    ++m_pos;
    --m_depth;
    return false;
}

bool JsonReader::readKey(QByteArrayView& key)
{
    if (!skipSpace())
        return fail(Fault::unexpectedEnd, m_pos);
    if (*m_pos != '"')
        return fail(Fault::unexpectedCharacter, m_pos);
    StringSpan span;
    if (!scanString(span, true))
        return false;
    // A plain key is a view into the document itself. One with escapes is a view into m_keyBuffer,
    // which the next escaped key overwrites, including one met inside skipValue(); a caller that
    // needs the key for longer must copy it or compare it first.
    if (span.escaped) {
        m_keyBuffer.resize(span.end - span.begin);
        const qsizetype size = decodeUtf8Escapes(span.begin, span.end, m_keyBuffer.data());
        key = QByteArrayView(m_keyBuffer.constData(), size);
    } else {
        key = QByteArrayView(span.begin, span.end);
    }
    if (!skipSpace())
        return fail(Fault::unexpectedEnd, m_pos);
    if (*m_pos != ':')
        return fail(Fault::unexpectedCharacter, m_pos);
    ++m_pos;
    return true;
}

// m_pos is at the opening quote; on success it is past the closing one.
bool JsonReader::scanString(StringSpan& span, bool checkUtf8)
{
    const uchar* const open = m_pos;
    if (!checkUtf8) {
        const uchar* p = open + 1;
        quint64 seen = 0; // the bytes passed, or-ed: their top bits tell whether all are ASCII
        // Eight bytes are loaded at a time only while eight remain, so nothing past the end is
        // read; memcpy copes with any alignment. The block that holds a stop byte, or a short
        // tail, is left to the byte loop below.
        while (m_end - p >= 8) {
            quint64 bytes;
            std::memcpy(&bytes, p, sizeof bytes);
            if (hasQuickStop(bytes))
                break;
            seen |= bytes;
            p += 8;
        }
        while (p < m_end && !quickStops[*p])
            seen |= *p++;
        if (p < m_end && *p == '"') {
            // The span is filled only on success. Bytes from 0x80 up may be inside and unchecked,
            // so the caller has to validate them whenever ascii is false.
            span = {open + 1, p, false, (seen & highBits) == 0};
            m_pos = p + 1;
            return true;
        }
        // Escapes, a fault or the end: the careful scan takes over from the start.
    }
    const uchar* p = open + 1;
    span.begin = p;
    span.escaped = false;
    span.ascii = true;
    for (;;) {
        while (p < m_end && !carefulStops[*p])
            ++p;
        // A missing end quote is reported at the opening one, since the end of the document says
        // little about which string was left open.
        if (p == m_end)
            return fail(Fault::unterminatedString, open);
        const uchar c = *p;
        if (c == '"')
            break;
        if (c < 0x20)
            return fail(Fault::controlCharacter, p);
        if (c >= 0x80) {
            const int length = utf8Length(p, m_end);
            if (length < 0)
                return fail(Fault::unterminatedString, open);
            if (length == 0)
                return fail(Fault::invalidUtf8, p);
            span.ascii = false;
            p += length;
            continue;
        }
        // A backslash.
        span.escaped = true;
        if (m_end - p < 2)
            return fail(Fault::unterminatedString, open);
        switch (p[1]) {
        case '"':
        case '\\':
        case '/':
        case 'b':
        case 'f':
        case 'n':
        case 'r':
        case 't':
            p += 2;
            continue;
        case 'u':
            break;
        default:
            return fail(Fault::invalidEscape, p);
        }
        if (m_end - p < 6)
            return fail(Fault::unterminatedString, open);
        const int unit = hex4(p + 2);
        if (unit < 0)
            return fail(Fault::invalidEscape, p);
        // A low half met here has no high half before it, because a valid pair is stepped over in
        // one go below.
        if (isLowSurrogate(unit))
            return fail(Fault::unpairedSurrogate, p);
        if (!isHighSurrogate(unit)) {
            p += 6;
            continue;
        }
        // A high surrogate must be followed at once by an escaped low one.
        const uchar* const second = p + 6;
        if (second >= m_end || (second[0] == '\\' && second + 1 >= m_end))
            return fail(Fault::unterminatedString, open);
        if (second[0] != '\\' || second[1] != 'u')
            return fail(Fault::unpairedSurrogate, p);
        if (m_end - second < 6)
            return fail(Fault::unterminatedString, open);
        const int low = hex4(second + 2);
        if (low < 0)
            return fail(Fault::invalidEscape, second);
        if (!isLowSurrogate(low))
            return fail(Fault::unpairedSurrogate, p);
        p += 12;
    }
    span.end = p;
    m_pos = p + 1;
    return true;
}

// Tries the quick scan first and picks the cheapest decoding the span allows. A false return does
// not promise that out is unchanged: with invalid UTF-8 it has already been assigned when the
// error shows.
bool JsonReader::readString(QString& out)
{
    if (failed())
        return false;
    if (!skipSpace())
        return fail(Fault::unexpectedEnd, m_pos);
    if (*m_pos != '"')
        return fail(Fault::unexpectedCharacter, m_pos);
    const uchar* const open = m_pos;
    StringSpan span;
    if (!scanString(span, false))
        return false;
    const auto* chars = reinterpret_cast<const char*>(span.begin);
    const qsizetype size = span.end - span.begin;
    if (span.escaped) {
        out = decodeUtf16(span.begin, span.end);
    } else if (span.ascii) {
        // Pure ASCII reads the same in Latin-1, so no UTF-8 decoding is needed.
        out = QString::fromLatin1(chars, size);
    } else {
        out = m_utf8.decode(QByteArrayView(chars, size));
        if (m_utf8.hasError()) {
            // The careful scan tells where, as it would have in any other place.
            m_pos = open;
            // The scan normally records the precise fault itself. Should it accept the bytes the
            // decoder refused, a fault is still recorded, at the start of the text, so that false
            // never comes without one.
            if (scanString(span, true))
                fail(Fault::invalidUtf8, span.begin);
            return false;
        }
    }
    return true;
}

// The cursor moves only when the whole word matches, while the fault points at the byte that
// differs: "trux" faults at offset 3 of the word. What comes after is not looked at; in "truex"
// the x is refused by whichever call reads on.
bool JsonReader::expectLiteral(const char* literal, qsizetype size)
{
    for (qsizetype i = 0; i < size; ++i) {
        if (m_pos + i == m_end)
            return fail(Fault::unexpectedEnd, m_pos + i);
        if (m_pos[i] != uchar(literal[i]))
            return fail(Fault::unexpectedCharacter, m_pos + i);
    }
    m_pos += size;
    return true;
}

bool JsonReader::readBool(bool& out)
{
    if (failed())
        return false;
    if (!skipSpace())
        return fail(Fault::unexpectedEnd, m_pos);
    // Anything but a t is held against "false", so a value of another type faults on its first
    // byte. out is written only on success.
    const bool value = *m_pos == 't';
    if (!(value ? expectLiteral("true", 4) : expectLiteral("false", 5)))
        return false;
    out = value;
    return true;
}

bool JsonReader::readNull()
{
    if (failed())
        return false;
    if (!skipSpace())
        return fail(Fault::unexpectedEnd, m_pos);
    return expectLiteral("null", 4);
}

// Checks the form of a number without computing its value. It neither skips white space nor tests
// for an earlier fault, so the cursor must already be on the number's first byte, as peek() leaves
// it. It stops at the first byte that cannot continue the number: "12x" passes here, and the x is
// refused by the next call.
bool JsonReader::skipNumber()
{
    const uchar* p = m_pos;
    if (*p == '-')
        ++p;
    if (p == m_end)
        return fail(Fault::unexpectedEnd, p);
    if (*p == '0') {
        ++p;
        if (p < m_end && isDigit(*p))
            return fail(Fault::invalidNumber, p); // no leading zeros
    } else if (isDigit(*p)) {
        while (++p < m_end && isDigit(*p)) {
        }
    } else {
        return fail(Fault::invalidNumber, p);
    }
    if (p < m_end && *p == '.') {
        if (++p == m_end)
            return fail(Fault::unexpectedEnd, p);
        if (!isDigit(*p))
            return fail(Fault::invalidNumber, p);
        while (++p < m_end && isDigit(*p)) {
        }
    }
    if (p < m_end && (*p == 'e' || *p == 'E')) {
        ++p;
        if (p < m_end && (*p == '+' || *p == '-'))
            ++p;
        if (p == m_end)
            return fail(Fault::unexpectedEnd, p);
        if (!isDigit(*p))
            return fail(Fault::invalidNumber, p);
        while (++p < m_end && isDigit(*p)) {
        }
    }
    m_pos = p;
    return true;
}

bool JsonReader::skipValue()
{
    // Iterative, so that a deep document costs no stack; one bit per open container.
    const int base = m_depth;
    // Indexed by m_depth, which runs up to maxDepth inside an open container, hence the extra bit.
    // The flag tells which of the two step calls fits the innermost container.
    std::bitset<maxDepth + 1> inObject;
    QByteArrayView key;
    for (;;) {
        const std::optional<Type> type = peek();
        if (!type)
            return false;
        switch (*type) {
        case Type::array:
            if (enterArray()) {
                inObject[size_t(m_depth)] = false;
                continue;
            }
            break;
        case Type::object:
            if (enterObject(key)) {
                inObject[size_t(m_depth)] = true;
                continue;
            }
            break;
        case Type::string: {
            StringSpan span;
            // The careful scan is asked for because nothing is decoded here: a skipped string with
            // bad UTF-8 must still be refused. Results are ignored in these cases, as failed() is
            // tested once after the switch.
            scanString(span, true);
            break;
        }
        case Type::number:
            skipNumber();
            break;
        case Type::boolean: {
            bool ignored = false;
            readBool(ignored);
            break;
        }
        case Type::null:
            readNull();
            break;
        }
        if (failed())
            return false;
        // Close the containers that end here, up to the next value to step over.
        for (;;) {
            // For [1,{"a":2}] entered at depth 0, the 2 ends at depth 2; nextMember() closes the
            // object and nextElement() the array, which brings the depth back to 0 and ends the
            // loop. A comma instead leaves this inner loop for the next value.
            if (m_depth == base)
                return true;
            if (inObject[size_t(m_depth)] ? nextMember(key) : nextElement())
                break;
            if (failed())
                return false;
        }
    }
}

// Meant for after the top-level value has been read or skipped, since it looks only for leftover
// bytes: called earlier, it would take the value itself for trailing content.
bool JsonReader::finish()
{
    if (failed())
        return false;
    if (skipSpace())
        return fail(Fault::trailingContent, m_pos);
    return true;
}

QString JsonReader::describe(Fault fault)
{
    switch (fault) {
    case Fault::none:
        return JsonReaderTexts::tr("aucune erreur");
    case Fault::unexpectedCharacter:
        return JsonReaderTexts::tr("caractère inattendu");
    case Fault::unexpectedEnd:
        return JsonReaderTexts::tr("fin de document inattendue");
    case Fault::unterminatedString:
        return JsonReaderTexts::tr("chaîne non terminée");
    case Fault::controlCharacter:
        return JsonReaderTexts::tr("caractère de contrôle non échappé dans une chaîne");
    case Fault::invalidEscape:
        return JsonReaderTexts::tr("échappement invalide");
    case Fault::unpairedSurrogate:
        return JsonReaderTexts::tr("paire de substitution UTF-16 incomplète");
    case Fault::invalidUtf8:
        return JsonReaderTexts::tr("UTF-8 invalide");
    case Fault::invalidNumber:
        return JsonReaderTexts::tr("nombre invalide");
    case Fault::tooDeep:
        return JsonReaderTexts::tr("document trop imbriqué");
    case Fault::trailingContent:
        return JsonReaderTexts::tr("contenu après la fin du document");
    }
    // Reached only by a value that matches no case above; the text is then a null string.
    return {};
}

#include "text/wordtokens.h"

#include <array>
#include <memory>
#include <unicode/ubrk.h>
#include <unicode/uchar.h>
#include <unicode/utf16.h>

namespace Text {

namespace {

struct BreakIteratorCloser {
    void operator()(UBreakIterator* iterator) const { ubrk_close(iterator); }
};

// One iterator per thread: opening one loads the rules, which costs far more than a text.
UBreakIterator* wordIterator()
{
    thread_local std::unique_ptr<UBreakIterator, BreakIteratorCloser> iterator = [] {
        static const UChar nothing[1] = {0};
        UErrorCode error = U_ZERO_ERROR;
        UBreakIterator* opened = ubrk_open(UBRK_WORD, "fr", nothing, 0, &error);
        return std::unique_ptr<UBreakIterator, BreakIteratorCloser>(U_SUCCESS(error) ? opened
                                                                                     : nullptr);
    }();
    return iterator.get();
}

bool allWhitespace(const UChar* units, int32_t start, int32_t end)
{
    for (int32_t at = start; at < end;) {
        UChar32 cp = 0;
        U16_NEXT(units, at, end, cp);
        if (!u_isUWhiteSpace(cp))
            return false;
    }
    return true;
}

// Length of a leading French elision ("l'", "qu’", "jusqu'") when a word follows it, else 0.
qsizetype elisionLength(QStringView word)
{
    // Every prefix is 1, 2, 5 or 6 letters long: most words have no apostrophe after any of them.
    const auto apostropheAt = [word](qsizetype at) {
        return at < word.size() && (word[at] == u'\'' || word[at] == u'\u2019');
    };
    if (!apostropheAt(1) && !apostropheAt(2) && !apostropheAt(5) && !apostropheAt(6))
        return 0;
    static const QStringView prefixes[] = {u"c",      u"d",      u"j",     u"l",  u"m",
                                           u"n",      u"s",      u"t",     u"qu", u"jusqu",
                                           u"lorsqu", u"puisqu", u"quoiqu"};
    for (const QStringView prefix : prefixes) {
        const qsizetype n = prefix.size();
        if (word.size() <= n + 1 || !word.startsWith(prefix, Qt::CaseInsensitive))
            continue;
        const QChar apostrophe = word.at(n);
        if ((apostrophe == u'\'' || apostrophe == u'\u2019') && word.at(n + 1).isLetter())
            return n + 1;
    }
    return 0;
}

constexpr char16_t narrowNoBreakSpace = u'\u202F';

using Kind = WordToken::Kind;

// Writes spans into storage sized beforehand: a text has no more segments than characters.
struct SpanWriter {
    WordSpan* next;

    void operator()(qsizetype position, qsizetype length, Kind kind)
    {
        *next++ = {position, length, kind};
    }
};

// A word with its elision split off, and without the narrow no-break spaces that the word rules
// glue to it (they join words in Mongolian) but that French sets before "!", "?", ";" and ":".
void appendWord(QStringView text, qsizetype start, qsizetype end, SpanWriter& spans)
{
    qsizetype first = start;
    while (first < end && text[first] == narrowNoBreakSpace)
        ++first;
    if (first > start)
        spans(start, first - start, Kind::Whitespace);
    qsizetype last = end;
    while (last > first && text[last - 1] == narrowNoBreakSpace)
        --last;
    if (last > first) {
        const qsizetype elision = elisionLength(text.sliced(first, last - first));
        if (elision > 0) {
            spans(first, elision, Kind::Word);
            spans(first + elision, last - first - elision, Kind::Word);
        } else {
            spans(first, last - first, Kind::Word);
        }
    }
    if (last < end)
        spans(last, end - last, Kind::Whitespace);
}

void icuSpans(QStringView text, SpanWriter& spans)
{
    UBreakIterator* iterator = wordIterator();
    if (!iterator)
        return;
    const auto* units = reinterpret_cast<const UChar*>(text.utf16());
    UErrorCode error = U_ZERO_ERROR;
    ubrk_setText(iterator, units, static_cast<int32_t>(text.size()), &error);
    if (U_FAILURE(error))
        return;

    int32_t start = ubrk_first(iterator);
    for (int32_t end = ubrk_next(iterator); end != UBRK_DONE;
         start = end, end = ubrk_next(iterator)) {
        if (ubrk_getRuleStatus(iterator) >= UBRK_WORD_NONE_LIMIT)
            appendWord(text, start, end, spans);
        else if (allWhitespace(units, start, end))
            spans(start, end - start, Kind::Whitespace);
        else
            spans(start, end - start, Kind::Punctuation);
    }
    // Forget the text: it may not outlive this call.
    static const UChar nothing[1] = {0};
    ubrk_setText(iterator, nothing, 0, &error);
}

// Unicode word break classes of the characters that French texts mostly use.
enum class Break : std::uint8_t {
    Unknown, // left to ICU
    // Those three join one another.
    Letter,
    Numeric,
    ExtendNumLet, // '_' and the narrow no-break space
    MidLetter,
    MidNumLet, // with Single_Quote, the same outside Hebrew
    MidNum,
    Space,
    CR,
    LF,
    Newline,
    Other,
};

struct CharClass {
    Break kind = Break::Unknown;
    bool white = false;
};

// The rules of ICU's word iterator for texts of known classes only, where no character extends
// or formats another; false, with spans unfinished, at the first character of no known class.
template <typename Classes>
bool quickSpans(QStringView text, const Classes& classOf, SpanWriter& spans)
{
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n;) {
        const CharClass c = classOf(text[i]);
        qsizetype end = i + 1;
        switch (c.kind) {
        case Break::Unknown:
            return false;
        case Break::CR:
            if (end < n && text[end] == u'\n')
                ++end;
            break;
        case Break::Space:
            while (end < n && classOf(text[end]).kind == Break::Space)
                ++end;
            break;
        case Break::Letter:
        case Break::Numeric:
        case Break::ExtendNumLet: {
            Break last = c.kind;
            while (end < n) {
                const Break next = classOf(text[end]).kind;
                if (next >= Break::Letter && next <= Break::ExtendNumLet) {
                    last = next;
                    ++end;
                    continue;
                }
                // A middle character joins two letters or two digits.
                const Break after = end + 1 < n ? classOf(text[end + 1]).kind : Break::Unknown;
                const bool letters = last == Break::Letter && after == Break::Letter &&
                                     (next == Break::MidLetter || next == Break::MidNumLet);
                const bool digits = last == Break::Numeric && after == Break::Numeric &&
                                    (next == Break::MidNum || next == Break::MidNumLet);
                if (!letters && !digits)
                    break;
                last = after;
                end += 2;
            }
            // ICU makes a word of any such run but a lone connector.
            if (end - i == 1 && c.kind == Break::ExtendNumLet)
                break;
            appendWord(text, i, end, spans);
            i = end;
            continue;
        }
        default:
            break;
        }
        spans(i, end - i, c.white ? Kind::Whitespace : Kind::Punctuation);
        i = end;
    }
    return true;
}

// Latin letters and general punctuation: beyond, ICU answers.
constexpr char16_t quickEnd = 0x2070;

Break propertyClass(char16_t c)
{
    if (c >= 0x0180 && c < 0x2000)
        return Break::Unknown;
    switch (u_getIntPropertyValue(c, UCHAR_WORD_BREAK)) {
    case U_WB_ALETTER:
        return Break::Letter;
    case U_WB_NUMERIC:
        return Break::Numeric;
    case U_WB_MIDLETTER:
        // ICU breaks at a colon.
        return c == u':' ? Break::Other : Break::MidLetter;
    case U_WB_MIDNUMLET:
    case U_WB_SINGLE_QUOTE:
        return Break::MidNumLet;
    case U_WB_MIDNUM:
        return Break::MidNum;
    case U_WB_EXTENDNUMLET:
        return Break::ExtendNumLet;
    case U_WB_WSEGSPACE:
        return Break::Space;
    case U_WB_CR:
        return Break::CR;
    case U_WB_LF:
        return Break::LF;
    case U_WB_NEWLINE:
        return Break::Newline;
    case U_WB_OTHER:
    case U_WB_DOUBLE_QUOTE:
        return Break::Other;
    default:
        return Break::Unknown;
    }
}

// The class of each character below quickEnd, kept only where ICU segments the character in
// every context that tells classes apart as quickSpans() does: ICU tailors a few ("@").
class QuickClasses
{
public:
    QuickClasses()
    {
        for (char16_t c = 0; c < quickEnd; ++c)
            m_classes[c] = {propertyClass(c), u_isUWhiteSpace(c) != 0};
        const auto agrees = [this](const QString& text) {
            std::vector<WordSpan> quick(size_t(text.size()));
            SpanWriter toQuick{quick.data()};
            if (!quickSpans(text, *this, toQuick))
                return false;
            quick.resize(size_t(toQuick.next - quick.data()));
            std::vector<WordSpan> icu(size_t(text.size()));
            SpanWriter toIcu{icu.data()};
            icuSpans(text, toIcu);
            icu.resize(size_t(toIcu.next - icu.data()));
            return quick == icu;
        };
        const auto agreesAround = [&](char16_t c) {
            const QString x(QChar{c});
            for (const QString& context :
                 {u"%1"_qs, u"a%1"_qs, u"%1a"_qs, u"1%1"_qs, u"%11"_qs, u"a%1a"_qs, u"1%11"_qs,
                  u"%1%1"_qs, u" %1 "_qs, u"%1\n"_qs, u"\r%1"_qs, u"a%11"_qs, u"1%1a"_qs}) {
                if (!agrees(QString(context).replace(u"%1"_qs, x)))
                    return false;
            }
            return true;
        };
        // The contexts' own characters first: without them, nothing is known.
        for (const char16_t c : {u'a', u'1', u' ', u'\n', u'\r'}) {
            if (!agreesAround(c)) {
                m_classes.fill({});
                return;
            }
        }
        for (char16_t c = 0; c < quickEnd; ++c) {
            if (m_classes[c].kind != Break::Unknown && !agreesAround(c))
                m_classes[c] = {};
        }
    }

    CharClass operator()(QChar c) const
    {
        return c.unicode() < quickEnd ? m_classes[c.unicode()] : CharClass{};
    }

private:
    std::array<CharClass, quickEnd> m_classes;
};

} // namespace

void wordSpans(QStringView text, std::vector<WordSpan>& spans)
{
    spans.resize(std::size_t(text.size()));
    SpanWriter writer{spans.data()};
    // ICU's iterator costs most of the tagging: most texts need none of its generality.
    static const QuickClasses classes;
    if (!quickSpans(text, classes, writer)) {
        writer.next = spans.data();
        icuSpans(text, writer);
    }
    spans.resize(std::size_t(writer.next - spans.data()));
}

QList<WordToken> wordTokens(const QString& text)
{
    std::vector<WordSpan> spans;
    wordSpans(text, spans);
    QList<WordToken> tokens;
    tokens.reserve(qsizetype(spans.size()));
    for (const WordSpan& span : spans)
        tokens.append({text.mid(span.position, span.length), span.position, span.kind});
    return tokens;
}

} // namespace Text

#include "text/wordtokens.h"

#include "text/icusupport.h"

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

// A word with its elision split off, and without the narrow no-break spaces that the word rules
// glue to it (they join words in Mongolian) but that French sets before "!", "?", ";" and ":".
void appendWord(QList<WordToken>& tokens, QString word, qsizetype position)
{
    qsizetype leading = 0;
    while (leading < word.size() && word.at(leading) == narrowNoBreakSpace)
        ++leading;
    if (leading > 0) {
        tokens.append({word.left(leading), position, WordToken::Kind::Whitespace});
        word.remove(0, leading);
        position += leading;
    }
    qsizetype trailing = 0;
    while (trailing < word.size() && word.at(word.size() - 1 - trailing) == narrowNoBreakSpace)
        ++trailing;
    const QString spaces = word.right(trailing);
    word.chop(trailing);
    if (!word.isEmpty()) {
        const qsizetype elision = elisionLength(word);
        if (elision > 0) {
            tokens.append({word.left(elision), position, WordToken::Kind::Word});
            tokens.append({word.mid(elision), position + elision, WordToken::Kind::Word});
        } else {
            tokens.append({word, position, WordToken::Kind::Word});
        }
    }
    if (trailing > 0)
        tokens.append({spaces, position + word.size(), WordToken::Kind::Whitespace});
}

} // namespace

QList<WordToken> wordTokens(const QString& text)
{
    QList<WordToken> tokens;
    UBreakIterator* iterator = wordIterator();
    if (text.isEmpty() || !iterator)
        return tokens;
    const UChar* units = Icu::units(text);
    UErrorCode error = U_ZERO_ERROR;
    ubrk_setText(iterator, units, Icu::length(text), &error);
    if (U_FAILURE(error))
        return tokens;

    int32_t start = ubrk_first(iterator);
    for (int32_t end = ubrk_next(iterator); end != UBRK_DONE;
         start = end, end = ubrk_next(iterator)) {
        const QString segment = text.mid(start, end - start);
        if (ubrk_getRuleStatus(iterator) >= UBRK_WORD_NONE_LIMIT) {
            appendWord(tokens, segment, start);
        } else if (allWhitespace(units, start, end)) {
            tokens.append({segment, start, WordToken::Kind::Whitespace});
        } else {
            tokens.append({segment, start, WordToken::Kind::Punctuation});
        }
    }
    // Forget the text: it may not outlive this call.
    static const UChar nothing[1] = {0};
    ubrk_setText(iterator, nothing, 0, &error);
    return tokens;
}

} // namespace Text

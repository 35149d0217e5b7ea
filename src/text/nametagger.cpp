#include "text/nametagger.h"

#include "text/namelexicon.h"

#include <algorithm>

namespace Text {

namespace {

using Kind = WordToken::Kind;

bool isHyphen(const WordToken& token)
{
    return token.kind == Kind::Punctuation &&
           (token.text == u"-" || token.text == u"\u2010" || token.text == u"\u2011");
}

bool isLineBreak(QChar c)
{
    return c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f' || c == u'\u2028' ||
           c == u'\u2029' || c == u'\u0085';
}

// What separates two words of one name: one hyphen, or white space within a line.
bool joinsNames(const WordToken& token)
{
    if (isHyphen(token))
        return true;
    if (token.kind != Kind::Whitespace)
        return false;
    return std::none_of(token.text.cbegin(), token.text.cend(), isLineBreak);
}

bool endsSentence(const WordToken& token)
{
    const QString& t = token.text;
    switch (token.kind) {
    case Kind::Punctuation:
        return t.contains(u'.') || t.contains(u'!') || t.contains(u'?') || t.contains(u'…');
    case Kind::Whitespace:
        return std::any_of(t.cbegin(), t.cend(), isLineBreak);
    case Kind::Word:
        break;
    }
    return false;
}

// The dictionary writes the apostrophe straight.
QString lexiconForm(QStringView word)
{
    QString form = word.toString();
    form.replace(u'\u2019', u'\'');
    return form;
}

struct Letters {
    int count = 0;
    bool firstUpper = false;
    bool allUpper = true;
};

Letters lettersOf(const QString& word)
{
    Letters letters;
    for (qsizetype i = 0; i < word.size(); ++i) {
        char32_t cp = word.at(i).unicode();
        if (word.at(i).isHighSurrogate() && i + 1 < word.size()) {
            cp = QChar::surrogateToUcs4(word.at(i), word.at(i + 1));
            ++i;
        }
        if (!QChar::isLetter(cp))
            continue;
        const bool upper = QChar::isUpper(cp) || QChar::isTitleCase(cp);
        if (letters.count == 0)
            letters.firstUpper = upper;
        letters.allUpper = letters.allUpper && upper;
        ++letters.count;
    }
    if (letters.count == 0)
        letters.allUpper = false;
    return letters;
}

// "SAINT-ÉTIENNE" -> "Saint-Étienne": how the dictionary writes a name set in capitals.
QString titleCased(const QString& word)
{
    QString result = word.toLower();
    bool wordStart = true;
    for (qsizetype i = 0; i < result.size(); ++i) {
        const QChar c = result.at(i);
        if (c.isLetter()) {
            if (wordStart)
                result[i] = c.toUpper();
            wordStart = false;
        } else {
            wordStart = c == u'-' || c == u'\'' || c == u' ';
        }
    }
    return result;
}

std::uint8_t lexiconFlags(const NameLexicon& lexicon, const QString& word, const Letters& letters)
{
    const QString form = lexiconForm(word);
    std::uint8_t flags = lexicon.nameFlags(form);
    if (flags == 0 && letters.allUpper && letters.count >= 2)
        flags = lexicon.nameFlags(titleCased(form));
    return flags;
}

// Joins the word tokens of a compound name that the lexicon knows ("Puy", "-", "en", "-",
// "Velay"; "Côte", "-", "d'", "Ivoire").
QList<WordToken> mergeCompounds(const QString& text, const QList<WordToken>& tokens,
                                const NameLexicon& lexicon)
{
    constexpr qsizetype longest = 12;
    QList<WordToken> merged;
    merged.reserve(tokens.size());
    for (qsizetype i = 0; i < tokens.size();) {
        qsizetype last = i;
        if (tokens[i].kind == Kind::Word) {
            bool hyphen = false;
            for (qsizetype j = i + 1; j < tokens.size() && j - i < longest; ++j) {
                if (isHyphen(tokens[j])) {
                    if (isHyphen(tokens[j - 1]))
                        break;
                    hyphen = true;
                    continue;
                }
                if (tokens[j].kind != Kind::Word)
                    break;
                if (!hyphen)
                    continue;
                const QString candidate =
                    text.mid(tokens[i].position, tokens[j].end() - tokens[i].position);
                if (lexiconFlags(lexicon, candidate, lettersOf(candidate)) != 0)
                    last = j;
            }
        }
        if (last == i) {
            merged.append(tokens[i]);
        } else {
            const qsizetype start = tokens[i].position;
            merged.append({text.mid(start, tokens[last].end() - start), start, Kind::Word});
        }
        i = last + 1;
    }
    return merged;
}

enum class Category {
    Plain,        // not a name
    Known,        // a name of the lexicon
    KnownAtStart, // a name of the lexicon that is also a common word, at a sentence start
    Unknown,      // capitalised, unknown, mid-sentence
    Acronym,      // capitals, unknown
};

struct WordInfo {
    Category category = Category::Plain;
    std::uint8_t flags = 0;
};

WordInfo classify(const NameLexicon& lexicon, const QString& word, bool sentenceStart)
{
    const Letters letters = lettersOf(word);
    if (letters.count == 0 || !letters.firstUpper)
        return {};
    const std::uint8_t flags = lexiconFlags(lexicon, word, letters);
    if (flags != 0) {
        const bool ambiguous = flags & NameLexicon::AlsoCommonWord;
        return {ambiguous && sentenceStart ? Category::KnownAtStart : Category::Known, flags};
    }
    if (lexicon.isCommonWord(lexiconForm(word).toLower()) || letters.count < 2)
        return {};
    if (letters.allUpper)
        return {Category::Acronym, 0};
    if (sentenceStart)
        return {};
    return {Category::Unknown, 0};
}

bool isCandidate(const WordInfo& info)
{
    return info.category != Category::Plain;
}

bool isKnownPerson(const WordInfo& info, std::uint8_t which)
{
    return (info.category == Category::Known || info.category == Category::KnownAtStart) &&
           (info.flags & which);
}

} // namespace

QList<TaggedToken> tagNames(const QString& text, TaggerOptions options)
{
    const NameLexicon& lexicon = NameLexicon::instance();
    const QList<WordToken> tokens = mergeCompounds(text, wordTokens(text), lexicon);
    const qsizetype count = tokens.size();

    QList<WordInfo> infos(count);
    bool sentenceStart = true;
    for (qsizetype i = 0; i < count; ++i) {
        if (tokens[i].kind == Kind::Word) {
            infos[i] = classify(lexicon, tokens[i].text, sentenceStart);
            sentenceStart = false;
        } else if (endsSentence(tokens[i])) {
            sentenceStart = true;
        }
    }

    // The word of the same name on either side, if any.
    const auto neighbour = [&](qsizetype i, qsizetype step) -> const WordInfo* {
        const qsizetype joiner = i + step;
        const qsizetype other = i + 2 * step;
        if (other < 0 || other >= count || !joinsNames(tokens[joiner]) ||
            tokens[other].kind != Kind::Word)
            return nullptr;
        return &infos[other];
    };

    QList<TaggedToken> tagged;
    tagged.reserve(count);
    constexpr std::uint8_t person = NameLexicon::FirstName | NameLexicon::Surname;
    for (qsizetype i = 0; i < count; ++i) {
        const WordInfo& info = infos[i];
        const WordInfo* before = neighbour(i, -1);
        const WordInfo* after = neighbour(i, 1);
        NameTag tag = NameTag::None;
        switch (info.category) {
        case Category::Plain:
            break;
        case Category::KnownAtStart:
            // "Pierre" opening a sentence is a stone unless a name follows.
            if (!after || !isCandidate(*after))
                break;
            [[fallthrough]];
        case Category::Known: {
            const bool personNearby = (before && isKnownPerson(*before, person)) ||
                                      (after && isKnownPerson(*after, person)) ||
                                      ((info.flags & NameLexicon::FirstName) && after &&
                                       after->category == Category::Unknown);
            if ((info.flags & person) && personNearby)
                tag = NameTag::PersonalName;
            else if (info.flags & NameLexicon::Place)
                tag = NameTag::PlaceName;
            else if (info.flags & NameLexicon::Organisation)
                tag = NameTag::OrganizationName;
            else
                tag = NameTag::PersonalName;
            break;
        }
        case Category::Unknown:
            tag = before && isKnownPerson(*before, NameLexicon::FirstName)
                      ? NameTag::PersonalName
                      : NameTag::OrganizationName;
            break;
        case Category::Acronym:
            tag = NameTag::OrganizationName;
            break;
        }
        tagged.append({tokens[i].text, tokens[i].position, tokens[i].kind, tag});
    }

    if (options.testFlag(TaggerOption::JoinNames)) {
        QList<TaggedToken> joined;
        joined.reserve(tagged.size());
        for (qsizetype i = 0; i < tagged.size(); ++i) {
            TaggedToken token = tagged[i];
            if (token.tag != NameTag::None) {
                // A run led by a person is a person; a mixed run is an organisation.
                const NameTag first = token.tag;
                bool same = true;
                while (i + 2 < tagged.size() && joinsNames(tokens[i + 1]) &&
                       tagged[i + 2].tag != NameTag::None) {
                    same = same && tagged[i + 2].tag == first;
                    i += 2;
                }
                token.tag =
                    first == NameTag::PersonalName || same ? first : NameTag::OrganizationName;
                const qsizetype end = tagged[i].position + tagged[i].text.size();
                token.text = text.mid(token.position, end - token.position);
            }
            joined.append(token);
        }
        tagged = joined;
    }

    const bool omitWhitespace = options.testFlag(TaggerOption::OmitWhitespace);
    const bool omitPunctuation = options.testFlag(TaggerOption::OmitPunctuation);
    if (omitWhitespace || omitPunctuation) {
        tagged.removeIf([&](const TaggedToken& token) {
            return (omitWhitespace && token.kind == Kind::Whitespace) ||
                   (omitPunctuation && token.kind == Kind::Punctuation);
        });
    }
    return tagged;
}

} // namespace Text

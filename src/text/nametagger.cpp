/*
 * Tags the words of a French text as places, organisations or people, from lexicon lookups and
 * from the words beside them. tag() works for both public functions: it splits the text, merges
 * hyphenated compounds, classifies every word, and only then picks tags, because a tag can depend
 * on the word that follows. tagNames() copies the tokens out and can join or drop some;
 * nameSpans() returns places only. The buffers and the lexicon memo belong to the thread and are
 * overwritten by its next call, so results are copied out before returning.
 */
#include "text/nametagger.h"

#include "text/namelexicon.h"

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Text {

namespace {

using Kind = WordToken::Kind;

// tag() looks for the same three characters before it calls mergeCompounds(); a hyphen added here
// has to be added there, or its compounds are not merged.
bool isHyphen(QStringView text, const WordSpan& token)
{
    if (token.kind != Kind::Punctuation || token.length != 1)
        return false;
    const QChar c = text[token.position];
    return c == u'-' || c == u'\u2010' || c == u'\u2011';
}

bool isLineBreak(QChar c)
{
    return c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f' || c == u'\u2028' ||
           c == u'\u2029' || c == u'\u0085';
}

// What separates two words of one name: one hyphen, or white space within a line.
bool joinsNames(QStringView text, const WordSpan& token)
{
    if (isHyphen(text, token))
        return true;
    if (token.kind != Kind::Whitespace)
        return false;
    const QStringView t = text.sliced(token.position, token.length);
    return std::none_of(t.cbegin(), t.cend(), isLineBreak);
}

// A line break ends a sentence as a full stop does, so the first word after a heading without
// punctuation is still at a sentence start.
bool endsSentence(QStringView text, const WordSpan& token)
{
    const QStringView t = text.sliced(token.position, token.length);
    switch (token.kind) {
    case Kind::Punctuation:
        return std::any_of(t.cbegin(), t.cend(), [](QChar c) {
            return c == u'.' || c == u'!' || c == u'?' || c == u'…';
        });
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

// Counts letters only: digits, hyphens and apostrophes change nothing here. After a firstOnly
// pass, count and allUpper speak of the first letter alone.
struct Letters {
    int count = 0;
    bool firstUpper = false;
    bool allUpper = true;
};

// With firstOnly, stops at the first letter: most words are settled by it.
Letters lettersOf(QStringView word, bool firstOnly = false)
{
    Letters letters;
    for (qsizetype i = 0; i < word.size(); ++i) {
        char32_t cp = word.at(i).unicode();
        // A surrogate pair is read as one character, so a letter beyond the BMP counts once.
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
        if (firstOnly)
            break;
    }
    // allUpper starts true and is only ever lowered by a letter, so a word such as "2025" would
    // otherwise pass for capitals.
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
            // Other characters do not open a word: "A4B" becomes "A4b".
            wordStart = c == u'-' || c == u'\'' || c == u' ';
        }
    }
    return result;
}

std::uint8_t lexiconFlags(const NameLexicon& lexicon, QStringView word, const Letters& letters)
{
    const QString form = lexiconForm(word);
    // The form as written goes first, so an entry in capitals is found under its own flags. Only a
    // word of two capitals or more that is not listed gets a second try: "LYON" is then looked up
    // as "Lyon".
    std::uint8_t flags = lexicon.nameFlags(form);
    if (flags == 0 && letters.allUpper && letters.count >= 2)
        flags = lexicon.nameFlags(titleCased(form));
    return flags;
}

// The lexicon's answers for each word met, per thread: the same words open sentences and name
// places again and again, and a lookup costs far more than a hash.
class LexiconMemo
{
public:
    struct Answer {
        std::uint8_t flags = 0;  // lexiconFlags()
        std::int8_t common = -1; // isCommonWord() of the lower case, -1 until asked
    };

    // The word's answers, its name flags known.
    Answer& answer(const NameLexicon& lexicon, QStringView word)
    {
        // The key is a view on the text: a word already in the memo is found without building a
        // string.
        const std::u16string_view key(word.utf16(), std::size_t(word.size()));
        auto found = m_answers.find(key);
        if (found == m_answers.end()) {
            // Clearing ends the life of every Answer reference handed out before. Callers must be
            // done with one answer before they ask for the next, as classify() and
            // mergeCompounds() are.
            if (m_answers.size() >= capacity)
                m_answers.clear();
            Answer fresh;
            fresh.flags = lexiconFlags(lexicon, word, lettersOf(word));
            found = m_answers.emplace(std::u16string(key), fresh).first;
        }
        return found->second;
    }

    static bool isCommonWord(const NameLexicon& lexicon, QStringView word, Answer& answer)
    {
        // Asked late because a word with name flags is settled without it; the answer is then kept
        // with the flags.
        if (answer.common < 0)
            answer.common = lexicon.isCommonWord(lexiconForm(word).toLower()) ? 1 : 0;
        return answer.common != 0;
    }

private:
    // is_transparent, together with std::equal_to<>, is what lets find() take a view. Stored
    // strings convert to a view too, so both hash alike.
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::u16string_view word) const
        {
            return std::hash<std::u16string_view>()(word);
        }
    };
    static constexpr std::size_t capacity = 16384; // forgets all beyond, to bound memory

    std::unordered_map<std::u16string, Answer, Hash, std::equal_to<>> m_answers;
};

// Joins the word tokens of a compound name that the lexicon knows ("Puy", "-", "en", "-",
// "Velay"; "Côte", "-", "d'", "Ivoire").
void mergeCompounds(QStringView text, const std::vector<WordSpan>& tokens,
                    const NameLexicon& lexicon, LexiconMemo& memo, std::vector<WordSpan>& merged)
{
    // In tokens, hyphens included: "Puy-en-Velay" takes five. The limit keeps a long hyphenated
    // chain from costing a lookup for every pair of its words.
    constexpr std::size_t longest = 12;
    merged.clear();
    merged.reserve(tokens.size());
    for (std::size_t i = 0; i < tokens.size();) {
        std::size_t last = i;
        if (tokens[i].kind == Kind::Word) {
            bool hyphen = false;
            for (std::size_t j = i + 1; j < tokens.size() && j - i < longest; ++j) {
                if (isHyphen(text, tokens[j])) {
                    // Two hyphens in a row end the compound.
                    if (isHyphen(text, tokens[j - 1]))
                        break;
                    hyphen = true;
                    continue;
                }
                if (tokens[j].kind != Kind::Word)
                    break;
                // Words that touch without any hyphen so far, such as an elided article and its
                // noun, are no candidate yet. Once a hyphen has been met they are, which is how
                // "d'" and "Ivoire" both get into "Côte-d'Ivoire".
                if (!hyphen)
                    continue;
                const QStringView candidate =
                    text.sliced(tokens[i].position, tokens[j].end() - tokens[i].position);
                // The loop goes on after a hit, so the longest known compound wins. For
                // "Puy-en-Velay", j = 2 asks for "Puy-en" and j = 4 for the whole; if the latter
                // is known, last is 4 and the outer loop resumes at token 5.
                if (memo.answer(lexicon, candidate).flags != 0)
                    last = j;
            }
        }
        if (last == i) {
            merged.push_back(tokens[i]);
        } else {
            const qsizetype start = tokens[i].position;
            merged.push_back({start, tokens[last].end() - start, Kind::Word});
        }
        i = last + 1;
    }
}

enum class Category {
    Plain,        // not a name
    Known,        // a name of the lexicon
    KnownAtStart, // a name of the lexicon that is also a common word, at a sentence start
    Unknown,      // capitalised, unknown, mid-sentence
    Acronym,      // capitals, unknown
};

// flags are the lexicon's and stay 0 unless the category is Known or KnownAtStart.
struct WordInfo {
    Category category = Category::Plain;
    std::uint8_t flags = 0;
};

// Tests run from cheap to costly, and the lexicon is asked only about words with a capital first
// letter. The word must not be empty, since its first unit is read at once.
WordInfo classify(const NameLexicon& lexicon, LexiconMemo& memo, QStringView word,
                  bool sentenceStart)
{
    // Most words start with a small ASCII letter.
    if ((word.front() >= u'a' && word.front() <= u'z') || !lettersOf(word, true).firstUpper)
        return {};
    const Letters letters = lettersOf(word);
    LexiconMemo::Answer& answer = memo.answer(lexicon, word);
    const std::uint8_t flags = answer.flags;
    // Name flags win over the common word test: a name that is also a common word stays a name
    // mid-sentence, and is only put in doubt at a sentence start.
    if (flags != 0) {
        const bool ambiguous = flags & NameLexicon::AlsoCommonWord;
        return {ambiguous && sentenceStart ? Category::KnownAtStart : Category::Known, flags};
    }
    if (LexiconMemo::isCommonWord(lexicon, word, answer) || letters.count < 2)
        return {};
    // Comes before the sentence start test because capitals throughout still mean something there,
    // while a single leading capital does not.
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

// which is a mask: when it holds both person flags, either one is enough.
bool isKnownPerson(const WordInfo& info, std::uint8_t which)
{
    return (info.category == Category::Known || info.category == Category::KnownAtStart) &&
           (info.flags & which);
}

// One thread's work on a text: its tokens, compound names merged, and the tag of each; and the
// lexicon's answers so far.
struct Tagging {
    // words is the plain split and tokens the merged one; infos and tags have one element per
    // token, at the same index.
    std::vector<WordSpan> words;
    std::vector<WordSpan> tokens;
    std::vector<WordInfo> infos;
    std::vector<NameTag> tags;
    LexiconMemo memo;
};

void tag(QStringView text, Tagging& tagging)
{
    const NameLexicon& lexicon = NameLexicon::instance();
    wordSpans(text, tagging.words);
    // Compounds are joined by hyphens: most texts keep their words as they are.
    if (text.contains(u'-') || text.contains(u'\u2010') || text.contains(u'\u2011'))
        mergeCompounds(text, tagging.words, lexicon, tagging.memo, tagging.tokens);
    else
        std::swap(tagging.words, tagging.tokens);
    // From here on words is spent: it holds the unmerged split or, after the swap, what tokens
    // held before.
    const std::vector<WordSpan>& tokens = tagging.tokens;
    const auto count = static_cast<qsizetype>(tokens.size());

    std::vector<WordInfo>& infos = tagging.infos;
    infos.assign(tokens.size(), WordInfo());
    // The start of the text counts as a sentence start. Every word ends that state, but other
    // separators leave it alone, so a name after an opening quotation mark is still at the start.
    bool sentenceStart = true;
    for (qsizetype i = 0; i < count; ++i) {
        if (tokens[i].kind == Kind::Word) {
            infos[i] = classify(lexicon, tagging.memo,
                                text.sliced(tokens[i].position, tokens[i].length), sentenceStart);
            sentenceStart = false;
        } else if (endsSentence(text, tokens[i])) {
            sentenceStart = true;
        }
    }

    // The word of the same name on either side, if any.
    const auto neighbour = [&](qsizetype i, qsizetype step) -> const WordInfo* {
        // Names alternate with their separators, so the other word is two tokens away. Testing
        // other against both ends first also keeps joiner in range. Words that touch, with no
        // separator between them, are not neighbours.
        const qsizetype joiner = i + step;
        const qsizetype other = i + 2 * step;
        if (other < 0 || other >= count || !joinsNames(text, tokens[joiner]) ||
            tokens[other].kind != Kind::Word)
            return nullptr;
        return &infos[other];
    };

    tagging.tags.assign(tokens.size(), NameTag::None);
    constexpr std::uint8_t person = NameLexicon::FirstName | NameLexicon::Surname;
    for (qsizetype i = 0; i < count; ++i) {
        const WordInfo& info = infos[i];
        // Most words are no candidate: spare them the neighbours.
        if (info.category == Category::Plain)
            continue;
        const WordInfo* before = neighbour(i, -1);
        const WordInfo* after = neighbour(i, 1);
        NameTag& tag = tagging.tags[i];
        switch (info.category) {
        case Category::Plain:
            break;
        // "Pierre Curie" at a sentence start goes on to the Known rules; "Pierre" followed by a
        // comma or by a small-letter common word keeps no tag.
        case Category::KnownAtStart:
            // "Pierre" opening a sentence is a stone unless a name follows.
            if (!after || !isCandidate(*after))
                break;
            [[fallthrough]];
        case Category::Known: {
            // Neighbours are judged by their category and lexicon flags, not by tags already
            // given, so the direction of the loop does not matter. An unknown capitalised word
            // supports only a first name before it, not a surname.
            const bool personNearby = (before && isKnownPerson(*before, person)) ||
                                      (after && isKnownPerson(*after, person)) ||
                                      ((info.flags & NameLexicon::FirstName) && after &&
                                       after->category == Category::Unknown);
            // A word flagged FirstName and Place (4 + 1 = 5) is a person beside another person or
            // before an unknown name, and a place when alone. Place comes before Organisation when
            // a word has both flags.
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
            // Only a first name directly before makes an unknown word a person; after a known
            // surname it is still an organisation.
            tag = before && isKnownPerson(*before, NameLexicon::FirstName)
                      ? NameTag::PersonalName
                      : NameTag::OrganizationName;
            break;
        case Category::Acronym:
            tag = NameTag::OrganizationName;
            break;
        }
    }
}

// Reused by each thread: most texts need no allocation at all.
Tagging& scratch()
{
    // One instance per thread needs no lock, but the reference is good only until the same thread
    // tags another text.
    thread_local Tagging tagging;
    return tagging;
}

} // namespace

QList<TaggedToken> tagNames(const QString& text, TaggerOptions options)
{
    Tagging& tagging = scratch();
    tag(text, tagging);
    const std::vector<WordSpan>& tokens = tagging.tokens;

    QList<TaggedToken> tagged;
    tagged.reserve(qsizetype(tokens.size()));
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const WordSpan& token = tokens[i];
        tagged.append(
            {text.mid(token.position, token.length), token.position, token.kind, tagging.tags[i]});
    }

    // Joining has to come before the omissions below: it uses the same index in tagged and in
    // tokens, and removing separators first would shift them apart.
    if (options.testFlag(TaggerOption::JoinNames)) {
        QList<TaggedToken> joined;
        joined.reserve(tagged.size());
        for (qsizetype i = 0; i < tagged.size(); ++i) {
            TaggedToken token = tagged[i];
            if (token.tag != NameTag::None) {
                // A run led by a person is a person; a mixed run is an organisation.
                const NameTag first = token.tag;
                bool same = true;
                // Steps over one separator and one name at a time and leaves i on the last name of
                // the run, so the outer loop carries on after it.
                while (i + 2 < tagged.size() && joinsNames(text, tokens[size_t(i + 1)]) &&
                       tagged[i + 2].tag != NameTag::None) {
                    same = same && tagged[i + 2].tag == first;
                    i += 2;
                }
                token.tag =
                    first == NameTag::PersonalName || same ? first : NameTag::OrganizationName;
                // "Marie Curie" at the start of a text: i ends on "Curie", at position 6 with 5
                // units, so end is 11 and the text is cut from 0 to 11, separator as written.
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
        // Names have the kind Word, joined ones included, so they stay even when their text
        // contains a space or a hyphen. Positions still refer to the full text.
        tagged.removeIf([&](const TaggedToken& token) {
            return (omitWhitespace && token.kind == Kind::Whitespace) ||
                   (omitPunctuation && token.kind == Kind::Punctuation);
        });
    }
    return tagged;
}

QList<NameSpan> nameSpans(QStringView text)
{
    Tagging& tagging = scratch();
    tag(text, tagging);
    QList<NameSpan> names;
    // Runs are not joined here: "Marie Curie" gives two spans, 0 to 5 and 6 to 11, when both words
    // are tagged. A merged compound is one token and so one span.
    for (std::size_t i = 0; i < tagging.tokens.size(); ++i) {
        if (tagging.tags[i] != NameTag::None)
            names.append({tagging.tokens[i].position, tagging.tokens[i].length, tagging.tags[i]});
    }
    return names;
}

} // namespace Text

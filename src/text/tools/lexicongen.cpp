// Build-time tool: compiles the French morphological Hunspell dictionary into the name tagger's
// lexicon. Usage: lexicongen <fr.dic> <fr.aff> <output>
//
// Output layout (little endian), two sections one after the other, names then common words:
//   "OLXLEX01"
//   per section: u32 entryCount, u32 blockCount, u32 blockOffset[blockCount], u32 dataSize, data
// Entries are sorted by their UTF-8 bytes and front-coded in blocks of kBlockSize: each entry is
// u8 sharedPrefix, u8 suffixLength, suffix bytes, then one flag byte in the names section.
// The first entry of a block shares nothing, so a block can be read on its own.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The output stores the number of blocks but not this size, so changing it changes how the data
// must be read. With 40 entries, blocks start at entries 0, 16 and 32.
constexpr std::size_t kBlockSize = 16;

// Must match namelexicon.h.
enum NameFlag : std::uint8_t {
    // Single bits, so one word can carry several: a first name that is also a surname gets 4 | 8 =
    // 12. The statistics at the end of main walk these bits by position, so their order matters
    // there as well as in the written flag byte.
    Place = 1,
    Organisation = 2,
    FirstName = 4,
    Surname = 8,
    // Its lower-case form is a common word of the dictionary ("Pierre", "Rose").
    AlsoCommonWord = 16,
};

// Stream extraction skips runs of whitespace, a trailing carriage return included, so a blank line
// gives an empty vector.
std::vector<std::string> splitSpaces(const std::string& line)
{
    std::vector<std::string> fields;
    std::istringstream in(line);
    std::string field;
    while (in >> field)
        fields.push_back(field);
    return fields;
}

// UTF-8 decoding into code points; the dictionary is valid UTF-8.
std::u32string decode(std::string_view s)
{
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        // The lead byte tells how many continuation bytes follow. 'É' is C3 89: 0xC3 gives one
        // extra byte and the bits 3, then (3 << 6) | 9 = 0xC9.
        int extra = b < 0x80 ? 0 : b < 0xE0 ? 1 : b < 0xF0 ? 2 : 3;
        char32_t c = extra == 0   ? b
                     : extra == 1 ? (b & 0x1F)
                     : extra == 2 ? (b & 0x0F)
                                  : (b & 0x07);
        ++i;
        // The size test keeps a sequence cut short at the end of the input from reading past it.
        for (; extra > 0 && i < s.size(); --extra, ++i)
            c = (c << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
        out.push_back(c);
    }
    return out;
}

// Undoes decode for valid UTF-8, so words and flags can go to code points and back and still match
// as map keys. 'œ' is 0x153, in the two-byte range: 0xC0 | 5 = C5, then 0x80 | 0x13 = 93.
std::string encode(const std::u32string& s)
{
    std::string out;
    for (const char32_t c : s) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

// Case mapping for the letters of French words and names; the dictionary needs no more.
char32_t lower(char32_t c)
{
    // These capitals sit 32 below their small letters: 'É' 0xC9 becomes 0xE9. 0xD7 is the
    // multiplication sign, which lies inside the range but has no case.
    if ((c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7))
        return c + 32;
    if (c >= 0x100 && c <= 0x17F && c != 0x130 && c != 0x131 && c != 0x138 && c != 0x149 &&
        c != 0x17F) {
        // Latin Extended-A pairs; the odd ranges have their capitals on odd code points.
        const bool oddCapitals = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        // Pairs are neighbours with the capital first: 'Œ' 0x152 is even and becomes 0x153, while
        // 'Ź' 0x179 is odd and becomes 0x17A.
        const bool isCapital = oddCapitals ? (c % 2 == 1) : (c % 2 == 0);
        return isCapital ? c + 1 : c;
    }
    if (c == 0x178)
        return 0xFF;
    return c;
}

// A capital is whatever lower changes, so digits and punctuation are not capitals. Extending lower
// therefore also shifts the shape tests below and which words main accepts as common.
bool isUpper(char32_t c)
{
    return lower(c) != c;
}

std::u32string lowered(std::u32string w)
{
    for (char32_t& c : w)
        c = lower(c);
    return w;
}

// Reaches further than the mappings in lower: code points from 0x180 to 0x24F are letters here but
// never capitals. 0xD7 and 0xF7 are the multiplication and division signs.
bool isLetter(char32_t c)
{
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') ||
           (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7);
}

// Digits and punctuation are ignored as long as one letter is present. The length test keeps a
// lone capital such as "A" from passing as an acronym.
bool allCapitals(const std::u32string& w)
{
    bool anyLetter = false;
    for (const char32_t c : w) {
        if (isLetter(c)) {
            anyLetter = true;
            if (!isUpper(c))
                return false;
        }
    }
    return anyLetter && w.size() >= 2;
}

// A capital after a lower-case letter, as brands write them ("YouTube", "PayPal").
bool innerCapital(const std::u32string& w)
{
    for (std::size_t i = 1; i < w.size(); ++i) {
        // The previous character must be a lower-case letter, so the 'D' in "Saint-Denis" does not
        // count because it follows a hyphen.
        if (isUpper(w[i]) && isLetter(w[i - 1]) && !isUpper(w[i - 1]))
            return true;
    }
    return false;
}

// A capital followed by lower-case letters, with hyphens, apostrophes or spaces between words.
bool titleCaseWord(const std::u32string& w)
{
    if (w.size() < 2 || !isUpper(w[0]))
        return false;
    bool anyLower = false;
    for (std::size_t i = 1; i < w.size(); ++i) {
        const char32_t c = w[i];
        if (c == U'-' || c == U'\'')
            continue;
        if (!isLetter(c))
            return false;
        // Later capitals are accepted, as in "Côte-d'Ivoire", but at least one lower-case letter
        // is required, which keeps acronyms out.
        anyLower = anyLower || !isUpper(c);
    }
    return anyLower;
}

// One suffix rule of the affix file.
struct SuffixRule {
    std::u32string strip;
    std::u32string add;
    // Condition elements, matched against the end of the stem: a set of code points, negated or
    // not; an empty non-negated set is the '.' wildcard.
    struct Element {
        std::u32string chars;
        bool negated = false;
        bool any = false;
    };
    std::vector<Element> condition;

    // Tests the stem before anything is removed from it. A true result also guarantees that the
    // stem is at least as long as strip, which main relies on when it cuts the ending off.
    bool applies(const std::u32string& stem) const
    {
        if (stem.size() < strip.size() || stem.size() < condition.size())
            return false;
        if (stem.compare(stem.size() - strip.size(), strip.size(), strip) != 0)
            return false;
        // The condition is aligned with the end of the stem: two elements against "cheval" look at
        // 'a' and 'l'. An empty condition accepts any stem that ends in strip.
        const std::size_t start = stem.size() - condition.size();
        for (std::size_t i = 0; i < condition.size(); ++i) {
            const Element& e = condition[i];
            if (e.any)
                continue;
            const bool in = e.chars.find(stem[start + i]) != std::u32string::npos;
            // A plain set fails when the character is absent, a negated one when it is present;
            // both cases are the two values being equal.
            if (in == e.negated)
                return false;
        }
        return true;
    }
};

// Each element stands for one character of the stem: "[^aeiou]l" gives two, a negated set of five
// vowels and the single letter 'l'.
std::vector<SuffixRule::Element> parseCondition(const std::u32string& text)
{
    std::vector<SuffixRule::Element> elements;
    for (std::size_t i = 0; i < text.size(); ++i) {
        SuffixRule::Element e;
        if (text[i] == U'.') {
            e.any = true;
        } else if (text[i] == U'[') {
            std::size_t j = i + 1;
            if (j < text.size() && text[j] == U'^') {
                e.negated = true;
                ++j;
            }
            for (; j < text.size() && text[j] != U']'; ++j)
                e.chars.push_back(text[j]);
            // Leaves i on the closing bracket, which the loop increment then steps over. Without a
            // closing bracket the set runs to the end of the text and the loop stops.
            i = j;
        } else {
            e.chars.push_back(text[i]);
        }
        elements.push_back(e);
    }
    return elements;
}

// Affix files write "0" for nothing to strip or nothing to add.
std::u32string zeroIsEmpty(const std::string& field)
{
    return field == "0" ? std::u32string() : decode(field);
}

// Rules are grouped under their flag as raw UTF-8, the same form splitFlags produces, so main can
// look them up directly.
std::map<std::string, std::vector<SuffixRule>> readSuffixRules(std::istream& aff)
{
    std::map<std::string, std::vector<SuffixRule>> rules;
    std::string line;
    while (std::getline(aff, line)) {
        const std::vector<std::string> f = splitSpaces(line);
        if (f.size() < 5 || f[0] != "SFX")
            continue; // headers have four fields
        SuffixRule rule;
        rule.strip = zeroIsEmpty(f[2]);
        // Drops the continuation flags after a slash, so a form made by one rule is not extended
        // by another. Without a slash, find returns npos and the whole field is kept.
        const std::string add = f[3].substr(0, f[3].find('/'));
        rule.add = zeroIsEmpty(add);
        rule.condition =
            f[4] == "." ? std::vector<SuffixRule::Element>{} : parseCondition(decode(f[4]));
        rules[f[1]].push_back(std::move(rule));
    }
    return rules;
}

// Flags are two code points each ("FLAG long").
std::vector<std::string> splitFlags(std::string_view flags)
{
    std::vector<std::string> out;
    const std::u32string cps = decode(flags);
    // Pairs are cut by code point rather than by byte, since a flag may contain non-ASCII
    // characters. An odd code point left at the end is dropped.
    for (std::size_t i = 0; i + 1 < cps.size(); i += 2)
        out.push_back(encode(cps.substr(i, 2)));
    return out;
}

// Serialising depends on the order of entries: sorted neighbours share long prefixes. main fills
// them from a std::map and a std::set, whose string comparison is by unsigned byte and so gives
// the order the format needs.
struct Section {
    std::vector<std::pair<std::string, std::uint8_t>> entries; // sorted, unique

    std::string serialise(bool withFlags) const
    {
        std::string data;
        std::vector<std::uint32_t> blockOffsets;
        std::string previous;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const std::string& word = entries[i].first;
            std::size_t shared = 0;
            if (i % kBlockSize == 0) {
                // Offsets count from the start of the data, not of the section or file.
                blockOffsets.push_back(static_cast<std::uint32_t>(data.size()));
            } else {
                // Prefixes are compared by byte and may end inside a UTF-8 character. "chante"
                // after "chant" shares 5 bytes and is stored as 5, 1, 'e'. The cap at 255 keeps
                // the count within its single byte.
                while (shared < word.size() && shared < previous.size() &&
                       word[shared] == previous[shared] && shared < 255)
                    ++shared;
            }
            const std::size_t suffix = word.size() - shared;
            if (suffix > 255)
                throw std::runtime_error("word too long: " + word);
            data.push_back(static_cast<char>(shared));
            data.push_back(static_cast<char>(suffix));
            data.append(word, shared, suffix);
            if (withFlags)
                data.push_back(static_cast<char>(entries[i].second));
            previous = word;
        }
        std::string out;
        // Writes the low byte first whatever the host's byte order: 258 becomes 02 01 00 00.
        auto put32 = [&out](std::uint32_t v) {
            for (int i = 0; i < 4; ++i)
                out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
        };
        put32(static_cast<std::uint32_t>(entries.size()));
        put32(static_cast<std::uint32_t>(blockOffsets.size()));
        for (const std::uint32_t offset : blockOffsets)
            put32(offset);
        put32(static_cast<std::uint32_t>(data.size()));
        out += data;
        return out;
    }
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::cerr << "usage: lexicongen <fr.dic> <fr.aff> <output>\n";
        return 2;
    }
    std::ifstream dic(argv[1]);
    std::ifstream aff(argv[2]);
    if (!dic || !aff) {
        std::cerr << "lexicongen: cannot read the French dictionary " << argv[1] << " / " << argv[2]
                  << " (Debian package hunspell-fr-comprehensive)\n";
        return 1;
    }

    const auto suffixRules = readSuffixRules(aff);
    const std::string forbidden = "{}";

    std::map<std::string, std::uint8_t> names;
    // Base words alone, without their inflected forms, which go to common. The AlsoCommonWord test
    // reads this set, so a name matching merely an inflected form does not get that bit.
    std::set<std::string> lemmas;
    std::set<std::string> common;
    std::string line;
    std::getline(dic, line); // entry count
    std::size_t lines = 0;
    while (std::getline(dic, line)) {
        const std::vector<std::string> fields = splitSpaces(line);
        if (fields.empty())
            continue;
        ++lines;
        const std::string& head = fields[0];
        const std::size_t slash = head.find('/');
        const std::string word = head.substr(0, slash);
        const std::vector<std::string> flags =
            slash == std::string::npos ? std::vector<std::string>{}
                                       : splitFlags(std::string_view(head).substr(slash + 1));
        // Such entries are dropped before they can reach either section.
        if (std::find(flags.begin(), flags.end(), forbidden) != flags.end())
            continue;
        // An entry may have several "po:" fields, and each can add its own bit below.
        std::set<std::string> parts;
        for (std::size_t i = 1; i < fields.size(); ++i) {
            if (fields[i].rfind("po:", 0) == 0)
                parts.insert(fields[i].substr(3));
        }
        const std::u32string cps = decode(word);
        if (cps.empty())
            continue;

        std::uint8_t flag = 0;
        // The shape decides: "SNCF" and "YouTube" become organisations, "Paris" a place.
        if (parts.count("npr"))
            flag |= allCapitals(cps) || innerCapital(cps) ? Organisation : Place;
        if (parts.count("prn"))
            flag |= FirstName;
        if (parts.count("patr"))
            flag |= Surname;
        // Countries and regions are common nouns here ("France", "Maroc"), acronyms too ("SNCF").
        if (parts.count("nom") && isUpper(cps[0])) {
            if (allCapitals(cps))
                flag |= Organisation;
            else if (titleCaseWord(cps))
                flag |= Place;
        }
        if (flag != 0) {
            // The same spelling may occur on several lines, so the bits are merged rather than
            // replaced. The entry ends here: names are not inflected and do not enter the common
            // words.
            names[word] |= flag;
            continue;
        }
        if (isUpper(cps[0]) || !isLetter(cps[0]))
            continue; // only words that a sentence start can capitalise

        lemmas.insert(word);
        common.insert(word);
        for (const std::string& f : flags) {
            const auto rules = suffixRules.find(f);
            // A flag without suffix rules, such as one for prefixes, adds no forms.
            if (rules == suffixRules.end())
                continue;
            for (const SuffixRule& rule : rules->second) {
                if (!rule.applies(cps))
                    continue;
                // With strip "al" and add "aux", "cheval" keeps its first 4 letters and becomes
                // "chevaux". The subtraction cannot wrap because applies has already checked the
                // length.
                std::u32string form = cps.substr(0, cps.size() - rule.strip.size()) + rule.add;
                common.insert(encode(form));
            }
        }
    }
    // Catches a wrong input file before anything is written. The count covers the non-blank lines
    // after the first, skipped entries included.
    if (lines < 1000 || names.empty()) {
        std::cerr << "lexicongen: " << argv[1] << " does not look like the French dictionary\n";
        return 1;
    }

    Section nameSection;
    for (const auto& [word, flag] : names) {
        const bool alsoCommon = lemmas.count(encode(lowered(decode(word)))) != 0;
        nameSection.entries.emplace_back(
            word, static_cast<std::uint8_t>(flag | (alsoCommon ? AlsoCommonWord : 0)));
    }
    Section commonSection;
    // The zero is a filler: this section is serialised without flag bytes.
    for (const std::string& word : common)
        commonSection.entries.emplace_back(word, 0);

    // The whole output is built in memory before the file is opened, so a word too long for the
    // format throws before an existing output is truncated.
    std::string out = "OLXLEX01";
    out += nameSection.serialise(true);
    out += commonSection.serialise(false);

    std::ofstream file(argv[3], std::ios::binary | std::ios::trunc);
    file.write(out.data(), static_cast<std::streamsize>(out.size()));
    // A failed open is caught here too, because writing to an unopened stream sets its error
    // state.
    if (!file) {
        std::cerr << "lexicongen: cannot write " << argv[3] << "\n";
        return 1;
    }
    std::size_t counts[5] = {};
    for (const auto& [word, flag] : nameSection.entries) {
        // Bit 0 is Place and bit 4 AlsoCommonWord, in the order printed below. A word with several
        // bits is counted under each, so the counts can add up to more than the number of names.
        for (int bit = 0; bit < 5; ++bit)
            counts[bit] += (flag >> bit) & 1;
    }
    std::cout << "lexicongen: " << names.size() << " names (" << counts[0] << " places, "
              << counts[1] << " organisations, " << counts[2] << " first names, " << counts[3]
              << " surnames; " << counts[4] << " also common words), " << common.size()
              << " common forms, " << out.size() << " bytes\n";
    return 0;
}

// Checks the 52 name lists in names/lists/ that Corvella's suggestions are
// drawn from (made by tools/make-names from SSA birth records), against the
// words the tool excludes (names/lists/excluded.txt), its sex-share rule and
// the weights of the two lists whose names come from a wider window.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <iterator>
#include <map>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#ifndef NAME_LISTS_DIR
#error "NAME_LISTS_DIR must name the folder holding MaleA.txt ... FemaleZ.txt"
#endif

namespace {

constexpr int slots = 200;

struct ListCase {
    std::string name; // e.g. "MaleK"
    char letter;
    int min_distinct;
    int max_distinct;
};

void PrintTo(const ListCase& c, std::ostream* os) { *os << c.name; }

// Lists whose number of different names is fixed; every other list holds
// between 100 and 199.
struct Fixed {
    const char* name;
    int distinct;
};
constexpr std::array<Fixed, 14> fixed_lists { {
    { "MaleK", 200 },
    { "MaleR", 200 },
    { "FemaleT", 200 },
    { "MaleI", 80 },
    { "MaleQ", 20 },
    { "MaleU", 70 },
    { "MaleX", 16 },
    { "MaleY", 71 },
    { "FemaleO", 99 },
    { "FemaleQ", 20 },
    { "FemaleU", 46 },
    { "FemaleW", 53 },
    { "FemaleX", 15 },
    { "FemaleY", 77 },
} };

std::vector<ListCase> all_lists()
{
    std::vector<ListCase> cases;
    for (const char* sex : { "Male", "Female" }) {
        for (char letter = 'A'; letter <= 'Z'; ++letter) {
            ListCase c { std::string(sex) + letter, letter, 100, 199 };
            for (const Fixed& f : fixed_lists) {
                if (c.name == f.name)
                    c.min_distinct = c.max_distinct = f.distinct;
            }
            cases.push_back(c);
        }
    }
    return cases;
}

// Words the birth records hold where parents gave no name.
const std::set<std::string>& placeholders()
{
    static const std::set<std::string> words {
        "baby",
        "babyboy",
        "babygirl",
        "babyg",
        "boy",
        "girl",
        "male",
        "female",
        "infant",
        "infantof",
        "infantboy",
        "infantgirl",
        "infboy",
        "unknown",
        "unkown",
        "unk",
        "notnamed",
        "unnamed",
        "noname",
        "nonamegiven",
        "nogivenname",
        "childnotnamed",
        "child",
        "na",
        "name",
        "newborn",
        "fnu",
        "void",
        "none",
        "bb",
        "bg",
    };
    return words;
}

std::string lower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char ch) { return std::tolower(ch); });
    return s;
}

// Reads the file whole; splits it into lines, each of which must have ended
// with '\n'. `complete` is false if the last line lacks its newline.
std::vector<std::string> read_lines(const std::string& path, bool& opened, bool& complete)
{
    std::ifstream in(path, std::ios::binary);
    opened = static_cast<bool>(in);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    complete = text.empty() || text.back() == '\n';
    std::vector<std::string> lines;
    std::istringstream split(text);
    for (std::string line; std::getline(split, line);)
        lines.push_back(line);
    return lines;
}

// The words tools/make-names leaves out of every list, from the file it writes
// beside them: "word<TAB>reason" lines, '#' starting a comment.
const std::map<std::string, std::string>& excluded()
{
    static const std::map<std::string, std::string> words = [] {
        std::map<std::string, std::string> out;
        bool opened = false;
        bool complete = false;
        for (const std::string& line : read_lines(std::string(NAME_LISTS_DIR) + "/excluded.txt", opened, complete)) {
            if (line.empty() || line[0] == '#')
                continue;
            const size_t tab = line.find('\t');
            out[line.substr(0, tab)] = tab == std::string::npos ? "" : line.substr(tab + 1);
        }
        return out;
    }();
    return words;
}

// The different names of one list, e.g. "MaleR".
std::set<std::string> names_in(const std::string& list)
{
    bool opened = false;
    bool complete = false;
    const std::vector<std::string> lines
        = read_lines(std::string(NAME_LISTS_DIR) + "/" + list + ".txt", opened, complete);
    return { lines.begin(), lines.end() };
}

// How many lines each name of one list fills.
std::map<std::string, int> lines_per_name(const std::string& list)
{
    bool opened = false;
    bool complete = false;
    std::map<std::string, int> out;
    for (const std::string& n : read_lines(std::string(NAME_LISTS_DIR) + "/" + list + ".txt", opened, complete))
        ++out[n];
    return out;
}

class NameLists : public ::testing::TestWithParam<ListCase> { };

TEST_P(NameLists, HoldsWellFormedWeightedNames)
{
    const ListCase& c = GetParam();
    bool opened = false;
    bool complete = false;
    const std::vector<std::string> lines
        = read_lines(std::string(NAME_LISTS_DIR) + "/" + c.name + ".txt", opened, complete);
    ASSERT_TRUE(opened) << c.name << ".txt is missing";
    EXPECT_TRUE(complete) << "last line lacks its newline";
    ASSERT_EQ(lines.size(), static_cast<size_t>(slots));

    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& n = lines[i];
        SCOPED_TRACE("line " + std::to_string(i + 1) + ": '" + n + "'");
        ASSERT_FALSE(n.empty());
        EXPECT_EQ(n[0], c.letter);
        EXPECT_GE(n.size(), 2u);
        EXPECT_LE(n.size(), 12u);
        EXPECT_NE(n.back(), ' ');
        for (char ch : n) {
            const bool latin = (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
            EXPECT_TRUE(latin || ch == '-' || ch == '.') << "character code " << static_cast<int>(ch);
        }
        EXPECT_EQ(placeholders().count(lower(n)), 0u) << "placeholder entry";
        EXPECT_EQ(excluded().count(lower(n)), 0u) << "excluded word";
    }

    // A name's repeats stand together, and a more given name (earlier) never
    // has fewer lines than a less given one after it.
    std::vector<std::string> order;
    std::vector<int> runs;
    for (const std::string& n : lines) {
        if (!order.empty() && order.back() == n) {
            ++runs.back();
        } else {
            order.push_back(n);
            runs.push_back(1);
        }
    }
    const std::set<std::string> distinct(order.begin(), order.end());
    EXPECT_EQ(distinct.size(), order.size()) << "a name's repeats are apart";
    for (size_t i = 1; i < runs.size(); ++i) {
        EXPECT_GE(runs[i - 1], runs[i]) << order[i - 1] << " has fewer lines than " << order[i];
    }
    EXPECT_GE(static_cast<int>(distinct.size()), c.min_distinct);
    EXPECT_LE(static_cast<int>(distinct.size()), c.max_distinct);
}

INSTANTIATE_TEST_SUITE_P(All, NameLists, ::testing::ValuesIn(all_lists()),
    [](const ::testing::TestParamInfo<ListCase>& info) { return info.param.name; });

// Every exclusion carries its reason, and the words found in the records that
// are not given names (brands, places, words, surnames, a suffix, two names
// run together, typing errors) stay excluded. A typing error's reason names
// the name it mistypes, which stands in a list of its letter.
TEST(ExcludedWords, ListedWithReasons)
{
    ASSERT_FALSE(excluded().empty()) << "excluded.txt is missing or empty";
    const std::string typo = "typing error of ";
    for (const auto& [word, reason] : excluded()) {
        EXPECT_EQ(word, lower(word));
        EXPECT_FALSE(reason.empty()) << word << " has no reason";
        if (reason.rfind(typo, 0) == 0) {
            const std::string meant = reason.substr(typo.size());
            ASSERT_FALSE(meant.empty()) << word;
            const std::string letter(1, meant[0]);
            EXPECT_EQ(lower(letter), word.substr(0, 1)) << word << ": " << reason;
            EXPECT_TRUE(names_in("Male" + letter).count(meant) == 1 || names_in("Female" + letter).count(meant) == 1)
                << word << ": " << meant << " stands in no list";
        }
    }
    for (const char* word : { "uber", "ruger", "wrangler", "lexus", "kartier", "hennessy", "omni", "utah", "vegas",
             "lucky", "riot", "forever", "smith", "williams", "junior", "maryjane", "oliviagrace", "oliviarose",
             "victormanuel", "isacc", "isaih", "isaiha", "gabrial", "pheonix", "fransisco", "wiliam", "xaiver",
             "samual", "olliver", "ulysess", "ulysees", "ulysee", "ulyess", "pheobe", "genisis", "genessis",
             "victorya", "ursala", "navaeh", "naveah" }) {
        EXPECT_EQ(excluded().count(word), 1u) << word;
    }
}

// Spellings that many parents chose are names, not typing errors, though the
// name they respell is far more common.
TEST(ExcludedWords, ChosenSpellingsStand)
{
    EXPECT_EQ(names_in("MaleI").count("Issac"), 1u);
    EXPECT_EQ(names_in("MaleM").count("Micheal"), 1u);
    EXPECT_EQ(names_in("FemaleN").count("Neveah"), 1u);
}

// The two U lists choose their names from a wider window but weigh them by
// births since 1995 (SSA): a name given mostly long ago falls below one given
// today, and a name not given since 1995 keeps its single line.
TEST(UWeights, SlotsFollowBirthsSince1995)
{
    struct Pair {
        const char* list;
        const char* today; // more births since 1995
        const char* of_old; // more births in the wider window
    };
    constexpr std::array<Pair, 3> pairs { {
        { "FemaleU", "Unique", "Ursula" }, // 5,825 against 1,046 since 1995; 7,539 against 12,781 since 1920
        { "FemaleU", "Uma", "Una" }, // 1,722 against 1,088; 1,845 against 5,383
        { "MaleU", "Uriah", "Ulysses" }, // 9,314 against 5,446; 11,582 against 17,803 since 1905
    } };
    for (const Pair& p : pairs) {
        SCOPED_TRACE(std::string(p.list) + ": " + p.today + " and " + p.of_old);
        const std::map<std::string, int> lines = lines_per_name(p.list);
        ASSERT_EQ(lines.count(p.of_old), 1u);
        ASSERT_EQ(lines.count(p.today), 1u);
        EXPECT_GT(lines.at(p.today), lines.at(p.of_old));
    }

    struct Unborn {
        const char* list;
        const char* name; // no births since 1995, a few hundred before
    };
    constexpr std::array<Unborn, 6> unborn { {
        { "MaleU", "Udell" },
        { "MaleU", "Ural" },
        { "FemaleU", "Ulanda" },
        { "FemaleU", "Unice" },
        { "FemaleU", "Uldine" },
        { "FemaleU", "Ura" },
    } };
    for (const Unborn& u : unborn) {
        const std::map<std::string, int> lines = lines_per_name(u.list);
        const auto found = lines.find(u.name);
        ASSERT_NE(found, lines.end()) << u.name << " is not in " << u.list;
        EXPECT_EQ(found->second, 1) << u.name << " in " << u.list;
    }
}

// A name stands in a sex's list only if that sex had at least a quarter of
// its births in 1995-2024. Every name here is given often enough to be in the
// list of each sex that passes; the shares (SSA, 1995-2024) lie on both sides
// of a quarter, so a rule that slips towards a tenth or a half fails.
TEST(SexShare, QuarterOfBirthsPutsANameInASexsList)
{
    struct Case {
        const char* name;
        int male_permille; // the male share of the name's births, in 1/1000
    };
    constexpr std::array<Case, 12> cases { {
        { "Cameron", 900 },
        { "Hayden", 761 }, // female 23.9 %: male list only
        { "Jordan", 736 }, // female 26.4 %: both lists
        { "Riley", 383 },
        { "Quinn", 372 },
        { "Peyton", 366 },
        { "Reese", 247 }, // male 24.7 %: female list only
        { "Avery", 239 },
        { "Kendall", 188 },
        { "Taylor", 167 },
        { "Morgan", 112 },
        { "Presley", 100 },
    } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string letter(1, c.name[0]);
        const bool in_male = names_in("Male" + letter).count(c.name) == 1;
        const bool in_female = names_in("Female" + letter).count(c.name) == 1;
        EXPECT_EQ(in_male, c.male_permille >= 250) << "in Male" << letter;
        EXPECT_EQ(in_female, c.male_permille <= 750) << "in Female" << letter;
    }
}

}

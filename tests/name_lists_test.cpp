// Checks the 52 name lists in names/lists/ that Corvella's suggestions are
// drawn from (made by tools/make-names from SSA birth records): their form,
// the words and typing errors the tool leaves out, and, against the births
// of 2015-2024 that the tool writes beside them (births.txt), the sex-share
// rule and the lines each name has.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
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
    bool male;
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
    for (const bool male : { true, false }) {
        for (char letter = 'A'; letter <= 'Z'; ++letter) {
            ListCase c { std::string(male ? "Male" : "Female") + letter, male, letter, 100, 199 };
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

std::string path_of(const std::string& file) { return std::string(NAME_LISTS_DIR) + "/" + file; }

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

std::vector<std::string> read_lines(const std::string& path)
{
    bool opened = false;
    bool complete = false;
    return read_lines(path, opened, complete);
}

// The tab-separated fields of each line of a file the tool writes beside the
// lists, '#' starting a comment.
std::vector<std::vector<std::string>> read_table(const std::string& file)
{
    std::vector<std::vector<std::string>> rows;
    for (const std::string& line : read_lines(path_of(file))) {
        if (line.empty() || line[0] == '#')
            continue;
        std::vector<std::string> fields;
        std::istringstream split(line);
        for (std::string field; std::getline(split, field, '\t');)
            fields.push_back(field);
        rows.push_back(fields);
    }
    return rows;
}

// The words the tool leaves out of every list, with their reasons.
const std::map<std::string, std::string>& excluded()
{
    static const std::map<std::string, std::string> words = [] {
        std::map<std::string, std::string> out;
        for (const auto& row : read_table("excluded.txt"))
            out[row.at(0)] = row.size() > 1 ? row[1] : "";
        return out;
    }();
    return words;
}

struct Births {
    long boys = 0;
    long girls = 0;
};

// Every listed name's births in 2015-2024, as the tool wrote them.
const std::map<std::string, Births>& births()
{
    static const std::map<std::string, Births> table = [] {
        std::map<std::string, Births> out;
        for (const auto& row : read_table("births.txt"))
            out[row.at(0)] = { std::stol(row.at(1)), std::stol(row.at(2)) };
        return out;
    }();
    return table;
}

// How many lines each name of one list fills.
std::map<std::string, int> lines_per_name(const std::string& list)
{
    std::map<std::string, int> out;
    for (const std::string& n : read_lines(path_of(list + ".txt")))
        ++out[n];
    return out;
}

bool stands_in(const std::string& list, const std::string& name) { return lines_per_name(list).count(name) == 1; }

class NameLists : public ::testing::TestWithParam<ListCase> { };

TEST_P(NameLists, HoldsWellFormedWeightedNames)
{
    const ListCase& c = GetParam();
    bool opened = false;
    bool complete = false;
    const std::vector<std::string> lines = read_lines(path_of(c.name + ".txt"), opened, complete);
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

// A name stands in a sex's list only if that sex had at least a quarter of
// its births in 2015-2024. Only a list whose window had to be widened (the
// two U lists) holds names that nobody was given in those years.
TEST_P(NameLists, EveryNameHasAQuarterOfItsBirthsInTheLastTenYears)
{
    const ListCase& c = GetParam();
    for (const auto& [name, count] : lines_per_name(c.name)) {
        const auto found = births().find(name);
        ASSERT_NE(found, births().end()) << name << " is not in births.txt";
        const long mine = c.male ? found->second.boys : found->second.girls;
        const long all = found->second.boys + found->second.girls;
        if (all == 0) {
            EXPECT_EQ(c.letter, 'U') << name << " was given to nobody in 2015-2024";
            continue;
        }
        EXPECT_GE(mine * 4, all) << name << ": " << mine << " of " << all;
    }
}

// Within a list each name is suggested as often as parents chose it in
// 2015-2024: every name has one line, and the lines left over are shared in
// proportion to births, so that no name's share of them is a whole line off.
TEST_P(NameLists, LinesFollowTheLastTenYearsBirths)
{
    const ListCase& c = GetParam();
    const std::map<std::string, int> lines = lines_per_name(c.name);
    long total = 0;
    for (const auto& [name, count] : lines) {
        ASSERT_EQ(births().count(name), 1u) << name;
        total += c.male ? births().at(name).boys : births().at(name).girls;
    }
    const double spare = slots - static_cast<double>(lines.size());
    for (const auto& [name, count] : lines) {
        const long mine = c.male ? births().at(name).boys : births().at(name).girls;
        const double share = spare * static_cast<double>(mine) / static_cast<double>(total);
        EXPECT_LT(std::abs(count - 1 - share), 1.0) << name << ": " << count << " lines for " << mine << " births";
    }
}

INSTANTIATE_TEST_SUITE_P(All, NameLists, ::testing::ValuesIn(all_lists()),
    [](const ::testing::TestParamInfo<ListCase>& info) { return info.param.name; });

// The names that today's parents give most stand above those of the 1990s
// (SSA, 2015-2024 against 1995-2024: Theodore 82,160 births against Tyler's
// 31,314, though Tyler had three times Theodore's over thirty years).
TEST(Weights, TodaysFavouritesAboveTheNinetiesOnes)
{
    struct Pair {
        const char* list;
        const char* today;
        const char* nineties;
    };
    constexpr std::array<Pair, 4> pairs { {
        { "MaleT", "Theodore", "Tyler" },
        { "FemaleA", "Amelia", "Abigail" },
        { "FemaleL", "Luna", "Lauren" },
        { "MaleH", "Henry", "Hunter" },
    } };
    for (const Pair& p : pairs) {
        SCOPED_TRACE(std::string(p.list) + ": " + p.today + " and " + p.nineties);
        const std::map<std::string, int> lines = lines_per_name(p.list);
        ASSERT_EQ(lines.count(p.today), 1u);
        ASSERT_EQ(lines.count(p.nineties), 1u);
        EXPECT_GT(lines.at(p.today), lines.at(p.nineties));
    }
}

// A name stands in a sex's list only if that sex had at least a quarter of
// its births in 2015-2024. Every name here is given often enough to be in
// the list of each sex that passes; the shares (SSA) lie on both sides of a
// quarter, so a rule that slips towards a fifth or a third fails, and so
// does one taken over thirty years (Riley and Quinn were over a third male).
TEST(SexShare, QuarterOfTheLastTenYearsBirthsPutsANameInASexsList)
{
    struct Case {
        const char* name;
        int male_permille; // the male share of the name's births, in 1/1000
    };
    constexpr std::array<Case, 12> cases { {
        { "Reece", 776 }, // female 22.4 %: male list only
        { "Rowen", 763 },
        { "Sawyer", 734 }, // female 26.6 %: both lists
        { "Dallas", 732 },
        { "Rowan", 721 },
        { "Leighton", 265 },
        { "Kamryn", 261 }, // male 26.1 %: both lists
        { "Ariel", 245 }, // male 24.5 %: female list only
        { "Riley", 220 },
        { "Avery", 203 },
        { "Quinn", 200 },
        { "Taylor", 196 },
    } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string letter(1, c.name[0]);
        EXPECT_EQ(stands_in("Male" + letter, c.name), c.male_permille >= 250) << "in Male" << letter;
        EXPECT_EQ(stands_in("Female" + letter, c.name), c.male_permille <= 750) << "in Female" << letter;
    }
}

// Every exclusion carries its reason, and the words found in the records
// that are not given names (brands, places, words, surnames, a suffix, two
// names run together) stay excluded.
TEST(LeftOut, ExcludedWordsListedWithReasons)
{
    ASSERT_FALSE(excluded().empty()) << "excluded.txt is missing or empty";
    for (const auto& [word, reason] : excluded()) {
        EXPECT_EQ(word, lower(word));
        EXPECT_FALSE(reason.empty()) << word << " has no reason";
    }
    for (const char* word : { "uber", "ruger", "wrangler", "lexus", "kartier", "cartier", "fendi", "hennessy", "omni",
             "utah", "vegas", "lucky", "riot", "forever", "smith", "williams", "junior", "maryjane", "oliviagrace",
             "oliviarose", "oliviamae", "victormanuel", "vihaanreddy" }) {
        EXPECT_EQ(excluded().count(word), 1u) << word;
    }
}

// The typing errors the tool left out, each with the name it mistypes,
// which stands in the same list while the error does not.
TEST(LeftOut, TypingErrorsAreOutAndTheNamesTheyMistypeIn)
{
    const auto rows = read_table("typing-errors.txt");
    ASSERT_FALSE(rows.empty()) << "typing-errors.txt is missing or empty";
    std::map<std::string, std::map<std::string, int>> lists;
    for (const auto& row : rows) {
        ASSERT_EQ(row.size(), 3u);
        const auto& [list, form, meant] = std::tie(row[0], row[1], row[2]);
        if (!lists.count(list))
            lists[list] = lines_per_name(list);
        EXPECT_EQ(lists[list].count(form), 0u) << form << " stands in " << list;
        EXPECT_EQ(lists[list].count(meant), 1u) << meant << ", which " << form << " mistypes, is not in " << list;
    }
}

// Forms one or two slips from a far commoner name of their list that stood
// in the lists while the rule was read by eye (SSA: Olivia had 20 to 3,600
// times their births), and none of them a name in its own right.
TEST(LeftOut, TypingErrorsFoundByEyeStandNowhere)
{
    for (const char* form : { "Olevia", "Olivya", "Olivea", "Oliviah", "Olyvia", "Wyett", "Whyatt", "Wyatte", "Zachari",
             "Zacary", "Ryon", "Ryen", "Issaiah", "Isayah", "Issiah", "Naythan", "Nicholaus", "Tailor", "Taelor",
             "Taylar", "Trinidy", "Trenity", "Xaviar", "Issabella", "Hanah", "Wyllow", "Whittney", "Faithe", "Gracy",
             "Vallerie", "Venessa", "Vannessa", "Ethen", "Wesly", "Desteny", "Destany", "Tylor", "Sabastian", "Isreal",
             "Jenifer" }) {
        const std::string letter(1, form[0]);
        EXPECT_FALSE(stands_in("Male" + letter, form)) << form << " in Male" << letter;
        EXPECT_FALSE(stands_in("Female" + letter, form)) << form << " in Female" << letter;
    }
}

// What the rule spares: a form with under twenty times fewer births than the
// name it is near (Issac 4,160 against Isaac's 79,361 in 2015-2024), one
// given 5,000 times or more (Noel 7,776 beside Noah's 190,485), and the
// spellings kept on purpose as names in their own right elsewhere.
TEST(LeftOut, SpellingsThatStand)
{
    struct Stands {
        const char* list;
        const char* name;
    };
    constexpr std::array<Stands, 9> spared { {
        { "MaleI", "Issac" },
        { "FemaleN", "Neveah" }, // 2,162 against Nevaeh's 31,521
        { "MaleN", "Noel" },
        { "FemaleE", "Emmy" }, // 5,731 beside Emma's 168,761, one slip
        { "MaleW", "Willian" },
        { "FemaleO", "Oliwia" },
        { "MaleR", "Riyan" },
        { "MaleE", "Elisha" },
        { "MaleM", "Micheal" },
    } };
    std::set<std::string> kept;
    for (const auto& row : read_table("kept-spellings.txt")) {
        ASSERT_EQ(row.size(), 2u) << row.at(0) << " has no reason";
        kept.insert(row[0]);
    }
    for (const Stands& s : spared)
        EXPECT_TRUE(stands_in(s.list, s.name)) << s.name << " in " << s.list;
    for (const char* name : { "Willian", "Oliwia", "Riyan", "Elisha", "Micheal" })
        EXPECT_EQ(kept.count(name), 1u) << name << " is not among the kept spellings";
}

// The two U lists choose their names from a wider window but weigh them by
// births in 2015-2024 (SSA): a name given mostly long ago falls below one
// given today; a name that nobody was given in those ten years keeps its
// single line; and a name that nobody was given since 1995 stands nowhere.
TEST(UWeights, SlotsFollowTheLastTenYearsBirths)
{
    struct Pair {
        const char* list;
        const char* today; // more births in 2015-2024
        const char* of_old; // more births in the wider window
    };
    constexpr std::array<Pair, 3> pairs { {
        { "FemaleU", "Uma", "Ursula" }, // 696 against 307; 1,799 against 2,792 since 1980
        { "MaleU", "Uriah", "Ulysses" }, // 4,439 against 1,736; 11,301 against 12,420 since 1945
        { "MaleU", "Ulises", "Ulysses" }, // 2,392 against 1,736; 11,730 against 12,420
    } };
    for (const Pair& p : pairs) {
        SCOPED_TRACE(std::string(p.list) + ": " + p.today + " and " + p.of_old);
        const std::map<std::string, int> lines = lines_per_name(p.list);
        ASSERT_EQ(lines.count(p.of_old), 1u);
        ASSERT_EQ(lines.count(p.today), 1u);
        EXPECT_GT(lines.at(p.today), lines.at(p.of_old));
    }

    struct Named {
        const char* list;
        const char* name;
    };
    // Given since 1995, not since 2015.
    constexpr std::array<Named, 4> unborn { {
        { "MaleU", "Undra" },
        { "MaleU", "Usama" },
        { "FemaleU", "Uniqua" },
        { "FemaleU", "Ugochi" },
    } };
    for (const Named& u : unborn) {
        const std::map<std::string, int> lines = lines_per_name(u.list);
        const auto found = lines.find(u.name);
        ASSERT_NE(found, lines.end()) << u.name << " is not in " << u.list;
        EXPECT_EQ(found->second, 1) << u.name << " in " << u.list;
    }
    // A few hundred births before 1995 and none since.
    constexpr std::array<Named, 9> gone { {
        { "MaleU", "Udell" },
        { "MaleU", "Ural" },
        { "MaleU", "Uless" },
        { "MaleU", "Ulyss" },
        { "MaleU", "Ules" },
        { "FemaleU", "Ulanda" },
        { "FemaleU", "Unice" },
        { "FemaleU", "Uldine" },
        { "FemaleU", "Ura" },
    } };
    for (const Named& g : gone)
        EXPECT_FALSE(stands_in(g.list, g.name)) << g.name << " in " << g.list;
}

}

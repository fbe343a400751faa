/*
 * Checks the user's two standing lists, values never to redact and values always to redact, from
 * typed text to the JSON a review receives. Text is first brought into its kept form or refused
 * with the number of the offending line. Writing stores that form in a private file, and reading
 * both files back builds one JSON object. The stored text is checked again at that point, so a
 * file edited by hand cannot slip a bad line into a review.
 */
#include <string>
#include <vector>

#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include "engine/value_lists.hpp"
#include "scratch_folder.hpp"

using engine::ValueList;
using testing_support::permissions;
using testing_support::ScratchFolder;
using testing_support::writeFile;

namespace {

struct Kept {
    ValueList list;
    std::string text;
    std::string kept;  // or the refusal
    bool refused = false;
};

class KeptTextTest : public testing::TestWithParam<Kept> {};

TEST_P(KeptTextTest, TrimsDropsBlankLinesAndRepeatsAndRefusesWhatNoReviewTakes) {
    const auto& [list, text, kept, refused] = GetParam();
    auto answer = engine::keptText(list, text);
    // For a refused text, kept holds the expected error message.
    if (refused) {
        ASSERT_FALSE(answer);
        EXPECT_EQ(answer.error(), kept);
    } else {
        ASSERT_TRUE(answer) << answer.error();
        EXPECT_EQ(*answer, kept);
    }
}

// std::string(n, c) repeats a single char, while "é" takes two bytes in UTF-8.
std::string repeated(const std::string& text, int times) {
    std::string result;
    for (int i = 0; i < times; ++i) result += text;
    return result;
}

// Starts after the line number, so that it fits both a direct refusal and the longer message about
// a stored list.
const std::string kindRefused =
    ": a value to redact ends with =KIND, with KIND one of PERSON, LOCATION, DATE, EMAIL, PHONE, GPS, IBAN, CARD, ID, PLATE, IP or ORG.";

// In the first row trimming gives "Anna Meier", the blank line goes, and "anna meier" is a repeat
// because case does not count; the first spelling stays. In the third, " = location" becomes
// "=LOCATION", which makes the last line a repeat.
INSTANTIATE_TEST_SUITE_P(
    ValueLists, KeptTextTest,
    testing::Values(Kept{ValueList::never, "  Anna Meier \r\n\n\tanna meier\nLyon", "Anna Meier\nLyon\n"},
                    Kept{ValueList::never, "a=b\n", "a=b\n"},  // a value to keep has no kind
                    Kept{ValueList::always, "Porthos\nRue Haute = location\nrue haute=LOCATION\n",
                         "Porthos\nRue Haute=LOCATION\n"},
                    Kept{ValueList::always, "x=y=org", "x=y=ORG\n"},  // the last "=" starts the kind
                    Kept{ValueList::always, "Lyon\nParis=CITY", "Line 2" + kindRefused, true},
                    Kept{ValueList::always, "=ORG", "Line 1: a value has 1 to 200 characters.", true},
                    Kept{ValueList::never, "ok\n" + std::string(201, 'x'), "Line 2: a value has 1 to 200 characters.", true},
                    // Characters are counted, not bytes.
                    Kept{ValueList::never, repeated("é", 200), repeated("é", 200) + "\n"},
                    Kept{ValueList::never, repeated("é", 201), "Line 1: a value has 1 to 200 characters.", true},
                    Kept{ValueList::never, "", ""}));

TEST(ValueListsTest, AreKeptPrivatelyAndBecomeTheReviewsListsMember) {
    ScratchFolder scratch;
    auto root = scratch.path() / "data";
    // Lists that were never written are empty, not an error.
    ASSERT_EQ(engine::standingLists(root), nlohmann::json::object());
    ASSERT_EQ(engine::readValueList(root, ValueList::always), "");

    ASSERT_TRUE(engine::writeValueList(root, ValueList::always, "Porthos\nRue Haute=location\n"));
    ASSERT_TRUE(engine::writeValueList(root, ValueList::never, "Monsieur\n"));
    EXPECT_EQ(permissions(root / "lists"), 0700u);
    EXPECT_EQ(permissions(engine::valueListPath(root, ValueList::never)), 0600u);
    EXPECT_EQ(engine::readValueList(root, ValueList::always), "Porthos\nRue Haute=LOCATION\n");
    // The never list becomes "keep" and the always list "also". Porthos was stored without a kind
    // and is given PERSON only here.
    EXPECT_EQ(engine::standingLists(root), nlohmann::json::parse(R"({"keep": ["Monsieur"],
        "also": [{"value": "Porthos", "kind": "PERSON"}, {"value": "Rue Haute", "kind": "LOCATION"}]})"));

    // A file widened or damaged by hand is narrowed by the next save, and refused until then.
    ::chmod(engine::valueListPath(root, ValueList::always).c_str(), 0644);
    // Written past writeValueList, so nothing has checked this line.
    writeFile(engine::valueListPath(root, ValueList::always), "Paris=CITY\n");
    EXPECT_EQ(engine::standingLists(root).error(),
              "The list of values always to redact needs mending. Line 1" + kindRefused);
    // The same text is refused on saving too, so the file stays damaged until an acceptable text
    // replaces it.
    EXPECT_FALSE(engine::writeValueList(root, ValueList::always, "Paris=CITY\n"));
    ASSERT_TRUE(engine::writeValueList(root, ValueList::always, ""));
    EXPECT_EQ(permissions(engine::valueListPath(root, ValueList::always)), 0600u);
    // An empty list leaves its member out instead of giving an empty array.
    EXPECT_EQ(engine::standingLists(root), nlohmann::json::parse(R"({"keep": ["Monsieur"]})"));
}

}  // namespace

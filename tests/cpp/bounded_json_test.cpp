/*
 * Checks that parseBounded reads ordinary JSON within a nesting limit and gives a discarded value
 * for anything malformed or deeper. The table uses a limit of 4, and accepted texts must equal
 * what the library's own parser reads.
 */
#include "engine/bounded_json.hpp"

#include <string>

#include <gtest/gtest.h>

namespace {

std::string nested(std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

struct Case {
    std::string text;
    bool read;
};

}  // namespace

class BoundedJsonTest : public testing::TestWithParam<Case> {};

// The failing text is printed, as the cases have no names.
TEST_P(BoundedJsonTest, RefusesOnlyWhatIsNotJsonOrNestsTooDeep) {
    auto value = engine::parseBounded(GetParam().text, 4);
    EXPECT_EQ(!value.is_discarded(), GetParam().read) << GetParam().text;
    if (GetParam().read) {
        EXPECT_EQ(value, nlohmann::json::parse(GetParam().text));
    }
}

// Objects and arrays count alike: {"a": [{"b": [1]}]} opens four levels and passes, one more
// bracket around the 1 makes five.
INSTANTIATE_TEST_SUITE_P(
    BoundedJsonTest, BoundedJsonTest,
    testing::Values(Case{nested(4), true}, Case{nested(5), false},
                    Case{R"({"a": [{"b": [1]}]})", true}, Case{R"({"a": [{"b": [[1]]}]})", false},
                    // Brackets inside strings, escaped quotes included, are text.
                    Case{R"(["[[[[[[", "\"{{{{{{"])", true}, Case{R"(["\\", [[[[1]]]]])", false},
                    // Closing brackets never make room for more opening ones than the limit.
                    Case{"]]]]" + nested(5), false}, Case{"[1, 2", false}, Case{"", false}));

TEST(BoundedJson, TheDefaultLimitReadsTheDeepestValueTheEngineSendsAndRefusesAHostileOne) {
    EXPECT_FALSE(engine::parseBounded(nested(engine::jsonDepthLimit)).is_discarded());
    EXPECT_TRUE(engine::parseBounded(nested(200000)).is_discarded());
}

#include "engine/json_bytes.hpp"

#include <string>

#include <gtest/gtest.h>

using engine::dumpBytes;
using engine::parseBytes;

namespace {

struct Case {
    const char* name;
    std::string bytes;
    std::string written;  // the string as dumpBytes writes it
};

}  // namespace

class JsonBytesTest : public testing::TestWithParam<Case> {};

TEST_P(JsonBytesTest, EveryByteStringTravelsAndComesBackUnchanged) {
    auto text = dumpBytes(nlohmann::json{{"path", GetParam().bytes}, {"list", {GetParam().bytes, 1}}});
    EXPECT_EQ(text, "{\"list\":[" + GetParam().written + ",1],\"path\":" + GetParam().written + "}");
    auto back = parseBytes(text);
    ASSERT_FALSE(back.is_discarded()) << text;
    EXPECT_EQ(back["path"].get<std::string>(), GetParam().bytes);
    EXPECT_EQ(back["list"][0].get<std::string>(), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(
    JsonBytesTest, JsonBytesTest,
    testing::Values(Case{"ascii", "/home/a/letter.txt", "\"/home/a/letter.txt\""},
                    // Valid UTF-8 stays as it is; only what is not UTF-8 is escaped.
                    Case{"utf8", "/caf\xc3\xa9 \xf0\x9f\x98\x80.txt", "\"/caf\xc3\xa9 \xf0\x9f\x98\x80.txt\""},
                    Case{"latin1", "/caf\xe9.txt", "\"/caf\\udce9.txt\""},
                    Case{"cut", "/a\xc3", "\"/a\\udcc3\""},
                    Case{"encodedSurrogate", "\xed\xb3\xa9", "\"\\udced\\udcb3\\udca9\""},
                    Case{"quotesAndControls", "a\"b\\c\n\x7f", "\"a\\\"b\\\\c\\u000a\\u007f\""},
                    // The marks that stand for bytes while parsing are text like any other.
                    Case{"nulAndMarks", std::string("a\0xe9\0\0b", 8), "\"a\\u0000xe9\\u0000\\u0000b\""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(JsonBytes, ThePageAndTheEnginesEscapesAreReadAsTheBytesTheyStandFor) {
    // As JavaScript's JSON.stringify and Python's json.dumps write them.
    const std::pair<std::string, std::string> escapes[] = {
        {R"(["caf\udce9", "caf\uDCE9"])", "caf\xe9"},
        {R"(["\ud83d\ude00"])", "\xf0\x9f\x98\x80"},  // a pair is one character
        {R"(["\u00e9\u0000"])", std::string("\xc3\xa9\0", 3)},
    };
    for (const auto& [text, bytes] : escapes) {
        auto value = parseBytes(text);
        ASSERT_TRUE(value.is_array()) << text;
        EXPECT_EQ(value[0].get<std::string>(), bytes) << text;
    }
    // What is neither JSON nor a byte's escape is refused as before.
    for (const char* text : {R"(["\udc41"])", R"(["\ud800"])", R"(["\u12"])", "[\"\\", "{"})
        EXPECT_TRUE(parseBytes(text).is_discarded()) << text;
}

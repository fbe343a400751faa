/*
 * Compares the request lines of the three builders, character for character, with the JSON text
 * expected. Each name case is put into the builders as input, output, findings or text to detect,
 * beside fixed values, so key order, spacing and the closing line feed are checked together with
 * the escaping. A separate test covers the decisions object, where bytes that are not UTF-8 are
 * treated differently from those in names.
 */
#include "engine/engine_request.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

using engine::applyRequest;
using engine::languageRequest;
using engine::redactionRequest;

struct NameCase {
    std::string name;
    std::string json;  // the name as a JSON string
};

class EngineRequestTest : public testing::TestWithParam<NameCase> {};

TEST_P(EngineRequestTest, NamesTravelAsAsciiJsonWithBytesThatAreNotUtf8Escaped) {
    EXPECT_EQ(redactionRequest(GetParam().name, "en", "/tmp/zara-deroru-1/redacted.txt"),
              "{\"input\": " + GetParam().json +
                  ", \"language\": \"en\", \"output\": \"/tmp/zara-deroru-1/redacted.txt\"}\n");
    EXPECT_EQ(redactionRequest("/a.txt", "de", GetParam().name),
              "{\"input\": \"/a.txt\", \"language\": \"de\", \"output\": " + GetParam().json + "}\n");
    EXPECT_EQ(languageRequest(GetParam().name), "{\"detect\": " + GetParam().json + "}\n");
    // Without a place for them, the engine keeps no findings.
    auto findings = GetParam().name.empty() ? std::string() : ", \"findings\": " + GetParam().json;
    EXPECT_EQ(redactionRequest("/a.txt", "fr", "/b.txt", GetParam().name),
              "{\"input\": \"/a.txt\", \"language\": \"fr\", \"output\": \"/b.txt\"" + findings + "}\n");
    EXPECT_EQ(applyRequest(GetParam().name, "/f.json", "/b.txt", nlohmann::json::object()),
              "{\"apply\": {\"input\": " + GetParam().json +
                  ", \"findings\": \"/f.json\", \"output\": \"/b.txt\", \"decisions\": {}, \"review\": true}}\n");
}

TEST(ApplyRequestTest, DecisionsTravelAsAsciiJsonAndBytesThatAreNotUtf8AsReplacements) {
    auto decisions = nlohmann::json::parse(R"({"keep": ["M\u00fcller \"Jo\"\n"], "also": [{"value": "\ud83d\ude00", "kind": "ORG"}]})");
    decisions["keep"].push_back("M\xfcller");
    // nlohmann::json sorts object keys, so "also" comes out before "keep" and "kind" before
    // "value", the reverse of the order parsed above.
    EXPECT_EQ(applyRequest("/a.txt", "/f.json", "/b.txt", decisions),
              R"({"apply": {"input": "/a.txt", "findings": "/f.json", "output": "/b.txt", "decisions": )"
              R"({"also":[{"kind":"ORG","value":"\ud83d\ude00"}],"keep":["M\u00fcller \"Jo\"\n","M\ufffdller"]}, "review": true}})"
              "\n");
}

INSTANTIATE_TEST_SUITE_P(
    EngineRequestTest, EngineRequestTest,
    testing::Values(NameCase{"/home/me/Report final.docx", R"("/home/me/Report final.docx")"},
                    NameCase{"", R"("")"},
                    NameCase{"a\"b\\c'd", R"("a\"b\\c'd")"},
                    // A line feed would end the request early.
                    NameCase{"tab\tline\nend\r\x7f", R"("tab\u0009line\u000aend\u000d\u007f")"},
                    NameCase{std::string("nul\0.txt", 8), R"("nul\u0000.txt")"},
                    NameCase{"M\xc3\xbcller \xe2\x82\xac", R"("M\u00fcller \u20ac")"},
                    NameCase{"\xf0\x9f\x98\x80.txt", R"("\ud83d\ude00.txt")"},
                    // Latin-1, a UTF-8 encoded surrogate, an overlong form, a sequence cut short.
                    NameCase{"M\xfcller", R"("M\udcfcller")"},
                    NameCase{"\xed\xa0\x80", R"("\udced\udca0\udc80")"},
                    NameCase{"\xc0\xaf", R"("\udcc0\udcaf")"},
                    NameCase{"a\xe2\x82", R"("a\udce2\udc82")"}));

/*
 * Checks JSON string quoting against exact expected text, then by parsing a quoted string back and
 * comparing it with the input.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/io/JsonText.h"
#include "engine/io/JsonValue.h"

namespace engine {
namespace {

TEST(JsonTextTest, QuoteEscapesWhatJsonRequires) {
    struct Case {
        std::string text;
        std::string quoted;
    };
    // Texts holding raw control codes are given with a length, because building from a bare
    // literal would stop at the NUL.
    const Case cases[] = {
        {"", "\"\""},
        {"login", "\"login\""},
        {"say \"hi\"", "\"say \\\"hi\\\"\""},
        {"a\\b", "\"a\\\\b\""},
        {"\b\f\n\r\t", "\"\\b\\f\\n\\r\\t\""},
        {std::string("\x01\x1f", 2), "\"\\u0001\\u001f\""},
        {std::string("nul\0end", 7), "\"nul\\u0000end\""},
        {"caf\xc3\xa9 /", "\"caf\xc3\xa9 /\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quoted);
        EXPECT_EQ(JsonText::Quote(c.text), c.quoted);
    }
}

TEST(JsonTextTest, QuotedTextReadsBackUnchanged) {
    std::string every;
    // Starts at 1 because NUL has its own case above, and the three bytes appended afterwards form
    // one multi-byte UTF-8 character.
    for (int c = 1; c < 128; ++c) every += static_cast<char>(c);
    every += "\xe2\x82\xac";
    JsonParseResult parsed = JsonValue::Parse("{\"v\":" + JsonText::Quote(every) + "}");
    ASSERT_TRUE(parsed.ok) << parsed.error;
    EXPECT_EQ(parsed.value["v"].AsString(), every);
}

}  // namespace
}  // namespace engine

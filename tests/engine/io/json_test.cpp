/*
 * Exercises the JSON reader through its public value type: parse a text, walk into it by key or
 * index, and read the results as plain types. Reading is forgiving, so a missing member or a wrong
 * type gives a default and no error. Parsing is strict, and a failure reports the line, column,
 * byte offset and reason. The closing test covers the nesting limit, which is enforced before the
 * text reaches the parser.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "engine/io/JsonValue.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

constexpr int32_t kInt32Max = std::numeric_limits<int32_t>::max();
constexpr int32_t kInt32Min = std::numeric_limits<int32_t>::min();

// Uses EXPECT because ASSERT cannot be used in a function that returns a value. After a failed
// parse the caller gets an absent value and goes on reading defaults, with the failure already
// recorded.
JsonValue ParseOrFail(std::string_view text) {
    JsonParseResult result = JsonValue::Parse(text);
    EXPECT_TRUE(result.ok) << result.error;
    return result.value;
}

// The keys are not in alphabetical order, so a reader that sorted them would fail the document
// order check. The null member is there to tell a null apart from a member that does not exist.
const char* const kLevel = R"({
    "name": "board_KX_7",
    "width": 5,
    "speed": 1.25,
    "locked": false,
    "extra": null,
    "cells": [
        {"x": 0, "y": 1, "kind": "tile"},
        {"x": 4, "y": 2, "kind": "saw", "turns": [1, 2, 3]}
    ],
    "goal": {"moves": 12}
})";

TEST(JsonValueTest, ReadsMembersArraysAndNestedValues) {
    const JsonValue level = ParseOrFail(kLevel);
    ASSERT_TRUE(level.IsObject());
    EXPECT_EQ(level["name"].AsString(), "board_KX_7");
    EXPECT_EQ(level["width"].AsInt32(), 5);
    EXPECT_FLOAT_EQ(level["speed"].AsFloat(), 1.25f);
    EXPECT_TRUE(level["locked"].IsBool());
    EXPECT_FALSE(level["locked"].AsBool());
    // A null that is written in the document counts as present: Has finds it and IsAbsent is
    // false.
    EXPECT_TRUE(level["extra"].IsNull());
    EXPECT_FALSE(level["extra"].IsAbsent());
    EXPECT_TRUE(level.Has("extra"));
    EXPECT_EQ(level["goal"]["moves"].AsInt32(), 12);

    const JsonValue cells = level["cells"];
    ASSERT_TRUE(cells.IsArray());
    ASSERT_EQ(cells.Size(), 2u);
    EXPECT_EQ(cells.At(0)["kind"].AsString(), "tile");
    EXPECT_EQ(cells.At(1)["x"].AsInt32(), 4);
    EXPECT_EQ(cells.At(1)["turns"].Size(), 3u);
    EXPECT_EQ(cells.At(1)["turns"].At(2).AsInt32(), 3);
    EXPECT_THAT(level.Keys(),
                ElementsAre("name", "width", "speed", "locked", "extra", "cells", "goal"))
        << "document order";
    EXPECT_THAT(cells.At(1).Keys(), ElementsAre("x", "y", "kind", "turns"));
}

TEST(JsonValueTest, WhatIsNotThereReadsAsDefaults) {
    const JsonValue level = ParseOrFail(kLevel);
    // Lookups can be chained without checks, because a step that finds nothing gives an absent
    // value that can itself be indexed. The last entry, a default-constructed value, must behave
    // the same way.
    const JsonValue missing[] = {
        level["nope"],
        level["cells"].At(2),           // past the end
        level["nope"]["deeper"].At(0),  // through an absent value
        level["width"]["x"],            // a member of a number
        level["name"].At(0),            // an element of a string
        JsonValue(),
    };
    for (const JsonValue& value : missing) {
        EXPECT_TRUE(value.IsAbsent());
        EXPECT_FALSE(value.IsNull());
        EXPECT_EQ(value.TypeName(), "absent");
        EXPECT_EQ(value.AsInt32(), 0);
        EXPECT_EQ(value.AsFloat(), 0.0f);
        EXPECT_EQ(value.AsString(), "");
        EXPECT_FALSE(value.AsBool());
        EXPECT_EQ(value.Size(), 0u);
        EXPECT_TRUE(value.Keys().empty());
        EXPECT_FALSE(value.Has("x"));
    }
    EXPECT_FALSE(level.Has("nope"));
    // Only arrays have a size.
    EXPECT_EQ(level.Size(), 0u);
    EXPECT_EQ(level["name"].Size(), 0u);
}

TEST(JsonValueTest, ReadingTheWrongTypeGivesTheDefault) {
    // No conversion is attempted between types: the text "12" does not read as 12, nor true as 1.
    const JsonValue doc = ParseOrFail(R"({"s": "12", "b": true, "n": null, "a": [1], "o": {}})");
    for (const char* key : {"s", "b", "n", "a", "o"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(doc[key].AsInt32(), 0);
        EXPECT_EQ(doc[key].AsFloat(), 0.0f);
        EXPECT_FALSE(doc[key].IsNumber());
    }
    // The first line looks up a member in a number and the second reads a number as text; both
    // must end in the empty string.
    EXPECT_EQ(ParseOrFail("5")["s"].AsString(), "");
    EXPECT_EQ(ParseOrFail("5").AsString(), "");
}

TEST(JsonValueTest, AsInt32TruncatesTowardZeroAndClamps) {
    struct Case {
        const char* text;
        int32_t expected;
    };
    // The two rows just outside the 32-bit range must stop at its ends. Plain narrowing would turn
    // 18446744073709551615 into -1 and -9223372036854775808 into 0, and 1e300 fits no integer type
    // at all. For 2147483647.5, cutting off the fraction and clamping give the same answer.
    const Case cases[] = {
        {"7", 7},
        {"-7", -7},
        {"2.9", 2},
        {"-2.9", -2},
        {"-0.5", 0},
        {"1e3", 1000},
        {"2147483647", kInt32Max},
        {"-2147483648", kInt32Min},
        {"2147483648", kInt32Max},
        {"-2147483649", kInt32Min},
        {"18446744073709551615", kInt32Max},
        {"-9223372036854775808", kInt32Min},
        {"1e300", kInt32Max},
        {"-1e300", kInt32Min},
        {"2147483647.5", kInt32Max},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseOrFail(c.text).AsInt32(), c.expected);
    }
}

TEST(JsonValueTest, ValuesOutliveTheResultTheyCameFrom) {
    JsonValue cell;
    {
        // The inner scope destroys the parse result before the cell is read, so the reads below
        // depend on the cell alone.
        JsonParseResult result = JsonValue::Parse(kLevel);
        ASSERT_TRUE(result.ok);
        cell = result.value["cells"].At(1);
    }
    // The document is kept alive by the value taken from it.
    JsonValue copy = cell;
    EXPECT_EQ(copy["kind"].AsString(), "saw");
    EXPECT_EQ(copy["turns"].At(0).AsInt32(), 1);
}

TEST(JsonValueTest, MalformedTextSaysWhereAndWhat) {
    struct Case {
        std::string text;
        size_t line, column, byteOffset;
        const char* what;
    };
    // Lines and columns count from one, the byte offset from zero. In the second row the first
    // line takes 9 bytes with its line break, and the brace is the eighth character after it:
    // column 8, offset 9 + 7 = 16. When the text ends too early, the position is one past its last
    // byte, as with "[1, 2" at offset 5.
    const Case cases[] = {
        {"", 1, 1, 0, "unexpected end of input"},
        {"{\"a\": 1,\n  \"b\": }", 2, 8, 16, "unexpected '}'"},
        {"[1, 2", 1, 6, 5, "unexpected end of input"},
        {"{\"a\" 1}", 1, 6, 5, "expected ':'"},
        {"{\"a\": 1,}", 1, 9, 8, "expected string literal"},
        {"\n\n  tru", 3, 6, 7, "invalid literal"},
        {"{} x", 1, 4, 3, "expected end of input"},
        {"[1,\n2,\n\"abc\n\"]", 3, 5, 11, "control character"},
        {"[\"\xff\"]", 1, 3, 2, "ill-formed UTF-8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("\"" + c.text + "\"");
        const JsonParseResult result = JsonValue::Parse(c.text);
        EXPECT_FALSE(result.ok);
        // A failed parse hands out no partly read document.
        EXPECT_TRUE(result.value.IsAbsent());
        EXPECT_EQ(result.line, c.line);
        EXPECT_EQ(result.column, c.column);
        EXPECT_EQ(result.byteOffset, c.byteOffset);
        const std::string where =
            "line " + std::to_string(c.line) + ", column " + std::to_string(c.column) + ": ";
        // Searching backwards from position 0 can match only at the start, so this tests that the
        // message begins with the position.
        EXPECT_EQ(result.error.rfind(where, 0), 0u) << result.error;
        EXPECT_THAT(result.error, HasSubstr(c.what));
        // The parsing library's own exception tag must not show through in the message.
        EXPECT_THAT(result.error, ::testing::Not(HasSubstr("json.exception")));
    }
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(JsonValueTest, NestingOverTheLimitIsRefusedWhereItStarts) {
    struct Case {
        std::string text;
        bool ok;
        size_t column;  // of the bracket one level too deep
    };
    // Taken from the shared limit, so the cases move with it if it changes.
    const int limit = InputLimits::kMaxJsonDepth;
    // Puts all opening brackets before all closing ones: a depth of 3 gives "[[[]]]".
    const auto nest = [](int depth, char open, char close) {
        return std::string(static_cast<size_t>(depth), open) +
               std::string(static_cast<size_t>(depth), close);
    };
    // Objects and arrays count towards the same limit. In the row with the object, the brace uses
    // one level and the five characters before the array shift the columns, so the bracket one
    // level too deep is at 5 + limit. Accepted rows carry column 0, which is not read.
    const std::vector<Case> cases = {
        {nest(limit, '[', ']'), true, 0},
        {nest(limit + 1, '[', ']'), false, static_cast<size_t>(limit) + 1},
        // Enough to overflow the stack of a recursive reader.
        {nest(100000, '[', ']'), false, static_cast<size_t>(limit) + 1},
        // Unclosed brackets count as well: the text never reaches the parser.
        {std::string(100000, '['), false, static_cast<size_t>(limit) + 1},
        {"{\"a\":" + nest(limit, '[', ']') + "}", false, 5 + static_cast<size_t>(limit)},
        // Brackets inside strings, escaped quotes included, are text.
        {"[\"" + std::string(1000, '[') + "\\\"" + std::string(1000, '{') + "\"]", true, 0},
    };
    for (const Case& c : cases) {
        // The trace is cut to 80 characters because some of these texts are up to 200000 long.
        SCOPED_TRACE(c.text.substr(0, 80));
        const JsonParseResult result = JsonValue::Parse(c.text);
        EXPECT_EQ(result.ok, c.ok) << result.error;
        if (c.ok) continue;
        EXPECT_EQ(result.line, 1u);
        EXPECT_EQ(result.column, c.column);
        EXPECT_NE(result.error.find("nested deeper than the limit of " + std::to_string(limit) +
                                    " levels"),
                  std::string::npos)
            << result.error;
    }
}

}  // namespace
}  // namespace engine

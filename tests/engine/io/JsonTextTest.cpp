#include <gtest/gtest.h>

#include <cfloat>
#include <string>

#include "engine/io/JsonText.h"

using engine::JsonLimits;
using engine::JsonTooDeep;
using engine::ParseJson;
using nlohmann::json;

namespace jsontext {

std::string Nested(int depth, const std::string& inner = "1") {
    return std::string(std::size_t(depth), '[') + inner + std::string(std::size_t(depth), ']');
}

std::string Repeated(const std::string& piece, int times) {
    std::string all;
    for (int i = 0; i < times; ++i) all += piece;
    return all;
}

// A value depth arrays deep, built without recursion.
json DeepValue(int depth) {
    json root = json::array();
    json* innermost = &root;
    for (int i = 1; i < depth; ++i) innermost = &innermost->emplace_back(json::array());
    return root;
}

TEST(JsonTextTest, NestingIsCountedOutsideStringsAndRefusedPastTheLimit) {
    struct Case {
        std::string text;
        bool refused;
    } cases[] = {
        {Nested(engine::kMaxJsonDepth), false},
        {"{\"a\":" + Nested(engine::kMaxJsonDepth - 1) + "}", false},
        {Nested(engine::kMaxJsonDepth + 1), true},
        {"{\"a\":" + Nested(engine::kMaxJsonDepth) + "}", true},
        // Brackets inside strings, escaped quotes among them, open nothing.
        {"[\"" + std::string(100, '[') + "\\\"" + std::string(100, '{') + "\"]", false},
        {"{\"LevelId\":" + Nested(100000) + "}", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 80));
        if (c.refused) {
            EXPECT_THROW(ParseJson(c.text), JsonTooDeep);
        } else {
            EXPECT_EQ(ParseJson(c.text), json::parse(c.text));
        }
    }
}

TEST(JsonTextTest, TheRefusalIsAParseErrorAtTheBytePastTheLimit) {
    try {
        ParseJson(" " + Nested(3), JsonLimits{.maxDepth = 2});
        FAIL() << "not refused";
    } catch (const json::parse_error& e) {
        EXPECT_EQ(e.byte, 4u) << "the third bracket, counting from 1 as the parser does";
        EXPECT_NE(std::string(e.what()).find("nested deeper than 2 levels"), std::string::npos) << e.what();
    }
}

TEST(JsonTextTest, NumbersBeyondADoubleAreRefusedUnlessSaturated) {
    const std::string text = R"({"big": 1e400, "small": -1.5E+999, "tiny": 1e-400, "text": "1e400", "plain": 7})";
    EXPECT_THROW(ParseJson(text), json::out_of_range);
    json saturated = ParseJson(text, JsonLimits{.saturateHugeNumbers = true});
    EXPECT_EQ(saturated["big"].get<double>(), DBL_MAX);
    EXPECT_EQ(saturated["small"].get<double>(), -DBL_MAX);
    EXPECT_EQ(saturated["tiny"].get<double>(), 0.0);
    EXPECT_EQ(saturated["text"], "1e400");
    EXPECT_EQ(saturated["plain"], 7);
    // 309 digits without an exponent are beyond a double too.
    EXPECT_EQ(ParseJson("[" + std::string(309, '9') + "]", JsonLimits{.saturateHugeNumbers = true})[0].get<double>(), DBL_MAX);
}

TEST(JsonTextTest, ADescriptionIsTheShortTextOrACutPrefixHoweverDeepOrLong) {
    struct Case {
        json value;
        std::string shown;
    } cases[] = {
        {1, "1"},
        {1e30, "1e+30"},
        {nullptr, "null"},
        {"yes", "\"yes\""},
        {{{"RoleID", 3}}, "{\"RoleID\":3}"},
        {json::array({1, "a", json::object()}), "[1,\"a\",{}]"},
        {std::string(100, 'x'), "\"" + std::string(39, 'x') + "..."},
        {DeepValue(100000), std::string(40, '[') + "..."},
        {{{std::string(50, 'k'), 1}}, "{\"" + std::string(38, 'k') + "..."},
        // Not cut inside a character of two bytes.
        {Repeated("\xC3\xA9", 20), "\"" + Repeated("\xC3\xA9", 19) + "..."},
    };
    for (const Case& c : cases) {
        std::string shown = engine::DescribeJson(c.value);
        EXPECT_EQ(shown, c.shown);
        if (shown.size() <= 40) {
            EXPECT_EQ(shown, c.value.dump());
        }
    }
}

}  // namespace jsontext

/*
 * Checks PrefabFormat::FormatText, which rewrites prefab JSON in a fixed, readable layout. One
 * test compares a small tree with its exact expected text. The parameterized test then runs many
 * shapes of input through the same rules: no value changes, component fields keep their written
 * order, a second pass changes nothing, and lines stay within kWidth. It parses the text before
 * and after formatting and compares the two, so a new case needs only a title and its input.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/assets/PrefabFormat.h"

using engine::PrefabFormat;
using nlohmann::json;
using nlohmann::ordered_json;

namespace {
// A long list of references, as a board's game component holds.
std::string LongList() {
    // Joins 40 quoted names, "Slots/Slot0" to "Slots/Slot39", with the separator left out before
    // the first. The list comes to 630 characters, far more than the 200 of the single long value
    // used below, so it has to be broken over several lines.
    std::string list;
    for (int i = 0; i < 40; ++i) list += (i ? ", " : "") + std::string("\"Slots/Slot") + std::to_string(i) + "\"";
    return "[" + list + "]";
}
}  // namespace

// The layout a person reads: objects that fit on a line stay there; a longer one keeps its own
// keys, in the fixed order, on its first line, its components on the next, each child on its own.
TEST(PrefabFormatTest, WritesTheTreeOneObjectALine) {
    // The input has its keys deliberately out of order. In the result name comes first and
    // children last, type comes before fields, and anchorMax before size. Inside fields the
    // written order stays: text before fontSize, sprite before type.
    std::string written = PrefabFormat::FormatText(R"({
        "children": [
            {"transform": {"position": [0, 6, 0]}, "name": "Label",
             "components": [{"fields": {"text": "Play", "fontSize": 90}, "type": "Text"}]},
            {"active": false, "name": "Icon"}
        ],
        "components": [{"type": "Button"}, {"type": "Image", "fields": {"sprite": "UI/button", "type": "Sliced"}}],
        "rect": {"size": [560, 200], "anchorMax": [0.5, 0.5]},
        "name": "PlayBtn"})");
    EXPECT_EQ(written, R"({ "name": "PlayBtn", "rect": { "anchorMax": [0.5, 0.5], "size": [560, 200] },
  "components": [ { "type": "Button" }, { "type": "Image", "fields": { "sprite": "UI/button", "type": "Sliced" } } ],
  "children": [
    { "name": "Label", "transform": { "position": [0, 6, 0] },
      "components": [ { "type": "Text", "fields": { "text": "Play", "fontSize": 90 } } ] },
    { "name": "Icon", "active": false }
  ] }
)");
}

struct FormatCase {
    // Becomes part of the test's name, so it has to be unique and made of letters, digits or
    // underscores.
    const char* title;
    std::string text;
};

class PrefabFormatCaseTest : public ::testing::TestWithParam<FormatCase> {};

// Whatever the input, the formatted file holds the same values, with each component's fields in
// their written order; formatting it again changes no byte; only a single value longer than the
// width may overrun it.
TEST_P(PrefabFormatCaseTest, KeepsEveryValueAndIsStable) {
    const std::string& text = GetParam().text;
    std::string once = PrefabFormat::FormatText(text);
    // Plain json compares objects without regard to key order, so this checks values only; the
    // order of fields is checked separately below.
    EXPECT_EQ(json::parse(once), json::parse(text));
    EXPECT_EQ(PrefabFormat::FormatText(once), once);
    ASSERT_FALSE(once.empty());
    EXPECT_EQ(once.back(), '\n');

    std::istringstream lines(once);
    for (std::string line; std::getline(lines, line);) {
        // A line with no ", " in it holds nothing that could be moved to another line, so it alone
        // may be too long. The length is in bytes, so a character such as ✓ counts as three.
        bool oneLongValue = line.find(", ") == std::string::npos && line.size() > PrefabFormat::kWidth;
        if (!oneLongValue) {
            EXPECT_LE(line.size(), std::size_t{PrefabFormat::kWidth}) << line;
        }
    }

    // Lists the keys of each "fields" object in the order the text has them, which ordered_json
    // preserves. For the case with zeta, alpha and mid it gives just those three: the keys inside
    // mid are not listed, because mid has no "fields" of its own.
    auto fieldOrders = [](const ordered_json& prefab) {
        std::vector<std::string> keys;
        // A lambda cannot call itself by name, so it is handed itself as the first argument.
        auto walk = [&](auto& self, const ordered_json& node) -> void {
            if (node.is_object()) {
                // The type is checked first, because a malformed prefab may hold something other
                // than an object under this key.
                if (auto f = node.find("fields"); f != node.end() && f->is_object())
                    for (auto it = f->begin(); it != f->end(); ++it) keys.push_back(it.key());
                for (const auto& member : node) self(self, member);
            } else if (node.is_array()) {
                for (const auto& element : node) self(self, element);
            }
        };
        walk(walk, prefab);
        return keys;
    };
    EXPECT_EQ(fieldOrders(ordered_json::parse(once)), fieldOrders(ordered_json::parse(text)));
}

// The inputs cover the edges of the layout: empty containers, several roots, deep nesting, long
// lists, misspelt keys and even an array at the top. The formatter is expected to carry through
// what it does not know instead of dropping or rejecting it.
INSTANTIATE_TEST_SUITE_P(
    Cases, PrefabFormatCaseTest,
    ::testing::Values(
        FormatCase{"SeveralRoots", R"({"roots": [{"name": "A", "children": [{"prefab": "Panels/Tip", "name": "Tip"}]},
                                                 {"name": "B", "components": [{"type": "JigsawApp"}]}]})"},
        FormatCase{"EmptyContainers", R"({"name": "Root", "children": [], "components": [], "rect": {}})"},
        FormatCase{"StringsWithEscapesAndUnicode",
                   R"({"name": "Quote \" slash \\ tab \t", "components": [{"type": "Text", "fields": {"text": "Pièce № 3 — ✓\nnext"}}]})"},
        FormatCase{"NumbersOfEveryKind",
                   R"({"name": "N", "transform": {"position": [-0.0, 1e-7, 123456789012], "rotation": 15, "scale": 0.3333333333333333}})"},
        FormatCase{"FieldsOutOfAlphabeticalOrder",
                   R"({"name": "F", "components": [{"type": "P", "fields": {"zeta": 1, "alpha": 2, "mid": {"b": 1, "a": 2}}}]})"},
        FormatCase{"LongListOfReferences",
                   R"({"name": "Board", "components": [{"type": "GamePlay", "fields": {"icon": "Icon", "blacks": )" + LongList() +
                       R"(, "tips": )" + LongList() + "}}]}"},
        FormatCase{"ListOfRecords",
                   R"({"name": "R", "components": [{"type": "Album", "fields": {"pages": [{"title": "One", "size": [100, 200]},
                       {"title": "Two with a much longer title that takes room on the line", "size": [100, 200]},
                       {"title": "Three", "tags": ["a", "b", "c"]}]}}]})"},
        FormatCase{"DeepTree",
                   R"({"name": "L0", "children": [{"name": "L1", "children": [{"name": "L2", "children": [{"name": "L3",
                       "children": [{"name": "L4", "children": [{"name": "L5", "children": [{"name": "L6 with a long name",
                       "rect": {"size": [100, 100], "pivot": [0, 1]}, "transform": {"position": [10, 20, 0]},
                       "components": [{"type": "Text", "fields": {"text": "deep inside the tree, where little room is left",
                       "fontSize": 40, "color": [1, 1, 1, 1]}}]}]}]}]}]}]}]})"},
        FormatCase{"UnknownKeysKeptForTheLoaderToReport",
                   R"({"name": "U", "chlidren": [], "rect": {"sise": [1, 2], "size": [3, 4]}, "components": [{"type": "X", "feilds": {}}]})"},
        FormatCase{"OneValueLongerThanTheWidth",
                   R"({"name": "T", "components": [{"type": "Text", "fields": {"text": ")" + std::string(200, 'x') + R"("}}]})"},
        FormatCase{"NotAnObjectAtTheTop", R"([1, 2, {"a": [3]}])"}),
    [](const ::testing::TestParamInfo<FormatCase>& info) { return std::string(info.param.title); });

TEST(PrefabFormatTest, MalformedTextThrows) {
    // The text stops after a comma, so the parser's exception must reach the caller and no
    // half-formatted text is returned.
    EXPECT_THROW(PrefabFormat::FormatText(R"({"name": "Root", )"), json::parse_error);
}

/*
 * Tests the exact bytes writeJSON produces. Keys of a plain nlohmann::json object come out in byte
 * order, so upper-case keys precede lower-case ones. Forward slashes are escaped, and doubles with
 * no fractional part print without a decimal point. UTF-8 text outside the control range passes
 * through unescaped. An ordered_json keeps insertion order instead. Infinity, NaN and bytes that
 * are not valid UTF-8 raise JSONEncodingError.
 */
#include "tarnelsetup/json_writer.h"

#include <gtest/gtest.h>

#include <limits>

namespace tarnelsetup {
namespace {

TEST(JSONWriterTest, ExactForms) {
    struct Row {
        const char* name;
        nlohmann::json value;
        std::string expected;
    };
    const std::vector<Row> rows{
        {"sorted keys", nlohmann::json{{"phase", "x"}, {"code", "y"}, {"Zed", 1}},
         R"({"Zed":1,"code":"y","phase":"x"})"},
        {"slash escaped", nlohmann::json{{"url", "https://a/b"}}, R"({"url":"https:\/\/a\/b"})"},
        {"integral double", nlohmann::json{{"p", 1.0}}, R"({"p":1})"},
        {"zero double", nlohmann::json{{"p", 0.0}}, R"({"p":0})"},
        {"fraction", nlohmann::json{{"p", 0.4}}, R"({"p":0.4})"},
        {"small fraction", nlohmann::json{{"p", 0.07}}, R"({"p":0.07})"},
        {"raw UTF-8", nlohmann::json{{"s", "Caf\u00e9 \U0001F600"}}, "{\"s\":\"Caf\u00e9 \U0001F600\"}"},
        {"control characters", nlohmann::json{{"s", std::string("a\n\t\x01\"\\")}},
         R"({"s":"a\n\t\u0001\"\\"})"},
        {"nested array", nlohmann::json::array({true, nullptr, -3}), "[true,null,-3]"},
    };
    for (const auto& row : rows) EXPECT_EQ(writeJSON(row.value), row.expected) << row.name;
}

// ordered_json stores keys in insertion order and the writer must not re-sort them, so tarnelName
// stays ahead of allowReinstall.
TEST(JSONWriterTest, OrderedObjectsKeepInsertionOrder) {
    nlohmann::ordered_json value;
    value["tarnelName"] = "a";
    value["allowReinstall"] = false;
    EXPECT_EQ(writeJSON(value), R"({"tarnelName":"a","allowReinstall":false})");
}

// Each value must make the writer throw rather than emit some substitute text.
TEST(JSONWriterTest, ValuesWithoutJSONFormThrow) {
    EXPECT_THROW(writeJSON(nlohmann::json{{"p", std::numeric_limits<double>::infinity()}}),
                 JSONEncodingError);
    EXPECT_THROW(writeJSON(nlohmann::json{{"p", std::nan("")}}), JSONEncodingError);
    EXPECT_THROW(writeJSON(nlohmann::json{{"s", std::string("\xff\xfe")}}), JSONEncodingError);
}

}  // namespace
}  // namespace tarnelsetup

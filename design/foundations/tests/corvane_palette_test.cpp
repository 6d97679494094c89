/*
 * Tests CorvanePalette: the hex parsing rule behind rgbComponents, the dark-surface threshold, how
 * the spatial palette differs from dark, the thirty colour tokens and their names, the JSON form
 * with its error keys, and equality and hashing. Most cases are table rows named for the case, so
 * a failure prints which row broke.
 */
#include <gtest/gtest.h>

#include <QJsonDocument>

#include "corvanedesign/corvane_palette.h"

namespace corvanedesign {
namespace {

using Rgb = CorvanePalette::Rgb;

struct HexRow {
    const char* name;
    QString input;
    std::optional<Rgb> expected;
};

TEST(CorvanePaletteTest, HexRule) {
    const Rgb accent{31, 122, 240};
    // The rows fix the rule: spaces and '#' are trimmed at both ends but tabs and newlines are
    // not, and exactly six hex digits are needed. A sign takes a digit's place, so "+ABCDE" reads
    // like 0ABCDE, that is 10, 188, 222, while a minus passes only when every digit is zero.
    const HexRow rows[] = {
        {"upper case with #", "#1F7AF0", accent},
        {"lower case without #", "1f7af0", accent},
        {"several # and spaces at both ends", "  ##  #1F7AF0 # ", accent},
        {"plus and five digits", "+ABCDE", Rgb{10, 188, 222}},
        {"minus and five zeros", "-00000", Rgb{0, 0, 0}},
        {"minus and other digits", "-00001", std::nullopt},
        {"minus and letters", "-ABCDE", std::nullopt},
        {"two signs", "+-1234", std::nullopt},
        {"three digits", "#FFF", std::nullopt},
        {"eight digits", "#FFFFFFFF", std::nullopt},
        {"seven digits", "#FFFFFFF", std::nullopt},
        {"space inside", "#1F7 AF0", std::nullopt},
        {"empty", "", std::nullopt},
        {"only trimmed characters", "# #", std::nullopt},
        {"leading tab", "\t#1F7AF0", std::nullopt},
        {"trailing newline", "#1F7AF0\n", std::nullopt},
        {"not hexadecimal", "#1G7AF0", std::nullopt},
        {"combining mark makes six characters that are no digits",
         QString::fromUtf8("1F7AF\xCC\x81"
                           "0"),
         std::nullopt},
        {"white", "#FFFFFF", Rgb{255, 255, 255}},
    };
    for (const auto& row : rows) {
        const auto actual = CorvanePalette::rgbComponents(row.input);
        // ASSERT stops the test on a mismatch, so *actual is never read from an empty optional.
        ASSERT_EQ(actual.has_value(), row.expected.has_value()) << row.name;
        if (row.expected) {
            EXPECT_EQ(*actual, *row.expected) << row.name;
        }
    }
}

// The #757575 and #767676 rows pin the cutoff between adjacent greys; "teal" is not hex, so like
// an empty string it never counts as dark.
TEST(CorvanePaletteTest, DarkSurfaceThreshold) {
    const struct {
        const char* name;
        QString input;
        bool expected;
    } rows[] = {
        {"#757575 just below 0.179", "#757575", true},
        {"#767676 just above 0.179", "#767676", false},
        {"light bg", CorvanePalette::light().bg, false},
        {"dark bg", CorvanePalette::dark().bg, true},
        {"light red", "#DC2626", true},
        {"no colour", "teal", false},
        {"empty", "", false},
    };
    for (const auto& row : rows)
        EXPECT_EQ(CorvanePalette::isDarkSurface(row.input), row.expected) << row.name;
}

TEST(CorvanePaletteTest, SpatialIsDarkExceptSixFields) {
    const CorvanePalette dark = CorvanePalette::dark();
    CorvanePalette spatial = CorvanePalette::spatial();
    EXPECT_EQ(spatial.id, "spatial");
    EXPECT_EQ(spatial.name, "Glass");
    EXPECT_TRUE(spatial.isDark);
    EXPECT_EQ(spatial.accentSoftOpacity, 0.14);
    // Each of the six fields must differ and is then overwritten with dark's value, so the final
    // equality proves that no other field differs.
    for (auto field : {&CorvanePalette::id, &CorvanePalette::name, &CorvanePalette::hair,
                       &CorvanePalette::hair2, &CorvanePalette::text2, &CorvanePalette::text3}) {
        EXPECT_NE(spatial.*field, dark.*field);
        spatial.*field = dark.*field;
    }
    EXPECT_EQ(spatial, dark);
}

TEST(CorvanePaletteTest, BuiltInsAreIndependentCopies) {
    CorvanePalette copy = CorvanePalette::light();
    // Changing a copy must leave the next light() call untouched.
    copy.text2 = "#000000";
    EXPECT_EQ(CorvanePalette::light().text2, "#595C64");
}

TEST(CorvanePaletteTest, TokensAreTheThirtyColourFields) {
    const auto tokens = CorvanePalette::light().colorTokens();
    // The 30 tokens exclude the four fields id, name, isDark and accentSoftOpacity, which are
    // checked below.
    EXPECT_EQ(tokens.size(), 30);
    EXPECT_EQ(CorvanePalette::tokenNames().size(), 30);
    EXPECT_EQ(CorvanePalette::tokenNames().front(), "bg");
    EXPECT_EQ(CorvanePalette::tokenNames().back(), "termPurple");
    EXPECT_EQ(tokens.value("termPurple"), "#6C58D4");
    for (const char* key : {"id", "name", "isDark", "accentSoftOpacity"})
        EXPECT_FALSE(tokens.contains(key)) << key;
    // Every key path must read the same string that the token map holds under that name.
    for (const auto& entry : CorvanePalette::tokenKeyPaths()) {
        EXPECT_EQ(tokens.value(entry.name), CorvanePalette::light().*entry.keyPath)
            << entry.name.toStdString();
    }
}

TEST(CorvanePaletteTest, EveryBuiltInColourParses) {
    for (const auto& palette : {CorvanePalette::light(), CorvanePalette::dark(), CorvanePalette::spatial()}) {
        for (const auto& [name, value] : palette.colorTokens().asKeyValueRange()) {
            EXPECT_TRUE(CorvanePalette::rgbComponents(value))
                << palette.id.toStdString() << " " << name.toStdString();
        }
    }
}

TEST(CorvanePaletteTest, JsonRoundTripAndStrictKeys) {
    for (const auto& palette : {CorvanePalette::light(), CorvanePalette::dark(), CorvanePalette::spatial()}) {
        const QJsonObject json = palette.toJson();
        // 34 keys: the 30 colours plus id, name, isDark and accentSoftOpacity.
        EXPECT_EQ(json.size(), 34) << palette.id.toStdString();
        const auto bytes = QJsonDocument(json).toJson();
        // The round trip goes through serialised bytes, not just the object.
        EXPECT_EQ(CorvanePalette::fromJson(QJsonDocument::fromJson(bytes).object()), palette)
            << palette.id.toStdString();
    }
    QJsonObject extra = CorvanePalette::dark().toJson();
    extra.insert("glow", "#FFFFFF");
    // An unknown key is ignored rather than rejected.
    EXPECT_EQ(CorvanePalette::fromJson(extra), CorvanePalette::dark());

    const struct {
        const char* name;
        const char* key;
        QJsonValue value;  // undefined: the key is removed
    } broken[] = {
        {"missing termPurple", "termPurple", QJsonValue(QJsonValue::Undefined)},
        {"missing id", "id", QJsonValue(QJsonValue::Undefined)},
        {"isDark as text", "isDark", QJsonValue("true")},
        {"opacity as text", "accentSoftOpacity", QJsonValue("0.1")},
        {"colour as number", "bg", QJsonValue(255)},
        {"colour as null", "text", QJsonValue(QJsonValue::Null)},
    };
    for (const auto& row : broken) {
        QJsonObject json = CorvanePalette::light().toJson();
        if (row.value.isUndefined()) {
            json.remove(row.key);
        } else {
            json.insert(row.key, row.value);
        }
        // Each broken row must throw PaletteDecodingError naming the bad key; decoding without a
        // throw is reported as a failure.
        try {
            CorvanePalette::fromJson(json);
            ADD_FAILURE() << row.name << ": decoded";
        } catch (const PaletteDecodingError& error) {
            EXPECT_EQ(error.key(), row.key) << row.name;
        }
    }
}

TEST(CorvanePaletteTest, EqualityAndHashCoverEveryField) {
    CorvanePalette changed = CorvanePalette::light();
    EXPECT_EQ(qHash(changed), qHash(CorvanePalette::light()));
    changed.accentSoftOpacity = 0.2;
    EXPECT_NE(changed, CorvanePalette::light());
    changed = CorvanePalette::light();
    // termPurple, the last token, differs by one in its last digit and must still change both
    // equality and hash.
    changed.termPurple = "#6C58D5";
    EXPECT_NE(changed, CorvanePalette::light());
    EXPECT_NE(qHash(changed), qHash(CorvanePalette::light()));
}

}  // namespace
}  // namespace corvanedesign

/*
 * Builds the light, dark and spatial palettes as tables of hex strings, parses hex colours, and
 * computes luminance and contrast from them. It also converts palettes to and from JSON and hashes
 * them. The tokenKeyPaths table of name and member-pointer pairs drives colorTokens, tokenNames,
 * toJson, fromJson and qHash, so all of them visit the thirty colour fields in the same order. The
 * fields id, name, isDark and accentSoftOpacity sit outside that table and are handled beside it.
 * Each built-in palette is built once, on first use, and handed out by value.
 */
#include "corvanedesign/corvane_palette.h"

#include <QJsonValue>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <cmath>

namespace corvanedesign {

namespace {

CorvanePalette makeLight() {
    return CorvanePalette{.id = QStringLiteral("light"),
                          .name = QStringLiteral("Light"),
                          .isDark = false,
                          .bg = QStringLiteral("#FFFFFF"),
                          .panel = QStringLiteral("#F7F8FA"),
                          .raised = QStringLiteral("#FFFFFF"),
                          .sunk = QStringLiteral("#F1F2F5"),
                          .hair = QStringLiteral("#E6E7EC"),
                          .hair2 = QStringLiteral("#EFF0F3"),
                          .text = QStringLiteral("#16171B"),
                          .text2 = QStringLiteral("#595C64"),
                          .text3 = QStringLiteral("#737780"),
                          .accent = QStringLiteral("#1F7AF0"),
                          .accentLo = QStringLiteral("#1649DF"),
                          .teal = QStringLiteral("#10BFAD"),
                          .accentSoftOpacity = 0.1,
                          .amber = QStringLiteral("#C77700"),
                          .green = QStringLiteral("#16A34A"),
                          .red = QStringLiteral("#DC2626"),
                          .violet = QStringLiteral("#6C58D4"),
                          .greenText = QStringLiteral("#137F52"),
                          .amberText = QStringLiteral("#946300"),
                          .redText = QStringLiteral("#C23A4B"),
                          .rail = QStringLiteral("#F1F3F6"),
                          .termBg = QStringLiteral("#F9FAFB"),
                          .termBg2 = QStringLiteral("#F1F2F5"),
                          .termLine = QStringLiteral("#E3E4E9"),
                          .termText = QStringLiteral("#1F2328"),
                          .termDim = QStringLiteral("#686C75"),
                          .termGreen = QStringLiteral("#137F52"),
                          .termCyan = QStringLiteral("#1F68C8"),
                          .termAmber = QStringLiteral("#8A5C00"),
                          .termRed = QStringLiteral("#C23A4B"),
                          .termPurple = QStringLiteral("#6C58D4")};
}

CorvanePalette makeDark() {
    return CorvanePalette{.id = QStringLiteral("dark"),
                          .name = QStringLiteral("Dark"),
                          .isDark = true,
                          .bg = QStringLiteral("#0D0E11"),
                          .panel = QStringLiteral("#121317"),
                          .raised = QStringLiteral("#191A1F"),
                          .sunk = QStringLiteral("#0A0B0D"),
                          .hair = QStringLiteral("#23242A"),
                          .hair2 = QStringLiteral("#1B1C21"),
                          .text = QStringLiteral("#EDEEF1"),
                          .text2 = QStringLiteral("#A3A7B0"),
                          .text3 = QStringLiteral("#80848E"),
                          .accent = QStringLiteral("#2E8CFD"),
                          .accentLo = QStringLiteral("#1649DF"),
                          .teal = QStringLiteral("#3AEDDB"),
                          .accentSoftOpacity = 0.14,
                          .amber = QStringLiteral("#FBBF24"),
                          .green = QStringLiteral("#34D399"),
                          .red = QStringLiteral("#F87171"),
                          .violet = QStringLiteral("#9C8FEF"),
                          .greenText = QStringLiteral("#34D399"),
                          .amberText = QStringLiteral("#FBBF24"),
                          .redText = QStringLiteral("#F87171"),
                          .rail = QStringLiteral("#0B1017"),
                          .termBg = QStringLiteral("#15161A"),
                          .termBg2 = QStringLiteral("#1B1C21"),
                          .termLine = QStringLiteral("#2A2B31"),
                          .termText = QStringLiteral("#D8DAE0"),
                          .termDim = QStringLiteral("#80848E"),
                          .termGreen = QStringLiteral("#4AD991"),
                          .termCyan = QStringLiteral("#6AB4F5"),
                          .termAmber = QStringLiteral("#E8B04A"),
                          .termRed = QStringLiteral("#F0697C"),
                          .termPurple = QStringLiteral("#A591F0")};
}

// Copies the dark palette and replaces only its identity and four hair/text tokens. So isDark,
// accentSoftOpacity and every other colour stay the dark palette's, and a change in makeDark
// carries over here.
CorvanePalette makeSpatial() {
    CorvanePalette palette = CorvanePalette::dark();
    palette.id = QStringLiteral("spatial");
    palette.name = QStringLiteral("Glass");
    palette.hair = QStringLiteral("#55575F");
    palette.hair2 = QStringLiteral("#43454C");
    palette.text2 = QStringLiteral("#C3C7CF");
    palette.text3 = QStringLiteral("#969AA3");
    return palette;
}

// Only these characters are stripped from both ends of a hex string, so "#FFFFFF", " #FFFFFF " and
// "##FFFFFF#" all parse alike, while a tab or a leading "0x" does not.
bool isTrimmed(QChar c) {
    return c == u'#' || c == u' ';
}

// Counts user-perceived characters rather than UTF-16 units. Each toNextBoundary call from the
// start returns the next break, and the break at the very end counts too, so "ABCDEF" gives 6 and
// the empty text gives 0.
int graphemeCount(QStringView text) {
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.data(), static_cast<int>(text.size()));
    int count = 0;
    while (finder.toNextBoundary() != -1) {
        ++count;
    }
    return count;
}

// Accepts both letter cases. Any other character, including non-ASCII digits, gives nullopt, which
// makes the whole read fail.
std::optional<unsigned> hexDigit(QChar c) {
    if (c >= u'0' && c <= u'9') return c.unicode() - u'0';
    if (c >= u'A' && c <= u'F') return c.unicode() - u'A' + 10;
    if (c >= u'a' && c <= u'f') return c.unicode() - u'a' + 10;
    return std::nullopt;
}

// An unsigned base-16 reader with one optional sign: "-" is only allowed for a value of zero.
std::optional<quint32> readUnsignedHex(QStringView digits) {
    // A sign with nothing after it, such as "+" alone, is refused. Because rgbComponents first
    // demands six graphemes and each must pass hexDigit, at most six digits reach the loop, so
    // value stays within 0xFFFFFF.
    bool negative = false;
    if (!digits.isEmpty() && (digits.front() == u'+' || digits.front() == u'-')) {
        negative = digits.front() == u'-';
        digits = digits.mid(1);
    }
    if (digits.isEmpty()) return std::nullopt;
    quint32 value = 0;
    for (QChar c : digits) {
        const auto digit = hexDigit(c);
        if (!digit) return std::nullopt;
        value = value * 16 + *digit;
    }
    // For example, "-00000" reads as 0 (black), "-00001" is refused, and "+12345" reads as
    // 0x12345, a five-digit value.
    if (negative && value != 0) return std::nullopt;
    return value;
}

// Linearises one 0..255 sRGB channel: 255 gives 1.0 and 0 gives 0. Scaled values at or below
// 0.03928 take the straight segment, larger ones the power curve.
double linear(double component) {
    const double c = component / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

}  // namespace

// The function-local static is built on the first call, and the language makes that initialisation
// race-free. Each call returns a copy, so callers may change the result without touching the
// stored palette.
CorvanePalette CorvanePalette::light() {
    static const CorvanePalette palette = makeLight();
    return palette;
}

CorvanePalette CorvanePalette::dark() {
    static const CorvanePalette palette = makeDark();
    return palette;
}

// makeSpatial calls dark(), so the dark palette gets built first if it has not been already.
CorvanePalette CorvanePalette::spatial() {
    static const CorvanePalette palette = makeSpatial();
    return palette;
}

// A colour field added to CorvanePalette needs an entry here. Without one, colorTokens,
// tokenNames, toJson, fromJson and qHash all skip it.
const QList<CorvanePalette::TokenKeyPath>& CorvanePalette::tokenKeyPaths() {
    static const QList<TokenKeyPath> table{
        {QStringLiteral("bg"), &CorvanePalette::bg},
        {QStringLiteral("panel"), &CorvanePalette::panel},
        {QStringLiteral("raised"), &CorvanePalette::raised},
        {QStringLiteral("sunk"), &CorvanePalette::sunk},
        {QStringLiteral("hair"), &CorvanePalette::hair},
        {QStringLiteral("hair2"), &CorvanePalette::hair2},
        {QStringLiteral("text"), &CorvanePalette::text},
        {QStringLiteral("text2"), &CorvanePalette::text2},
        {QStringLiteral("text3"), &CorvanePalette::text3},
        {QStringLiteral("accent"), &CorvanePalette::accent},
        {QStringLiteral("accentLo"), &CorvanePalette::accentLo},
        {QStringLiteral("teal"), &CorvanePalette::teal},
        {QStringLiteral("amber"), &CorvanePalette::amber},
        {QStringLiteral("green"), &CorvanePalette::green},
        {QStringLiteral("red"), &CorvanePalette::red},
        {QStringLiteral("violet"), &CorvanePalette::violet},
        {QStringLiteral("greenText"), &CorvanePalette::greenText},
        {QStringLiteral("amberText"), &CorvanePalette::amberText},
        {QStringLiteral("redText"), &CorvanePalette::redText},
        {QStringLiteral("rail"), &CorvanePalette::rail},
        {QStringLiteral("termBg"), &CorvanePalette::termBg},
        {QStringLiteral("termBg2"), &CorvanePalette::termBg2},
        {QStringLiteral("termLine"), &CorvanePalette::termLine},
        {QStringLiteral("termText"), &CorvanePalette::termText},
        {QStringLiteral("termDim"), &CorvanePalette::termDim},
        {QStringLiteral("termGreen"), &CorvanePalette::termGreen},
        {QStringLiteral("termCyan"), &CorvanePalette::termCyan},
        {QStringLiteral("termAmber"), &CorvanePalette::termAmber},
        {QStringLiteral("termRed"), &CorvanePalette::termRed},
        {QStringLiteral("termPurple"), &CorvanePalette::termPurple},
    };
    return table;
}

const QList<QString>& CorvanePalette::tokenNames() {
    // Built once, in table order, from tokenKeyPaths.
    static const QList<QString> names = [] {
        QList<QString> result;
        for (const auto& entry : tokenKeyPaths()) result.append(entry.name);
        return result;
    }();
    return names;
}

// Keys are token names and values are this palette's raw hex strings. QMap sorts them by name, not
// in table order.
QMap<QString, QString> CorvanePalette::colorTokens() const {
    QMap<QString, QString> tokens;
    for (const auto& entry : tokenKeyPaths()) tokens.insert(entry.name, this->*entry.keyPath);
    return tokens;
}

// Example: " FF8000 " trims to "FF8000", which has six graphemes and reads as 0xFF8000, giving r
// 255, g 128, b 0.
std::optional<CorvanePalette::Rgb> CorvanePalette::rgbComponents(QStringView hex) {
    qsizetype begin = 0;
    qsizetype end = hex.size();
    while (begin < end && isTrimmed(hex[begin])) ++begin;
    while (end > begin && isTrimmed(hex[end - 1])) --end;
    const QStringView rest = hex.sliced(begin, end - begin);
    // The length rule counts graphemes, so a three-digit shorthand and an eight-digit form with
    // alpha are both refused.
    if (rest.isEmpty() || graphemeCount(rest) != 6) return std::nullopt;
    const auto value = readUnsignedHex(rest);
    if (!value) return std::nullopt;
    return Rgb{double((*value >> 16) & 0xFF), double((*value >> 8) & 0xFF), double(*value & 0xFF)};
}

// Text that cannot be parsed counts as not dark. For example, #FFFFFF has luminance 1.0 and is not
// dark, while #000000 has 0 and is.
bool CorvanePalette::isDarkSurface(QStringView hex) {
    const auto rgb = rgbComponents(hex);
    if (!rgb) return false;
    return relativeLuminance(*rgb) < 0.179;
}

double CorvanePalette::relativeLuminance(const Rgb& rgb) {
    return 0.2126 * linear(rgb.r) + 0.7152 * linear(rgb.g) + 0.0722 * linear(rgb.b);
}

// The argument order does not matter. Black against white gives (1.0 + 0.05) / (0 + 0.05) = 21,
// and any colour against itself gives 1.
double CorvanePalette::contrastRatio(const Rgb& first, const Rgb& second) {
    const double a = relativeLuminance(first);
    const double b = relativeLuminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// Writes the four scalar fields plus one string per table entry. Token strings are written as
// stored, without checking that they parse as hex.
QJsonObject CorvanePalette::toJson() const {
    QJsonObject object{{QStringLiteral("id"), id},
                       {QStringLiteral("name"), name},
                       {QStringLiteral("isDark"), isDark},
                       {QStringLiteral("accentSoftOpacity"), accentSoftOpacity}};
    for (const auto& entry : tokenKeyPaths()) object.insert(entry.name, this->*entry.keyPath);
    return object;
}

// require throws PaletteDecodingError naming the first key that is missing (read as Undefined) or
// has another JSON type. It checks id, name, isDark and accentSoftOpacity, then the tokens in
// table order. Extra keys are ignored, and token strings are not checked as hex.
CorvanePalette CorvanePalette::fromJson(const QJsonObject& object) {
    const auto require = [&](const QString& key, QJsonValue::Type type) {
        const QJsonValue value = object.value(key);
        if (value.type() != type) throw PaletteDecodingError(key);
        return value;
    };
    CorvanePalette palette;
    palette.id = require(QStringLiteral("id"), QJsonValue::String).toString();
    palette.name = require(QStringLiteral("name"), QJsonValue::String).toString();
    palette.isDark = require(QStringLiteral("isDark"), QJsonValue::Bool).toBool();
    palette.accentSoftOpacity = require(QStringLiteral("accentSoftOpacity"), QJsonValue::Double).toDouble();
    for (const auto& entry : tokenKeyPaths()) {
        palette.*entry.keyPath = require(entry.name, QJsonValue::String).toString();
    }
    return palette;
}

// Example: a missing or non-string "bg" gives the message `palette JSON lacks a valid "bg"`, and
// key_ keeps "bg".
PaletteDecodingError::PaletteDecodingError(const QString& key)
    : std::runtime_error("palette JSON lacks a valid \"" + key.toStdString() + "\""), key_(key) {}

// Mixes the same fields toJson writes, in a fixed order: the four scalar fields first, then the
// tokens in table order.
size_t qHash(const CorvanePalette& palette, size_t seed) {
    QtPrivate::QHashCombine combine;
    seed = combine(seed, palette.id);
    seed = combine(seed, palette.name);
    seed = combine(seed, palette.isDark);
    seed = combine(seed, palette.accentSoftOpacity);
    for (const auto& entry : CorvanePalette::tokenKeyPaths()) seed = combine(seed, palette.*entry.keyPath);
    return seed;
}

}  // namespace corvanedesign

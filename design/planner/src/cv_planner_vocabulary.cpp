/*
 * Maps stored vocabulary codes to display labels, help sentences and status indicators for the
 * planner. Each public table lookup goes through optionLabel, which trims the code and returns the
 * matching label, or the trimmed code itself when nothing matches. The value lists are built from
 * the same tables on first use and cached for the life of the program. AI work statuses are
 * normalised before their help text is chosen, so older or unknown codes still get a sentence.
 */
#include "corvanedesign/cv_planner_vocabulary.h"

namespace corvanedesign::CVPlannerVocabulary {
namespace {

// Copies each option's code, in table order, into a list; labels are left out.
QStringList valuesOf(std::span<const Option> table) {
    QStringList values;
    values.reserve(static_cast<qsizetype>(table.size()));
    for (const Option& option : table) {
        values.append(option.value.toString());
    }
    return values;
}

// A code paired with the help sentence shown for it; both views point at string literals, so they
// stay valid for the whole program.
struct Sentence {
    QStringView value;
    QStringView text;
};

// The last entry is also the fallback in aiWorkStatusHelp, so "do_not_touch" must stay at the
// back.
constexpr std::array<Sentence, 6> aiWorkHelp{{
    {u"clarification_needed",
     u"Clarification Needed: an agent has asked a question and is waiting for your answer before it goes "
     u"on."},
    {u"ready", u"Ready for AI: an agent may pick this item up and start work on it without asking first."},
    {u"in_progress", u"In Progress: an agent is working on this item now."},
    {u"testing_needed", u"Testing Needed: the work is done and is waiting for you to try it."},
    {u"blocked", u"Blocked: something outside this item has to change before the work can continue."},
    {u"do_not_touch",
     u"No AI Action: agents leave this item alone. This is the default for everything you write yourself."},
}};

// Codes a request can arrive through; only sourceChannelLabel reads this table, so it has no value
// list.
constexpr std::array<Option, 9> sourceChannels{{
    {u"web", u"Web"},
    {u"admin", u"Admin"},
    {u"api", u"API"},
    {u"sdk_ios", u"iOS app"},
    {u"sdk_ipados", u"iPadOS app"},
    {u"sdk_macos", u"Mac app"},
    {u"sdk_tvos", u"tvOS app"},
    {u"sdk_watchos", u"watchOS app"},
    {u"sdk_visionos", u"visionOS app"},
}};

}  // namespace

// Function-local statics: the language runs each initialiser exactly once, even when threads race to it.
const QStringList& statusValues() {
    static const QStringList values = valuesOf(statuses);
    return values;
}

const QStringList& itemTypeValues() {
    static const QStringList values = valuesOf(itemTypes);
    return values;
}

const QStringList& visibilityValues() {
    static const QStringList values = valuesOf(visibilities);
    return values;
}

const QStringList& originValues() {
    static const QStringList values = valuesOf(origins);
    return values;
}

const QStringList& aiWorkStatusValues() {
    static const QStringList values = valuesOf(aiWorkStatuses);
    return values;
}

// Matching is exact and case-sensitive after trimming. For example, " sdk_ios " gives "iOS app",
// while an unknown code such as " beta " comes back as "beta", trimmed but not translated.
QString optionLabel(QStringView value, std::span<const Option> table) {
    const QStringView trimmed = value.trimmed();
    for (const Option& option : table) {
        if (option.value == trimmed) {
            return option.label.toString();
        }
    }
    return trimmed.toString();
}

QString statusLabel(QStringView value) {
    return optionLabel(value, statuses);
}
QString itemTypeLabel(QStringView value) {
    return optionLabel(value, itemTypes);
}
QString visibilityLabel(QStringView value) {
    return optionLabel(value, visibilities);
}
QString originLabel(QStringView value) {
    return optionLabel(value, origins);
}
QString aiWorkStatusLabel(QStringView value) {
    return optionLabel(value, aiWorkStatuses);
}

// An absent value acts as an empty string, which is not in the list, so it gets the default.
// "needs_context" is checked before the list lookup and is rewritten as "clarification_needed";
// any other unknown code also falls back to the default.
QString normalizedAIWorkStatus(const std::optional<QString>& value) {
    const QString trimmed = value.value_or(QString()).trimmed();
    if (trimmed == u"needs_context") {
        return QStringLiteral("clarification_needed");
    }
    if (aiWorkStatusValues().contains(trimmed)) {
        return trimmed;
    }
    return defaultAIWorkStatus.toString();
}

// Only the exact text "public" counts; any other value, including a padded " public", gets the
// private sentence.
QString visibilityHelp(QStringView value) {
    if (value == u"public") {
        return QStringLiteral(
            "Public: this item shows on the product's web roadmap and in CorvaneKit apps, with its title, "
            "type and "
            "status.");
    }
    return QStringLiteral(
        "Private: only this workspace sees it. Nothing about it reaches the roadmap or a CorvaneKit app.");
}

// Normalising first means "needs_context" gets the Clarification Needed sentence. The final return
// runs only when the normalised code has no entry in aiWorkHelp.
QString aiWorkStatusHelp(QStringView value) {
    const QString normalized = normalizedAIWorkStatus(value.toString());
    for (const Sentence& sentence : aiWorkHelp) {
        if (sentence.value == normalized) {
            return sentence.text.toString();
        }
    }
    return aiWorkHelp.back().text.toString();
}

// Compares the raw value without trimming; any status other than these two shows as idle.
CVStatus::Value statusIndicator(QStringView value) {
    if (value == u"waiting_review") {
        return CVStatus::NeedsYou;
    }
    if (value == u"in_progress") {
        return CVStatus::Working;
    }
    return CVStatus::Idle;
}

// Two different codes ask for the user's attention. The raw value is compared without normalising,
// so "needs_context" falls through to Idle.
CVStatus::Value aiWorkIndicator(QStringView value) {
    if (value == u"clarification_needed" || value == u"testing_needed") {
        return CVStatus::NeedsYou;
    }
    if (value == u"blocked") {
        return CVStatus::Blocked;
    }
    if (value == u"in_progress") {
        return CVStatus::Working;
    }
    return CVStatus::Idle;
}

QString sourceChannelLabel(QStringView value) {
    return optionLabel(value, sourceChannels);
}

}  // namespace corvanedesign::CVPlannerVocabulary

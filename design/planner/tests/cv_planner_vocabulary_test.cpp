/*
 * Checks the planner vocabulary. It covers the label, help and indicator lookups for status, item
 * type, visibility, origin, AI work status and source channel, plus the fixed value tables and
 * their defaults. It also checks that the AI work status list is one shared object across threads.
 * The lookups are table-driven, with each row naming the function under test, so the rows show
 * which lookups trim their input and which match it exactly.
 */
#include "corvanedesign/cv_planner_vocabulary.h"

#include <gtest/gtest.h>

#include <QSet>

#include <functional>
#include <thread>

namespace corvanedesign {
namespace {

namespace vocabulary = CVPlannerVocabulary;

// One text lookup case: any function from a string view to a string, with its input and expected
// output.
struct TextRow {
    const char* name;
    std::function<QString(QStringView)> operation;
    QString input;
    QString expected;
};

TEST(CVPlannerVocabularyTest, TextOperations) {
    const QString clarification =
        "Clarification Needed: an agent has asked a question and is waiting for your answer before it goes "
        "on.";
    const QString blockedHelp =
        "Blocked: something outside this item has to change before the work can continue.";
    const QString noAction =
        "No AI Action: agents leave this item alone. This is the default for everything you write yourself.";
    const QString publicHelp =
        "Public: this item shows on the product's web roadmap and in CorvaneKit apps, with its title, type "
        "and "
        "status.";
    const QString privateHelp =
        "Private: only this workspace sees it. Nothing about it reaches the roadmap or a CorvaneKit app.";
    // Wraps normalizedAIWorkStatus, which takes an optional string, so it fits the row's
    // string-view signature.
    const auto normalized = [](QStringView value) {
        return vocabulary::normalizedAIWorkStatus(value.toString());
    };
    // Label lookups trim first, including tabs, newlines and Unicode spaces, and return the
    // trimmed input for unknown values, so a label passed in comes back unchanged.
    // aiWorkStatusLabel does not map legacy values. Normalising maps needs_context to
    // clarification_needed and keeps known values after trimming. Empty, blank or unknown input,
    // including a label such as Ready, becomes do_not_touch. AI status help trims and maps legacy
    // values, falling back to the no-action sentence. Visibility help matches public exactly and
    // gives the private sentence for anything else. Channel lookups trim but are case sensitive.
    const std::vector<TextRow> rows = {
        {"status of a trimmed value", vocabulary::statusLabel, " planned ", "Planned"},
        {"status of a label is itself", vocabulary::statusLabel, "Planned", "Planned"},
        {"status of empty", vocabulary::statusLabel, "", ""},
        {"status of the first row", vocabulary::statusLabel, "waiting_review", "Pending Requests"},
        {"unknown status trimmed", vocabulary::statusLabel, "\tsomeday\n", "someday"},
        {"type bugfix", vocabulary::itemTypeLabel, "bugfix", "Bug Fix"},
        {"type with underscore unknown", vocabulary::itemTypeLabel, "bug_fix", "bug_fix"},
        {"visibility second row", vocabulary::visibilityLabel, "public", "Public"},
        {"origin user", vocabulary::originLabel, "user", "User request"},
        {"origin with no-break space", vocabulary::originLabel, QString::fromUtf16(u"\u00a0internal\u2028"),
         "Internal"},
        {"ai label ready", vocabulary::aiWorkStatusLabel, "ready", "Ready for AI"},
        {"ai label legacy unchanged", vocabulary::aiWorkStatusLabel, "needs_context", "needs_context"},
        {"normalise empty", normalized, "", "do_not_touch"},
        {"normalise spaces", normalized, "   ", "do_not_touch"},
        {"normalise a label", normalized, "Ready", "do_not_touch"},
        {"normalise newline", normalized, "ready\n", "ready"},
        {"normalise legacy", normalized, "needs_context", "clarification_needed"},
        {"normalise trimmed legacy", normalized, " needs_context ", "clarification_needed"},
        {"help of legacy", vocabulary::aiWorkStatusHelp, "needs_context", clarification},
        {"help of trimmed blocked", vocabulary::aiWorkStatusHelp, "  blocked ", blockedHelp},
        {"help of unknown", vocabulary::aiWorkStatusHelp, "whatever", noAction},
        {"help of empty", vocabulary::aiWorkStatusHelp, "", noAction},
        {"visibility help public", vocabulary::visibilityHelp, "public", publicHelp},
        {"visibility help capitalised", vocabulary::visibilityHelp, "Public", privateHelp},
        {"visibility help untrimmed", vocabulary::visibilityHelp, " public", privateHelp},
        {"channel trimmed", vocabulary::sourceChannelLabel, " sdk_macos ", "Mac app"},
        {"channel api", vocabulary::sourceChannelLabel, "api", "API"},
        {"channel in capitals", vocabulary::sourceChannelLabel, "SDK_IOS", "SDK_IOS"},
        {"channel unknown trimmed", vocabulary::sourceChannelLabel, " email\n", "email"},
    };
    for (const TextRow& row : rows) {
        EXPECT_EQ(row.operation(row.input), row.expected) << row.name;
    }
    // Having no value at all also normalises to do_not_touch.
    EXPECT_EQ(vocabulary::normalizedAIWorkStatus(std::nullopt), "do_not_touch");
}

// One indicator case: a function from a raw value to a status indicator, with its input and
// expected result.
struct IndicatorRow {
    const char* name;
    std::function<CVStatus::Value(QStringView)> operation;
    QString input;
    CVStatus::Value expected;
};

TEST(CVPlannerVocabularyTest, Indicators) {
    // Indicators match the raw value exactly, with no trimming, no case folding and no legacy
    // mapping. Anything unmatched, including shipped and ready, shows Idle.
    const std::vector<IndicatorRow> rows = {
        {"waiting review", vocabulary::statusIndicator, "waiting_review", CVStatus::NeedsYou},
        {"capitalised is unknown", vocabulary::statusIndicator, "Waiting_review", CVStatus::Idle},
        {"in progress", vocabulary::statusIndicator, "in_progress", CVStatus::Working},
        {"untrimmed status", vocabulary::statusIndicator, " in_progress", CVStatus::Idle},
        {"shipped", vocabulary::statusIndicator, "shipped", CVStatus::Idle},
        {"testing needed", vocabulary::aiWorkIndicator, "testing_needed", CVStatus::NeedsYou},
        {"clarification", vocabulary::aiWorkIndicator, "clarification_needed", CVStatus::NeedsYou},
        {"blocked", vocabulary::aiWorkIndicator, "blocked", CVStatus::Blocked},
        {"blocked untrimmed", vocabulary::aiWorkIndicator, " blocked ", CVStatus::Idle},
        {"ai in progress", vocabulary::aiWorkIndicator, "in_progress", CVStatus::Working},
        {"ready", vocabulary::aiWorkIndicator, "ready", CVStatus::Idle},
        {"legacy not normalised", vocabulary::aiWorkIndicator, "needs_context", CVStatus::Idle},
    };
    for (const IndicatorRow& row : rows) {
        EXPECT_EQ(row.operation(row.input), row.expected) << row.name;
    }
}

TEST(CVPlannerVocabularyTest, TablesAndConstants) {
    // The tables are ordered lists, and the comparisons fix that order as well as the members.
    EXPECT_EQ(vocabulary::statusValues(), QStringList({"waiting_review", "open", "planned", "in_progress",
                                                       "shipped", "answered", "closed", "archived"}));
    EXPECT_EQ(vocabulary::itemTypeValues(),
              QStringList({"idea", "update", "bugfix", "tweak", "polish", "feature", "launch"}));
    EXPECT_EQ(vocabulary::visibilityValues(), QStringList({"private", "public"}));
    EXPECT_EQ(vocabulary::originValues(), QStringList({"user", "internal"}));
    // visibilityChoices is ordered apart from visibilityValues: the choices put public first,
    // while the values put private first.
    EXPECT_EQ(vocabulary::visibilityChoices[0].value, u"public");
    // Together with the next check, this fixes the label's exact UTF-8 bytes, so a look-alike
    // separator character fails.
    EXPECT_EQ(vocabulary::backlogLabel.toString().toUtf8().size(), 21);
    EXPECT_EQ(vocabulary::backlogLabel.toString().toUtf8(), QByteArray("No release \xc2\xb7 Backlog"));
    // Every default is a word of its own table, so the reader's fallbacks show a real label.
    EXPECT_TRUE(vocabulary::itemTypeValues().contains(vocabulary::defaultItemType));
    EXPECT_TRUE(vocabulary::statusValues().contains(vocabulary::defaultStatus));
    EXPECT_TRUE(vocabulary::visibilityValues().contains(vocabulary::defaultVisibility));
    EXPECT_TRUE(vocabulary::aiWorkStatusValues().contains(vocabulary::defaultAIWorkStatus));
    EXPECT_TRUE(vocabulary::originValues().contains(vocabulary::defaultOrigin));

    const vocabulary::Option a{u"open", u"Open"};
    EXPECT_EQ(a, (vocabulary::Option{u"open", u"Open"}));
    EXPECT_NE(a, (vocabulary::Option{u"open", u"Opened"}));
    // Option compares and hashes value and label together, so a set built from two equal options
    // holds one.
    EXPECT_EQ(QSet<vocabulary::Option>({a, vocabulary::Option{u"open", u"Open"}}).size(), 1);
}

TEST(CVPlannerVocabularyTest, TwoThreadsShareOneValueList) {
    // Two threads fetch the AI work status list at the same time. Both must see the same address
    // as a later call, so the list is built once and shared. Both copies must hold the six values
    // in table order.
    const QStringList* seen[2] = {nullptr, nullptr};
    QStringList copies[2];
    std::thread first([&] {
        seen[0] = &vocabulary::aiWorkStatusValues();
        copies[0] = *seen[0];
    });
    std::thread second([&] {
        seen[1] = &vocabulary::aiWorkStatusValues();
        copies[1] = *seen[1];
    });
    first.join();
    second.join();
    EXPECT_EQ(seen[0], seen[1]);
    EXPECT_EQ(seen[0], &vocabulary::aiWorkStatusValues());
    const QStringList expected = {"do_not_touch", "clarification_needed", "ready",
                                  "in_progress",  "testing_needed",       "blocked"};
    EXPECT_EQ(copies[0], expected);
    EXPECT_EQ(copies[1], expected);
}

}  // namespace
}  // namespace corvanedesign

/*
 * Checks CVNextUpRowText::accessibilityText, which speaks the status name first and then joins app
 * name, title, reason and action title with ", ". Any part that is absent or empty is left out.
 */
#include "corvanedesign/cv_next_up_row.h"

#include <gtest/gtest.h>

#include "qt_printers.h"

namespace corvanedesign {
namespace {

TEST(CVNextUpRowTest, AccessibilityTextTable) {
    struct Row {
        const char* name;
        CVStatus::Value status;
        std::optional<QString> appName;
        QString title;
        QString reason;
        std::optional<QString> actionTitle;
        QString expected;
    };
    // Rows cover both nullopt and an empty QString for the optional parts, and both are dropped
    // the same way. An empty title or reason is dropped too, so no doubled commas appear.
    const std::vector<Row> rows{
        {"everything", CVStatus::NeedsYou, QStringLiteral("Storefront"), "Renew the domain",
         "Expires in 3 days", QStringLiteral("Open settings"),
         "Needs you, Storefront, Renew the domain, Expires in 3 days, Open settings"},
        {"no reason or action", CVStatus::Blocked, QStringLiteral("Storefront"), "Fix billing", "",
         std::nullopt, "Blocked, Storefront, Fix billing"},
        {"empty action and app", CVStatus::Working, QString(), "Deploying", "Step 2", QString(),
         "Working, Deploying, Step 2"},
        {"empty title left out", CVStatus::Idle, std::nullopt, "", "Nothing queued", std::nullopt,
         "Idle, Nothing queued"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(CVNextUpRowText::accessibilityText(row.status, row.appName, row.title, row.reason,
                                                     row.actionTitle),
                  row.expected)
            << row.name;
    }
}

}  // namespace
}  // namespace corvanedesign

/*
 * Tests CVUsagePaceModel, the QML-facing wrapper around CVUsagePace. Its inputs arrive one setter
 * at a time as a double, QVariant and QDateTime values, and it exposes state, status, exhaustion
 * time, elapsed share and texts. The window must be a number, int or whole double; a string, NaN
 * or a missing input, and an invalid reset or now, all give Unknown. Missing results come back as
 * an invalid QDateTime or QVariant.
 */
#include "corvanedesign/cv_usage_pace_model.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace corvanedesign {
namespace {

const QDateTime kNow = QDateTime::fromSecsSinceEpoch(1'750'000'000);

TEST(CVUsagePaceModelTest, JudgesFromQmlValues) {
    struct Row {
        const char* name;
        double used;
        QVariant windowSeconds;
        QDateTime resetsAt;
        QDateTime now;
        CVUsagePaceModel::State state;
    };
    // A reset 9000 s away in an 18000 s window puts the clock at half. Against that, 0.7 runs hot
    // and 0.3 leaves plenty. The string "18000" is not parsed as a number.
    const std::vector<Row> rows{
        {"window as a whole number", 0.7, QVariant(18000), kNow.addSecs(9000), kNow,
         CVUsagePaceModel::RunningHot},
        {"window as a JavaScript number", 0.3, QVariant(18000.0), kNow.addSecs(9000), kNow,
         CVUsagePaceModel::PlentyLeft},
        {"no window", 0.5, QVariant(), kNow.addSecs(9000), kNow, CVUsagePaceModel::Unknown},
        {"window not a number", 0.5, QVariant(std::numeric_limits<double>::quiet_NaN()), kNow.addSecs(9000),
         kNow, CVUsagePaceModel::Unknown},
        {"window as text", 0.5, QVariant(QStringLiteral("18000")), kNow.addSecs(9000), kNow,
         CVUsagePaceModel::Unknown},
        {"no reset", 0.5, QVariant(18000), {}, kNow, CVUsagePaceModel::Unknown},
        {"no now", 0.5, QVariant(18000), kNow.addSecs(9000), {}, CVUsagePaceModel::Unknown},
    };
    for (const Row& row : rows) {
        CVUsagePaceModel model;
        model.setUsedFraction(row.used);
        model.setWindowSeconds(row.windowSeconds);
        model.setResetsAt(row.resetsAt);
        model.setNow(row.now);
        EXPECT_EQ(model.state(), row.state) << row.name;
        // The model's raw value is the raw string of the wrapped pace's state, so the two always
        // agree.
        EXPECT_EQ(model.rawValue(), CVUsagePace::rawValue(model.pace().state())) << row.name;
    }
}

TEST(CVUsagePaceModelTest, ExhaustionAndElapsedShare) {
    CVUsagePaceModel model;
    model.setUsedFraction(0.86);
    model.setWindowSeconds(18000);
    model.setResetsAt(kNow.addSecs(9000));
    model.setNow(kNow);
    EXPECT_EQ(model.state(), CVUsagePaceModel::WillRunOut);
    EXPECT_EQ(model.status(), CVStatus::Blocked);
    // 0.14 left, used at 0.86 per 9000 s, lasts about 1465 s. The check allows one second of
    // slack.
    EXPECT_NEAR(static_cast<double>(kNow.msecsTo(model.exhaustsAt())) / 1000.0, 1465, 1);
    EXPECT_DOUBLE_EQ(model.elapsedFraction().toDouble(), 0.5);
    // Clearing only the window recomputes the result, dropping the exhaustion time and the elapsed
    // share.
    model.setWindowSeconds(QVariant());
    EXPECT_FALSE(model.exhaustsAt().isValid());
    EXPECT_FALSE(model.elapsedFraction().isValid());
    EXPECT_EQ(model.paceDetailText(), QStringLiteral("Not enough of this window has passed to say."));
}

}  // namespace
}  // namespace corvanedesign

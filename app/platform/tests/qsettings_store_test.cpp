/*
 * A QSettingsStore writes values to a file, and a new store opened on the same file after the
 * first is destroyed must read them back. A removed key and a key that was never set both read as
 * an invalid QVariant.
 */
#include "tarnelplatform/qsettings_store.h"

#include <gtest/gtest.h>

#include "tarneltesting/temp_dir.h"

namespace tarnelplatform {
namespace {

TEST(QSettingsStore, KeepsValuesAcrossStoresOfTheSameFile) {
    tarneltesting::TempDir folder;
    const auto file = QString::fromStdString((folder.path() / "settings.conf").string());
    const QByteArray watched = R"({"ticketID":"ticket_abc","startedAt":1.5})";
    {
        // The inner scope destroys this store before the next one opens the file, so its writes
        // are flushed to disk first.
        QSettingsStore store(file);
        store.setValue("TarnelSetup.watched", watched);
        store.setValue("TarnelSetup.onboarded", true);
        store.setValue("TarnelSetup.signOutPending", true);
        store.remove("TarnelSetup.signOutPending");
    }
    QSettingsStore next(file);
    EXPECT_EQ(next.value("TarnelSetup.watched").toByteArray(), watched);
    EXPECT_TRUE(next.value("TarnelSetup.onboarded").toBool());
    EXPECT_FALSE(next.value("TarnelSetup.signOutPending").isValid());
    EXPECT_FALSE(next.value("TarnelSetup.absent").isValid());
}

}  // namespace
}  // namespace tarnelplatform

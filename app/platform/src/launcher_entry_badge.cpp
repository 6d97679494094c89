/*
 * Shows the dock's "ready" mark through a launcher entry and, if one is set, asks the window for
 * attention.
 */
#include "tarnelplatform/launcher_entry_badge.h"

namespace tarnelplatform {

LauncherEntryBadge::LauncherEntryBadge(std::shared_ptr<const LauncherEntry> entry) : entry_(std::move(entry)) {}

void LauncherEntryBadge::showReady() {
    // A visible count of 1, marked urgent.
    entry_->update({{QStringLiteral("count"), qint64(1)},
                    {QStringLiteral("count-visible"), true},
                    {QStringLiteral("urgent"), true}});
    // The attention hook is optional; MainWindow sets it and clears it again.
    if (attention_) attention_();
}

void LauncherEntryBadge::clear() {
    // Resets all three properties that showReady set.
    entry_->update({{QStringLiteral("count"), qint64(0)},
                    {QStringLiteral("count-visible"), false},
                    {QStringLiteral("urgent"), false}});
}

}  // namespace tarnelplatform

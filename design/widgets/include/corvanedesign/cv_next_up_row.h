// The next-up row's spoken label. A pure function, safe on any thread.
#pragma once

#include <QString>

#include <optional>

#include "corvanedesign/cv_status.h"

namespace corvanedesign::CVNextUpRowText {

// The side of the app icon box, and the size of the placeholder tile under the icon.
inline constexpr double iconSize = 20;

// The status label, appName, title, reason and actionTitle, in that order, absent and empty ones left out,
// joined with ", ".
QString accessibilityText(CVStatus::Value status, const std::optional<QString>& appName, const QString& title,
                          const QString& reason, const std::optional<QString>& actionTitle);

}  // namespace corvanedesign::CVNextUpRowText

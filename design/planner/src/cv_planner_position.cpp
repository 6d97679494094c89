/*
 * Finds where an identifier sits in an ordered list as a 1-based index together with the list's
 * size; absent or unlisted identifiers give nothing.
 */
#include "corvanedesign/cv_planner_editor_options.h"

namespace corvanedesign {

std::optional<CVPlannerPosition> CVPlannerPosition::positionOf(const std::optional<QString>& identifier,
                                                               const QStringList& orderedIdentifiers) {
    if (!identifier) {
        return std::nullopt;
    }
    const qsizetype found = orderedIdentifiers.indexOf(*identifier);
    if (found < 0) {
        return std::nullopt;
    }
    // Worked example: "b" in ["a","b","c"] gives index 2, count 3.
    return CVPlannerPosition{.index = found + 1, .count = orderedIdentifiers.size()};
}

}  // namespace corvanedesign

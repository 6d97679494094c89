/*
 * Answers questions about an item's provenance; the developer response counts only when its
 * trimmed text is non-blank, both for publishing and for emptiness.
 */
#include "corvanedesign/cv_planner_provenance.h"

namespace corvanedesign {

QString CVPlannerProvenance::trimmedDeveloperResponse() const {
    return developerResponse.value_or(QString()).trimmed();
}

bool CVPlannerProvenance::hasPublicResponse() const {
    return developerResponsePublic && !trimmedDeveloperResponse().isEmpty();
}

bool CVPlannerProvenance::isEmpty() const {
    // The public flag is not checked here, and a whitespace-only response counts as empty.
    return (!sourceChannel || sourceChannel->isEmpty()) && !voteCount && !createdAt && !updatedAt &&
           trimmedDeveloperResponse().isEmpty() && !developerRespondedAt;
}

}  // namespace corvanedesign

/*
 * Builds an editor outcome; a queued result with no message, or an empty one, gets the shared
 * queued message instead.
 */
#include "corvanedesign/cv_planner_editor_result.h"

namespace corvanedesign {

CVPlannerEditorResult::CVPlannerEditorResult(bool didSucceed, std::optional<QString> message, bool queued)
    : didSucceed(didSucceed), message(std::move(message)), queued(queued) {
    if (queued && (!this->message || this->message->isEmpty())) {
        this->message = queuedMessage.toString();
    }
}

}  // namespace corvanedesign

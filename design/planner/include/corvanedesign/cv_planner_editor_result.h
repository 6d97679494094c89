// CVPlannerEditorResult: the host's answer to one CVPlannerEditorIntent. The editor decides success by
// `didSucceed` alone and shows `message` with `displayStatus`.
//
// Guarantees: a result made queued with no message, or an empty one, carries `queuedMessage`; every other
// message is kept as given. The rule runs only when a result is made: writing the fields later changes
// nothing else. Threads: any (no shared state).
#pragma once

#include <QString>
#include <QStringView>

#include <optional>

#include "corvanedesign/cv_status.h"

namespace corvanedesign {

struct CVPlannerEditorResult {
    // The dash is an em dash.
    static constexpr QStringView queuedMessage = u"Queued \u2014 will send when back online";

    bool didSucceed = false;
    std::optional<QString> message;
    bool queued = false;  // accepted, but held back until the service can be reached

    CVPlannerEditorResult(bool didSucceed, std::optional<QString> message, bool queued);

    static CVPlannerEditorResult success() { return {true, std::nullopt, false}; }
    static CVPlannerEditorResult queuedResult() { return {true, queuedMessage.toString(), true}; }
    static CVPlannerEditorResult failure(QString message) { return {false, std::move(message), false}; }

    // Idle on success, blocked on failure; queued and the message play no part.
    CVStatus::Value displayStatus() const { return didSucceed ? CVStatus::Idle : CVStatus::Blocked; }

    friend bool operator==(const CVPlannerEditorResult&, const CVPlannerEditorResult&) = default;
};

}  // namespace corvanedesign

// A planner editor host whose answers the test releases one by one, in any order.
#pragma once

#include <QCoreApplication>
#include <QFuture>
#include <QPromise>

#include <memory>
#include <vector>

#include "corvanedesign/cv_planner_editor_controller.h"

namespace corvanedesign {

class FakePlannerHost {
  public:
    struct Request {
        CVPlannerEditorIntent intent;
        std::shared_ptr<QPromise<CVPlannerEditorResult>> promise;
    };

    CVPlannerEditorController::Perform perform() {
        return [this](const CVPlannerEditorIntent& intent) {
            auto promise = std::make_shared<QPromise<CVPlannerEditorResult>>();
            promise->start();
            requests.push_back({intent, promise});
            return promise->future();
        };
    }

    // Finishes request `index` with `result` and lets the editor apply it.
    void answer(std::size_t index, const CVPlannerEditorResult& result) {
        requests.at(index).promise->addResult(result);
        requests.at(index).promise->finish();
        settle();
    }

    // Delivers everything the event loop holds: watcher notices and the dismissal.
    static void settle() {
        for (int turn = 0; turn < 8; ++turn) QCoreApplication::sendPostedEvents();
    }

    std::vector<CVPlannerEditorIntent> intents() const {
        std::vector<CVPlannerEditorIntent> sent;
        for (const Request& request : requests) sent.push_back(request.intent);
        return sent;
    }

    std::vector<Request> requests;
};

}  // namespace corvanedesign

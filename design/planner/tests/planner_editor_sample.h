// PlannerEditorSample: planner editors over a sample item for the gallery and the Quick tests, with a host
// that answers every request at once with success, or (`answers: false`) never, so the editor stays busy.
// QML: `import CorvaneDesignSamples`, `PlannerEditorSample { id: sample }`, then
// `sample.make({isNew: false, unavailableReason: "", embedded: true, taskCount: 1, answers: false, markup:
// true})`; every key is optional. The sample owns the controllers it makes. Main thread.
#pragma once

#include <QObject>
#include <QPromise>
#include <QStringList>
#include <QVariantMap>

#include <memory>
#include <vector>

#include "corvanedesign/cv_planner_editor_controller.h"

namespace corvanedesign {

class PlannerEditorSample : public QObject {
    Q_OBJECT
    Q_PROPERTY(QStringList sentIntents READ sentIntents NOTIFY sent)
  public:
    using QObject::QObject;

    Q_INVOKABLE corvanedesign::CVPlannerEditorController* make(const QVariantMap& spec);
    // One line per request sent, in order: the intent's case name.
    QStringList sentIntents() const { return sentIntents_; }

  signals:
    void sent();

  private:
    QStringList sentIntents_;
    std::vector<std::shared_ptr<QPromise<CVPlannerEditorResult>>> pending_;
};

}  // namespace corvanedesign

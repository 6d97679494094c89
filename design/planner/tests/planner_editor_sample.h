// PlannerEditorSample: planner editors over a sample item for the gallery and the Quick tests, with a host
// that answers every request at once with success, or (`answers: false`) never, so the editor stays busy.
// QML: `import CorvaneDesignSamples`, `PlannerEditorSample { id: sample }`, then
// `sample.make({isNew: false, unavailableReason: "", embedded: true, taskCount: 1, answers: false, markup:
// true, iconURL: sample.makeIcon("#E0463A")})`; every key is optional (iconURL is the first product's icon).
// The sample owns the controllers it makes and the icons it writes. Main thread.
#pragma once

#include <QObject>
#include <QPromise>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>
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
    // A square PNG of one colour in the sample's own folder, for a product's icon.
    Q_INVOKABLE QUrl makeIcon(const QString& color);
    // One line per request sent, in order: the intent's case name.
    QStringList sentIntents() const { return sentIntents_; }

  signals:
    void sent();

  private:
    QStringList sentIntents_;
    std::vector<std::shared_ptr<QPromise<CVPlannerEditorResult>>> pending_;
    QTemporaryDir icons_;
};

}  // namespace corvanedesign

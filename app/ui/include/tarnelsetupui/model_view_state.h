// ModelViewState: the base of a screen's view state: the one model it follows, and one stateChanged for a
// change of any of the model's published fields, so every derived property is re-read. Holds nothing else.
// Main thread only.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>

#include "tarnelapp/setup_model.h"

namespace tarnelsetup::ui {

class ModelViewState : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(tarnelapp::SetupModel* model READ model WRITE setModel NOTIFY modelChanged)

  public:
    explicit ModelViewState(QObject* parent = nullptr);

    tarnelapp::SetupModel* model() const { return model_; }
    void setModel(tarnelapp::SetupModel* model);

  signals:
    void modelChanged();
    void stateChanged();

  protected:
    QPointer<tarnelapp::SetupModel> model_;
};

}  // namespace tarnelsetup::ui

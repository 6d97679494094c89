// WorkViewState: what the work screen shows for the model's run, from work_texts.h (the form, the running
// panel, the step rows, the boot hint, the buttons' enabled states), and its three actions. It holds nothing
// but the model pointer; every property follows the model. Main thread only.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>

#include "tarnelapp/setup_model.h"

namespace tarnelsetup::ui {

class WorkViewState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tarnelapp::SetupModel* model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(bool failed READ failed NOTIFY stateChanged)
    Q_PROPERTY(bool running READ running NOTIFY stateChanged)
    Q_PROPERTY(QString headline READ headline NOTIFY stateChanged)
    Q_PROPERTY(double progress READ progress NOTIFY stateChanged)
    Q_PROPERTY(QString percent READ percent NOTIFY stateChanged)
    Q_PROPERTY(QString line READ line NOTIFY stateChanged)
    Q_PROPERTY(QVariantList rows READ rows NOTIFY stateChanged)
    Q_PROPERTY(QString bootHint READ bootHint NOTIFY stateChanged)
    Q_PROPERTY(bool showsBootHint READ showsBootHint NOTIFY stateChanged)
    Q_PROPERTY(bool cancelEnabled READ cancelEnabled NOTIFY stateChanged)
    Q_PROPERTY(bool tryAgainEnabled READ tryAgainEnabled NOTIFY stateChanged)

  public:
    explicit WorkViewState(QObject* parent = nullptr);

    tarnelapp::SetupModel* model() const { return model_; }
    void setModel(tarnelapp::SetupModel* model);

    bool failed() const;
    // The running form: the panel, the hint, the note and Cancel.
    bool running() const { return !failed(); }
    QString headline() const;
    // The run's overall fraction, 0...1.
    double progress() const;
    QString percent() const;
    QString line() const;
    // One map per step: id, title, status, running, subtitle (null when none), trailing, showsTrailing,
    // separator.
    QVariantList rows() const;
    QString bootHint() const;
    bool showsBootHint() const { return !bootHint().isEmpty(); }
    bool cancelEnabled() const;
    bool tryAgainEnabled() const;

    // Signals the run's cancellation and cancels its task; the run ends itself.
    Q_INVOKABLE void cancel();
    // Empties the step list, so the routing leaves this page with every choice kept.
    Q_INVOKABLE void back();
    Q_INVOKABLE void tryAgain();

  signals:
    void modelChanged();
    void stateChanged();

  private:
    QPointer<tarnelapp::SetupModel> model_;
};

}  // namespace tarnelsetup::ui

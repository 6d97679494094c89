// ReadyViewState: what the ready screen shows for the model's watched Tarnel, from ready_texts.h (the title,
// the joined-after detail, the facts panel's rows), and the footer's actions. It holds nothing but the model
// pointer; every property follows the model. Main thread only.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <QVariantList>

#include "tarnelsetupui/model_view_state.h"

namespace tarnelsetup::ui {

class ReadyViewState : public ModelViewState {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString title READ title NOTIFY stateChanged)
    Q_PROPERTY(QString detail READ detail NOTIFY stateChanged)
    Q_PROPERTY(QVariantList facts READ facts NOTIFY stateChanged)
    Q_PROPERTY(QString tarnelsWebURL READ tarnelsWebURL NOTIFY stateChanged)

  public:
    explicit ReadyViewState(QObject* parent = nullptr);

    QString title() const;
    QString detail() const;
    // One map per fact: label, value, last.
    QVariantList facts() const;
    QString tarnelsWebURL() const;

    // Reset, then the wizard's first step.
    Q_INVOKABLE void addAnother();
    // Reset (the routing goes home at once), then a workspace refresh brings the lists up to date.
    Q_INVOKABLE void done();
};

}  // namespace tarnelsetup::ui

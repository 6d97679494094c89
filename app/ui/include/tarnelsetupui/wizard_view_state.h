// WizardViewState: what the wizard screen shows for the model's current step, from wizard_texts.h, and the
// edits its controls make that are more than one field's binding (the cable and Wi-Fi cards, the drive rows,
// the pickers, the erase toggle). It holds nothing but the model pointer; every property follows the model.
// Main thread only.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>

#include "tarnelapp/setup_model.h"

namespace tarnelsetup::ui {

class WizardViewState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tarnelapp::SetupModel* model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(int step READ step NOTIFY stateChanged)
    Q_PROPERTY(QString secondaryTitle READ secondaryTitle NOTIFY stateChanged)
    Q_PROPERTY(QString primaryTitle READ primaryTitle NOTIFY stateChanged)
    Q_PROPERTY(QString note READ note NOTIFY stateChanged)
    Q_PROPERTY(bool canContinue READ canContinue NOTIFY stateChanged)
    Q_PROPERTY(bool primaryEnabled READ primaryEnabled NOTIFY stateChanged)
    Q_PROPERTY(bool showsError READ showsError NOTIFY stateChanged)
    Q_PROPERTY(QString networkTitle READ networkTitle NOTIFY stateChanged)
    Q_PROPERTY(QString networkDetail READ networkDetail NOTIFY stateChanged)
    Q_PROPERTY(bool usesWiFi READ usesWiFi NOTIFY stateChanged)
    Q_PROPERTY(bool addNetworkEnabled READ addNetworkEnabled NOTIFY stateChanged)
    Q_PROPERTY(QString wifiHint READ wifiHint NOTIFY stateChanged)
    Q_PROPERTY(QString driveTitle READ driveTitle NOTIFY stateChanged)
    Q_PROPERTY(QString driveDetail READ driveDetail NOTIFY stateChanged)
    Q_PROPERTY(QVariantList driveRows READ driveRows NOTIFY stateChanged)
    Q_PROPERTY(QString optionsSummary READ optionsSummary NOTIFY stateChanged)
    Q_PROPERTY(QStringList computerTypes READ computerTypes NOTIFY stateChanged)
    Q_PROPERTY(int computerTypeIndex READ computerTypeIndex NOTIFY stateChanged)
    Q_PROPERTY(QStringList hourChoices READ hourChoices NOTIFY stateChanged)
    Q_PROPERTY(int hoursIndex READ hoursIndex NOTIFY stateChanged)
    Q_PROPERTY(QString localImageText READ localImageText NOTIFY stateChanged)
    Q_PROPERTY(QString diskNote READ diskNote NOTIFY stateChanged)

  public:
    explicit WizardViewState(QObject* parent = nullptr);

    tarnelapp::SetupModel* model() const { return model_; }
    void setModel(tarnelapp::SetupModel* model);

    // The raw wizard step; -1 outside the wizard.
    int step() const;
    QString secondaryTitle() const;
    QString primaryTitle() const;
    QString note() const;
    bool canContinue() const;
    bool primaryEnabled() const;
    bool showsError() const;
    QString networkTitle() const;
    QString networkDetail() const;
    bool usesWiFi() const;
    bool addNetworkEnabled() const;
    // The first problem of the Wi-Fi rows; empty when none.
    QString wifiHint() const;
    QString driveTitle() const;
    QString driveDetail() const;
    // One map per drive: name, subtitle, selected (all five fields equal to the selected drive).
    QVariantList driveRows() const;
    QString optionsSummary() const;
    QStringList computerTypes() const;
    int computerTypeIndex() const;
    QStringList hourChoices() const;
    int hoursIndex() const;
    QString localImageText() const;
    QString diskNote() const;

    Q_INVOKABLE void chooseCable();
    // Adds the first row; nothing when Wi-Fi is already chosen.
    Q_INVOKABLE void chooseWiFi();
    Q_INVOKABLE void selectDrive(int index);
    Q_INVOKABLE void checkAgain();
    Q_INVOKABLE void chooseComputerType(int index);
    Q_INVOKABLE void chooseHours(int index);
    Q_INVOKABLE void setUseOwnImage(bool on);
    // Turning it off also turns reinstall-at-every-start off.
    Q_INVOKABLE void setEraseWithoutAsking(bool on);

  signals:
    void modelChanged();
    void stateChanged();

  private:
    std::optional<tarnelapp::WizardStep> currentStep() const;

    QPointer<tarnelapp::SetupModel> model_;
};

}  // namespace tarnelsetup::ui

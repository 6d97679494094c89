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
#include "tarnelsetupui/wizard_parts.h"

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
    Q_PROPERTY(bool usesCable READ usesCable NOTIFY stateChanged)
    Q_PROPERTY(bool addNetworkEnabled READ addNetworkEnabled NOTIFY stateChanged)
    Q_PROPERTY(QString wifiHint READ wifiHint NOTIFY stateChanged)
    Q_PROPERTY(QString driveTitle READ driveTitle NOTIFY stateChanged)
    Q_PROPERTY(QString driveDetail READ driveDetail NOTIFY stateChanged)
    // Only a change of the drives makes the rows again, so the focused row survives a selection.
    Q_PROPERTY(QVariantList driveRows READ driveRows NOTIFY driveRowsChanged)
    Q_PROPERTY(int selectedDriveIndex READ selectedDriveIndex NOTIFY stateChanged)
    Q_PROPERTY(QString optionsSummary READ optionsSummary NOTIFY stateChanged)
    Q_PROPERTY(QStringList computerTypes READ computerTypes NOTIFY stateChanged)
    Q_PROPERTY(int computerTypeIndex READ computerTypeIndex NOTIFY stateChanged)
    Q_PROPERTY(QStringList hourChoices READ hourChoices NOTIFY stateChanged)
    Q_PROPERTY(int hoursIndex READ hoursIndex NOTIFY stateChanged)
    Q_PROPERTY(QString localImageText READ localImageText NOTIFY stateChanged)
    Q_PROPERTY(QString diskNote READ diskNote NOTIFY stateChanged)
    Q_PROPERTY(QString stepView READ stepView NOTIFY stateChanged)
    Q_PROPERTY(int trackStep READ trackStep NOTIFY stateChanged)
    Q_PROPERTY(bool controlsEnabled READ controlsEnabled NOTIFY stateChanged)
    Q_PROPERTY(bool showsNameHint READ showsNameHint NOTIFY stateChanged)
    Q_PROPERTY(bool showsReinstallHint READ showsReinstallHint NOTIFY stateChanged)
    Q_PROPERTY(bool showsWiFiHint READ showsWiFiHint NOTIFY stateChanged)
    Q_PROPERTY(bool showsNote READ showsNote NOTIFY stateChanged)
    Q_PROPERTY(bool showsDriveList READ showsDriveList NOTIFY stateChanged)
    Q_PROPERTY(bool showsNoDriveRow READ showsNoDriveRow NOTIFY stateChanged)
    Q_PROPERTY(bool showsOptionsSummary READ showsOptionsSummary NOTIFY stateChanged)
    Q_PROPERTY(bool optionsOpen READ optionsOpen NOTIFY stateChanged)
    Q_PROPERTY(int chevronRotation READ chevronRotation NOTIFY stateChanged)
    Q_PROPERTY(bool usesOwnImage READ usesOwnImage NOTIFY stateChanged)
    Q_PROPERTY(bool repeatEnabled READ repeatEnabled NOTIFY stateChanged)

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
    bool usesCable() const { return model_ && !usesWiFi(); }
    bool addNetworkEnabled() const;
    // The first problem of the Wi-Fi rows; empty when none.
    QString wifiHint() const;
    QString driveTitle() const;
    QString driveDetail() const;
    // One map per drive: name, subtitle, accessibleName, separator (all rows but the last).
    QVariantList driveRows() const;
    // The row whose drive is the selected one (all five fields equal); -1 when none.
    int selectedDriveIndex() const;
    QString optionsSummary() const;
    QStringList computerTypes() const;
    int computerTypeIndex() const;
    QStringList hourChoices() const;
    int hoursIndex() const;
    QString localImageText() const;
    QString diskNote() const;
    // The parts that show, from wizard_parts.h.
    QString stepView() const { return parts().stepView; }
    int trackStep() const { return parts().trackStep; }
    bool controlsEnabled() const { return parts().controlsEnabled; }
    bool showsNameHint() const { return parts().nameHint; }
    bool showsReinstallHint() const { return parts().reinstallHint; }
    bool showsWiFiHint() const { return parts().wifiHint; }
    bool showsNote() const { return parts().note; }
    bool showsDriveList() const { return parts().driveList; }
    bool showsNoDriveRow() const { return parts().noDriveRow; }
    bool showsOptionsSummary() const { return parts().optionsSummary; }
    bool optionsOpen() const { return parts().optionsOpen; }
    int chevronRotation() const { return parts().chevronRotation; }
    bool usesOwnImage() const { return parts().ownImage; }
    bool repeatEnabled() const { return parts().repeatEnabled; }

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
    Q_INVOKABLE void toggleOptions();

  signals:
    void modelChanged();
    void stateChanged();
    void driveRowsChanged();

  private:
    std::optional<tarnelapp::WizardStep> currentStep() const;
    WizardParts parts() const;

    QPointer<tarnelapp::SetupModel> model_;
};

}  // namespace tarnelsetup::ui

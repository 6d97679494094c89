// UiFixtures: setup models over the model's fakes for the screens' Quick tests, as `fixtures` in QML. Each
// model lives until the test program ends, beside its fakes. Main thread.
#pragma once

#include <QObject>
#include <QVariantMap>
#include <memory>
#include <vector>

#include "fake_ports.h"
#include "recording_file_revealer.h"
#include "run_until.h"
#include "tarnelapp/setup_model.h"

namespace tarnelsetup::ui {

class UiFixtures : public QObject {
    Q_OBJECT

  public:
    using QObject::QObject;
    ~UiFixtures() override;

    // Ends every model, before the application goes.
    void clear();

    // A started model, signed out, with its first events handled.
    Q_INVOKABLE tarnelapp::SetupModel* newModel();
    Q_INVOKABLE void setBusy(tarnelapp::SetupModel* model, bool busy);
    // `count` Wi-Fi rows named "Net 1", "Net 2", ...
    Q_INVOKABLE void setNetworkCount(tarnelapp::SetupModel* model, int count);
    Q_INVOKABLE QString networkPassword(tarnelapp::SetupModel* model, int row) const;
    // Opens the USB editor on an installer USB of "Den PC" carrying `count` valid networks, with a report in
    // `reportFolder` unless that is empty.
    Q_INVOKABLE void openEditor(tarnelapp::SetupModel* model, int count, const QString& reportFolder);
    Q_INVOKABLE int editNetworkCount(tarnelapp::SetupModel* model) const;
    // Watches the install of "Den PC", which joined `minutes` after the installer was ready and is listed
    // online and ready with the architecture `architecture` and nothing else reported.
    Q_INVOKABLE void watchReadyTarnel(tarnelapp::SetupModel* model, int minutes, const QString& architecture);
    // Lists an installer USB of Tarnel `name` on `volume`, with a report of `phase` in "<volume>/report"
    // unless `phase` is empty.
    Q_INVOKABLE void addInstallerUSB(tarnelapp::SetupModel* model, const QString& volume, const QString& name,
                                     const QString& phase);
    // A revealer that records what it is asked to show (its `revealed` list), living as long as the models.
    Q_INVOKABLE tarnelsetup::ui::testing::RecordingFileRevealer* newRevealer();
    // The Wi-Fi network this computer is on, as `model`'s Wi-Fi port answers from now on ("" for none).
    Q_INVOKABLE void setComputerWiFiNetwork(tarnelapp::SetupModel* model, const QString& name);
    // `count` USB drives, "Drive 1", "Drive 2", ..., none selected.
    Q_INVOKABLE void setDriveCount(tarnelapp::SetupModel* model, int count);
    // What an assistive tool reads of `item` (its states' names and its description), with accessibility
    // switched on first, as a screen reader's connection does.
    Q_INVOKABLE QVariantMap accessible(QObject* item) const;
    // The workspace name as the service sent it.
    Q_INVOKABLE void setWorkspaceName(tarnelapp::SetupModel* model, const QString& name);

  private:
    struct Entry {
        std::unique_ptr<tarnelapp::testing::FakePorts> fakes;
        std::unique_ptr<tarnelapp::SetupModel> model;
    };
    std::vector<Entry> entries_;
    std::vector<std::unique_ptr<testing::RecordingFileRevealer>> revealers_;
};

}  // namespace tarnelsetup::ui

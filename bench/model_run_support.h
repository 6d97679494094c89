// The setup model's image-file run for the benchmarks: a model signed in to the local fake Corvane service
// over HTTPS, with a fixture kit's image (its own image, no download), catalog and payload, and the real
// image engine. Everything but the run itself is set up before it is timed.
#pragma once

#include <QCoreApplication>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "run_until.h"
#include "service_ports.h"
#include "tarnelapp/setup_model.h"
#include "tarneltesting/fake_corvane_service.h"
#include "tarneltesting/fixture_iso.h"
#include "tarneltesting/test_certificates.h"

namespace bench {

class ModelRun {
  public:
    // `kit` as writeFixtureKit makes it, for `fixture`.
    ModelRun(const std::filesystem::path& kit, const tarneltesting::FixtureImage& fixture)
        : kit_(kit), fixture_(fixture) {}

    // Builds a fresh model (not timed), then runs `timed` around one run that saves `output`. False, with the
    // message printed, when the run failed.
    template <class Timer>
    bool run(const std::filesystem::path& output, Timer timed) {
        auto ports =
            tarnelapp::testing::serviceSignedInPorts(fakes_, service_.origin(), "token-live", trust_);
        ports.catalog = {tarneltesting::fixtureCatalogRow(fixture_)};
        ports.workingRoot = kit_ / "cache";
        ports.engine = std::make_shared<tarnelplatform::CoreImageEngine>("/usr/bin", kit_ / "payload");
        auto model = std::make_unique<tarnelapp::SetupModel>(ports);
        tarnelapp::testing::settle(*model);
        model->setTarnelName(QStringLiteral("Den"));
        tarnelapp::NetworkRow row;
        row.ssid = QStringLiteral("Home");
        row.password = QStringLiteral("correct horse");
        model->setNetworks({row});
        model->setDownloadUbuntu(false);
        model->setLocalISO(fixture_.path);
        model->setSaveImageFileInstead(true);
        fakes_.savePanel->next = output;
        timed([&] {
            model->startPreparation();
            // The run may outlast the tests' guard time, so the loop is turned here without one.
            while (model->busy()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        });
        const bool succeeded = model->errorMessage().isEmpty() && model->result();
        if (!succeeded) std::printf("the run failed: %s\n", qPrintable(model->errorMessage()));
        if (auto watch = model->watchTask()) watch->cancel();
        tarnelapp::testing::settle(*model);
        return succeeded;
    }

  private:
    std::filesystem::path kit_;
    tarneltesting::FixtureImage fixture_;
    tarneltesting::TestCertificateAuthority authority_;
    tarneltesting::FakeCorvaneService service_{authority_, "token-live"};
    tarnelsetup::TransportTrust trust_{authority_.caFile(), {}};
    tarnelapp::testing::FakePorts fakes_;
};

}  // namespace bench

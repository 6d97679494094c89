// app_model_killed_build WORKING-FOLDER SCRATCH ORIGIN CA-FILE TOOLS OUTPUT: starts an image-file
// preparation run in WORKING-FOLDER, signed in to the Corvane service at ORIGIN (trusting CA-FILE), with the
// image tools of TOOLS and the installer going to OUTPUT; it quits as the application does (the quit guard
// and the termination signals). It prints "assembling_image" when the engine sends that event, so a test can
// kill it then. Its fixture image and payload go under SCRATCH, which the caller removes. For the kill test.
#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>

#include "run_until.h"
#include "service_ports.h"
#include "tarnelapp/quit_guard.h"
#include "tarnelapp/setup_model.h"
#include "tarnelplatform/termination_signals.h"
#include "tarneltesting/fixture_iso.h"
#include "tarneltesting/payload_builder.h"

namespace {

// The real engine, announcing the start of the image's assembly on standard output.
class AnnouncingEngine : public tarnelapp::ImageEngine {
  public:
    explicit AnnouncingEngine(std::shared_ptr<tarnelapp::ImageEngine> real) : real_(std::move(real)) {}
    void verifySource(const std::filesystem::path& source, const tarnelsetup::UbuntuImage& image,
                      const tarnelsetup::Cancellation& cancellation,
                      const tarnelsetup::PreparationEventHandler& event) override {
        real_->verifySource(source, image, cancellation, event);
    }
    tarnelsetup::PreparationResult prepare(const tarnelsetup::PreparationRequest& request,
                                           const std::filesystem::path& jobs,
                                           const std::vector<tarnelsetup::UbuntuImage>& catalog,
                                           const tarnelsetup::Cancellation& cancellation,
                                           const tarnelsetup::PreparationEventHandler& event,
                                           const tarnelapp::OutputFolderNote& beforeOutputFolder) override {
        return real_->prepare(
            request, jobs, catalog, cancellation,
            [event](const tarnelsetup::PreparationEvent& e) {
                event(e);
                if (e.phase == tarnelsetup::PreparationPhase::assemblingImage) {
                    std::printf("%s\n", e.phase.c_str());
                    std::fflush(stdout);
                }
            },
            beforeOutputFolder);
    }

  private:
    std::shared_ptr<tarnelapp::ImageEngine> real_;
};

}  // namespace

int main(int argc, char** argv) {
    using namespace tarnelapp;
    if (argc != 7) return 2;
    QCoreApplication app(argc, argv);
    const std::filesystem::path workingRoot = argv[1];
    const std::filesystem::path scratch = argv[2];
    const tarnelsetup::TransportTrust trust{argv[4], {}};
    const auto fixture = tarneltesting::buildUbuntuFixture(scratch / "ubuntu.iso");
    tarneltesting::buildPayloadFolder(scratch / "payload");

    testing::FakePorts fakes;
    auto ports = testing::serviceSignedInPorts(fakes, argv[3], "token-live", trust);
    ports.catalog = {tarneltesting::fixtureCatalogRow(fixture)};
    ports.workingRoot = workingRoot;
    ports.engine = std::make_shared<AnnouncingEngine>(
        std::make_shared<tarnelplatform::CoreImageEngine>(argv[5], scratch / "payload"));
    SetupModel model(ports);
    if (!testing::settle(model) || !model.provisioningReady()) return 1;
    QuitGuard guard(model);
    tarnelplatform::TerminationSignals termination;
    QObject::connect(&termination, &tarnelplatform::TerminationSignals::received, &guard,
                     &QuitGuard::requestQuit);
    model.setTarnelName(QStringLiteral("Den"));
    NetworkRow row;
    row.ssid = QStringLiteral("Home");
    row.password = QStringLiteral("kill-test-passphrase");
    model.setNetworks({row});
    model.setDownloadUbuntu(false);
    model.setLocalISO(fixture.path);
    model.setSaveImageFileInstead(true);
    fakes.savePanel->next = std::filesystem::path(argv[6]);
    model.startPreparation();
    const int status = app.exec();
    return status == 0 && guard.endedInTime() == true ? 0 : 3;
}

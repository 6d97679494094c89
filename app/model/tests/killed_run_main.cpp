// app_model_killed_run WORKING-FOLDER SCRATCH: starts a USB preparation run in WORKING-FOLDER (the local fake
// Corvane service, a fixture image and payload, a drive whose write never begins) and prints "image <path>"
// once the temporary installer image is built and the write is waiting; then it waits to be killed. Its own
// temporary files go under SCRATCH, which the caller removes. For the crash test only.
#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>

#include "run_until.h"
#include "service_ports.h"
#include "tarnelapp/setup_model.h"
#include "tarneltesting/fake_corvane_service.h"
#include "tarneltesting/fixture_iso.h"
#include "tarneltesting/payload_builder.h"
#include "tarneltesting/temp_dir.h"
#include "tarneltesting/test_certificates.h"

int main(int argc, char** argv) {
    using namespace tarnelapp;
    if (argc != 3) return 2;
    // A kill skips every destructor: whatever this program makes must lie where the caller cleans up.
    ::setenv("TMPDIR", argv[2], 1);
    QCoreApplication app(argc, argv);
    const std::filesystem::path workingRoot = argv[1];
    tarneltesting::TestCertificateAuthority authority;
    tarneltesting::FakeCorvaneService service(authority, "token-live");
    const tarnelsetup::TransportTrust trust{authority.caFile(), {}};
    tarneltesting::TempDir dir("tarnel-killed-run");
    const auto fixture = tarneltesting::buildUbuntuFixture(dir / "ubuntu.iso");
    tarneltesting::buildPayloadFolder(dir / "payload");

    testing::FakePorts fakes;
    fakes.drives->writeGate().close();
    auto ports = testing::serviceSignedInPorts(fakes, service.origin(), "token-live", trust);
    ports.catalog = {tarneltesting::fixtureCatalogRow(fixture)};
    ports.workingRoot = workingRoot;
    ports.engine = std::make_shared<tarnelplatform::CoreImageEngine>("/usr/bin", dir / "payload");
    SetupModel model(ports);
    if (!testing::settle(model)) return 1;
    model.setTarnelName(QStringLiteral("Den"));
    model.setDownloadUbuntu(false);
    model.setLocalISO(fixture.path);
    model.setSelectedDrive(tarnelsetup::USBDrive{"sdz", "Test Stick", 16'000'000'000, "USB", 7});
    model.startPreparation();
    if (!testing::runUntil([&] { return fakes.drives->writeGate().arrivals() == 1; })) return 1;
    const auto writes = fakes.drives->writes();
    if (writes.size() != 1) return 1;
    std::printf("image %s\n", writes[0].image.c_str());
    std::fflush(stdout);
    return app.exec();
}

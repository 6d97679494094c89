/*
 * Builds the end-to-end run fixture. The constructor writes the fixture image, the payload folder
 * and an out folder into the temporary folder. ports() layers ticket gating, the fixture's catalog
 * row, the working folder and the real engine onto the signed-in service ports, and start() fills
 * in the model's form. run() starts preparation and turns the event loop until the model is no
 * longer busy. The read-outs report step states, ticket ids and leftover files.
 */
#include "run_fixture.h"

#include "run_until.h"
#include "tarneltesting/payload_builder.h"

namespace tarnelapp::testing {

namespace fs = std::filesystem;

RunAgainstTheService::RunAgainstTheService() {
    fixture = tarneltesting::buildUbuntuFixture(dir / "ubuntu.iso");
    tarneltesting::buildPayloadFolder(payload);
    fs::create_directory(dir / "out");
}

SetupPorts RunAgainstTheService::ports() {
    auto ports = serviceSignedInPorts(fakes, service.origin(), "token-live", trust);
    // Each provisioning client made for an origin and token is wrapped so its createTicket passes
    // the shared ticketGate. The lambda captures its own copies of trust and of the gate pointer.
    ports.provisioning = [trust = trust, gate = ticketGate](const std::string& origin,
                                                            const std::string& token) {
        return std::make_shared<GatedTickets>(tarnelsetup::ProvisioningAPI(origin, token, trust), gate);
    };
    ports.catalog = {tarneltesting::fixtureCatalogRow(fixture)};
    ports.workingRoot = workingRoot;
    ports.engine = std::make_shared<tarnelplatform::CoreImageEngine>("/usr/bin", payload);
    return ports;
}

SetupModel& RunAgainstTheService::start(SetupPorts ports) {
    // Any earlier model is settled and dropped before the new one is made.
    stop();
    model = std::make_unique<SetupModel>(std::move(ports));
    EXPECT_TRUE(settle(*model));
    // Checked after the start-up task has settled, against the fake service's live token.
    EXPECT_TRUE(model->provisioningReady());
    model->setTarnelName(QStringLiteral("Den"));
    NetworkRow row;
    row.ssid = QStringLiteral("Home");
    row.password = QString::fromUtf8(kWiFiPassword);
    model->setNetworks({row});
    model->setDownloadUbuntu(false);
    model->setLocalISO(fixture.path);
    return *model;
}

bool RunAgainstTheService::run() {
    model->startPreparation();
    // False only when the guard time of runUntil runs out before the run ends.
    return runUntil([&] { return !model->busy(); });
}

void RunAgainstTheService::stop() {
    if (!model) return;
    // The run's watch is cancelled first, because settle waits for every outstanding task.
    if (auto watch = model->watchTask()) watch->cancel();
    EXPECT_TRUE(settle(*model));
    model.reset();
}

std::string RunAgainstTheService::states() const {
    std::string text;
    for (const auto& step : model->steps()) {
        // The separator goes only between entries, so a model with no steps gives an empty string.
        if (!text.empty()) text += ", ";
        text += step.id.toStdString() + " " + std::string(stateName(step.state));
    }
    return text;
}

std::vector<std::string> RunAgainstTheService::issued() const {
    std::vector<std::string> ids;
    for (const auto& ticket : service.issuedTickets()) ids.push_back(ticket.id);
    return ids;
}

std::vector<std::string> RunAgainstTheService::revoked() const {
    std::vector<std::string> ids;
    for (const auto& ticket : service.tickets()) {
        // Only tickets whose status is exactly "revoked" are listed.
        if (ticket.status == "revoked") ids.push_back(ticket.id);
    }
    return ids;
}

std::vector<std::string> RunAgainstTheService::leftIn(const char* folder) const {
    std::vector<std::string> names;
    std::error_code error;
    // The error_code overload makes a missing folder give an empty list instead of throwing.
    for (const auto& entry : fs::directory_iterator(workingRoot / folder, error)) {
        names.push_back(entry.path().filename().string());
    }
    return names;
}

}  // namespace tarnelapp::testing

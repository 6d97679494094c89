// Fakes of every port of the setup model, and FakePorts, which builds a SetupPorts from them. Each fake keeps
// what it was asked in plain fields the test reads; the ones called from pool work are thread-safe.
#pragma once

#include <QString>
#include <QVariantMap>
#include <chrono>
#include <exception>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "fake_wifi.h"
#include "gate.h"
#include "tarnelapp/setup_ports.h"
#include "tarnelkeyring/in_memory_secret_store.h"
#include "tarnelplatform/core_ports.h"

namespace tarnelapp::testing {

// 2025-06-01T12:00:00Z, the tests' "now".
tarnelsetup::Timestamp testNow();

class FakeClock : public SetupClock {
  public:
    tarnelsetup::Timestamp now() const override { return now_; }
    std::unique_ptr<Alarm> alarm(std::chrono::milliseconds delay, std::function<void()> ring) override;
    // Moves time on and rings every alarm that falls due, in order.
    void advance(std::chrono::milliseconds by);
    int pendingAlarms() const;

    tarnelsetup::Timestamp now_ = testNow();

  private:
    struct Entry {
        tarnelsetup::Timestamp due;
        std::function<void()> ring;
        bool live = true;
    };
    std::vector<std::shared_ptr<Entry>> entries_;
};

class FakeSettings : public SettingsStore {
  public:
    QVariant value(const QString& key) const override { return values.value(key); }
    void setValue(const QString& key, const QVariant& value) override { values.insert(key, value); }
    void remove(const QString& key) override { values.remove(key); }

    QVariantMap values;
};

class FakeNotifier : public Notifier {
  public:
    struct Posted {
        QString title;
        QString body;
    };
    void post(const QString& title, const QString& body) override { posted.push_back({title, body}); }
    std::vector<Posted> posted;
};

// Records each progress update; -1 stands for a clear.
class FakeDockTile : public DockTile {
  public:
    void updateDockTileProgress(double fraction, bool clear) override {
        updates.push_back(clear ? -1 : fraction);
    }
    std::vector<double> updates;
};

class FakeActivity : public AppActivity {
  public:
    bool isActive() const override { return active; }
    bool active = true;
};

class FakeDockBadge : public DockBadge {
  public:
    void showReady() override {
        shown = true;
        ++shows;
    }
    void clear() override {
        shown = false;
        ++clears;
    }
    bool shown = false;
    int shows = 0;
    int clears = 0;
};

class FakeBrowserContext : public corvanememberauth::BrowserContext {
  public:
    void raiseWindow() override { ++raised; }
    int raised = 0;
};

// Answers drives() from a queue of replies (the last one repeats); each reply may wait at its own gate.
// write() sends the configured events in order, then returns the result or throws the error; it waits at
// writeGate() first and throws USBWriterError::cancelled when the cancellation is set.
class FakeDriveService : public DriveService {
  public:
    struct WriteCall {
        std::filesystem::path image;
        tarnelsetup::USBDrive drive;
    };
    void setWrite(std::vector<tarnelsetup::USBWriteEvent> events, tarnelsetup::USBWriteResult result,
                  std::exception_ptr error = nullptr);
    Gate& writeGate() { return writeGate_; }
    std::vector<WriteCall> writes() const;

    struct Reply {
        std::vector<tarnelsetup::USBDrive> drives;
        bool fails = false;
        std::shared_ptr<Gate> gate;
    };
    void setDrives(std::vector<tarnelsetup::USBDrive> drives);
    void queue(Reply reply);

    std::vector<tarnelsetup::USBDrive> drives() override;
    // How often drives() was asked.
    int calls() const;
    tarnelsetup::USBWriteResult write(
        const std::filesystem::path& image, const tarnelsetup::USBDrive& drive,
        const std::optional<std::string>& expectedSHA256, const tarnelsetup::Cancellation& cancellation,
        const std::function<void(const tarnelsetup::USBWriteEvent&)>& onEvent) override;

  private:
    mutable std::mutex lock_;
    std::vector<Reply> replies_{Reply{{}, false, nullptr}};
    std::size_t next_ = 0;
    int calls_ = 0;
    std::vector<tarnelsetup::USBWriteEvent> writeEvents_;
    tarnelsetup::USBWriteResult writeResult_;
    std::exception_ptr writeError_ =
        std::make_exception_ptr(tarnelsetup::USBWriterException(tarnelsetup::USBWriterError::writeFailed));
    std::vector<WriteCall> writes_;
    Gate writeGate_;
};

class FakeInstallerUSBStore : public InstallerUSBStore {
  public:
    void setSticks(std::vector<tarnelsetup::TarnelUSB> sticks);
    std::vector<tarnelsetup::TarnelUSB> scan() override;
    std::optional<tarnelsetup::TarnelUSB> open(const std::filesystem::path& volume) override;
    void checkQuickEditAllowed(const tarnelsetup::TarnelUSB&) override {}
    void writeSettings(const tarnelsetup::TarnelUSB&, std::string_view) override {}
    bool eject(const tarnelsetup::TarnelUSB&) override {
        std::lock_guard guard(lock_);
        ++ejects;
        return ejectSucceeds;
    }
    // Guarded by the store's own calls: set and read only while no pool work runs.
    bool ejectSucceeds = true;
    int ejects = 0;

  private:
    std::mutex lock_;
    std::vector<tarnelsetup::TarnelUSB> sticks_;
};

// The service behind every FakeProvisioningClient: one workspace, a gate and an optional failure per
// endpoint, and a log of who asked what.
class FakeProvisioningService : public std::enable_shared_from_this<FakeProvisioningService> {
  public:
    enum class Endpoint {
        session,
        tickets,
        tarnels,
        createTicket,
        ticketTarget,
        revokeTicket,
        revokeSession
    };
    struct Call {
        Endpoint endpoint;
        std::string origin;
        std::string token;
        std::string argument;
    };

    FakeProvisioningService();

    void setWorkspace(tarnelsetup::ProvisioningIdentity identity);
    void setTickets(std::vector<tarnelsetup::TicketSummary> tickets);
    void setTarnels(std::vector<tarnelsetup::SetupTarnel> tarnels);
    // createTicket answers "ticket_fake_<n>" (n from 1) on the client's origin, expiring at this text, named
    // as typed unless setTicketName says otherwise.
    void setTicketExpiry(std::string expiresAt);
    // The name the service puts on the tickets it makes from now on; none: a ticket without a name.
    void setTicketName(std::optional<std::string> tarnelName);
    // ticketTarget answers this for the ticket (none when not set).
    void setTicketTarget(const std::string& ticketId, std::optional<std::string> tarnelId);
    // What each createTicket asked, and what it answered, in order.
    struct TicketRequest {
        std::string tarnelName;
        std::int64_t activationHours = 0;
        std::string requestId;
        bool allowReinstall = false;
        std::optional<std::string> tarnelId;
    };
    std::vector<TicketRequest> ticketRequests() const;
    std::vector<tarnelsetup::EnrollmentTicket> createdTickets() const;
    // The endpoint throws `error` until cleared with nullptr.
    void failWith(Endpoint endpoint, std::exception_ptr error);
    Gate& gate(Endpoint endpoint);
    // Calls that have finished (answered or thrown), per endpoint.
    int finished(Endpoint endpoint) const;

    std::vector<Call> calls() const;
    int count(Endpoint endpoint) const;

    ProvisioningClientFactory factory();

  private:
    void enter(Endpoint endpoint, const std::string& origin, const std::string& token,
               const std::string& argument);
    void leave(Endpoint endpoint);

    mutable std::mutex lock_;
    tarnelsetup::ProvisioningIdentity identity_;
    std::vector<tarnelsetup::TicketSummary> tickets_;
    std::vector<tarnelsetup::SetupTarnel> tarnels_;
    std::string ticketExpiry_ = "2025-06-02T12:00:00Z";
    std::optional<std::optional<std::string>> ticketName_;
    std::map<std::string, std::optional<std::string>> targets_;
    std::vector<TicketRequest> ticketRequests_;
    std::vector<tarnelsetup::EnrollmentTicket> created_;
    std::map<Endpoint, std::exception_ptr> failures_;
    std::map<Endpoint, std::shared_ptr<Gate>> gates_;
    std::map<Endpoint, int> finished_;
    std::vector<Call> calls_;

    friend class FakeProvisioningClient;
};

class FakeSignIn : public MemberSignIn {
  public:
    std::optional<corvanememberauth::CorvaneMemberSession> loadStoredSession() override;
    corvanememberauth::CorvaneMemberSession signIn(std::stop_token stop) override;
    void signOut() override;
    std::optional<corvanememberauth::CorvaneMemberSession> validSession(
        corvanememberauth::MemberAuthInstant now, double refreshWithin, std::stop_token stop) override;

    void setStored(std::optional<corvanememberauth::CorvaneMemberSession> session);
    std::optional<corvanememberauth::CorvaneMemberSession> stored() const;
    // What signIn() gives: a session (stored too) or an error.
    void setSignInResult(std::optional<corvanememberauth::CorvaneMemberSession> session,
                         std::exception_ptr error);
    void setSignOutFails(bool fails);
    // Replaces validSession's answer (default: the stored session as it is).
    void setValidSessionAnswer(
        std::function<std::optional<corvanememberauth::CorvaneMemberSession>()> answer);
    Gate& signInGate() { return signInGate_; }
    Gate& validSessionGate() { return validSessionGate_; }
    int loads() const;
    int signOuts() const;

  private:
    mutable std::mutex lock_;
    std::optional<corvanememberauth::CorvaneMemberSession> stored_;
    std::optional<corvanememberauth::CorvaneMemberSession> signInSession_;
    std::exception_ptr signInError_;
    bool signOutFails_ = false;
    std::function<std::optional<corvanememberauth::CorvaneMemberSession>()> validAnswer_;
    Gate signInGate_;
    Gate validSessionGate_;
    int loads_ = 0;
    int signOuts_ = 0;
};

class FakeRecoveryKeys : public RecoveryKeys {
  public:
    std::string loadOrCreatePublicKey(const std::string& account) override;
};

// A member session for `origin`, valid unless a test changes it, expiring at `expiresAt` when given.
corvanememberauth::CorvaneMemberSession makeSession(
    const std::string& origin, const std::string& token = "token-1",
    std::optional<tarnelsetup::Timestamp> expiresAt = testNow() + std::chrono::hours(24 * 30),
    std::optional<std::string> workspaceName = std::nullopt);

struct FakePorts {
    FakePorts();
    // Fresh SetupPorts over these fakes (the settings and sign-in store are shared, so a second model built
    // from the same FakePorts is "the next start").
    SetupPorts ports() const;

    std::shared_ptr<FakeDriveService> drives = std::make_shared<FakeDriveService>();
    std::shared_ptr<FakeInstallerUSBStore> installerUSBs = std::make_shared<FakeInstallerUSBStore>();
    std::shared_ptr<FakeProvisioningService> service = std::make_shared<FakeProvisioningService>();
    std::shared_ptr<FakeSignIn> signIn = std::make_shared<FakeSignIn>();
    std::shared_ptr<FakeBrowserContext> browserContext = std::make_shared<FakeBrowserContext>();
    std::shared_ptr<FakeRecoveryKeys> recoveryKeys = std::make_shared<FakeRecoveryKeys>();
    std::shared_ptr<FakeSettings> settings = std::make_shared<FakeSettings>();
    std::shared_ptr<FakeNotifier> notifier = std::make_shared<FakeNotifier>();
    std::shared_ptr<FakeDockTile> dockTile = std::make_shared<FakeDockTile>();
    std::shared_ptr<FakeActivity> activity = std::make_shared<FakeActivity>();
    std::shared_ptr<FakeDockBadge> badge = std::make_shared<FakeDockBadge>();
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    std::shared_ptr<FakeWiFiInfo> wifi = std::make_shared<FakeWiFiInfo>();
    std::shared_ptr<tarnelkeyring::InMemorySecretStore> wifiSecrets =
        std::make_shared<tarnelkeyring::InMemorySecretStore>();
    std::shared_ptr<FakeFilePicker> filePicker = std::make_shared<FakeFilePicker>();
    std::shared_ptr<FakeSavePanel> savePanel = std::make_shared<FakeSavePanel>();
    // The real download and engine; tests that run them give a mirror's trust or a payload folder.
    std::shared_ptr<UbuntuImageDownload> ubuntuDownload =
        std::make_shared<tarnelplatform::CoreUbuntuImageDownload>();
    std::shared_ptr<ImageEngine> engine =
        std::make_shared<tarnelplatform::CoreImageEngine>("/usr/bin", "/nonexistent/payload");
    std::string serviceOrigin = "https://www.gocorvane.app";
    // The model's working folder; a test that needs a real one sets it before the model is made.
    std::filesystem::path workingRoot = "/nonexistent/cache/CorvaneTarnelSetup";
};

}  // namespace tarnelapp::testing

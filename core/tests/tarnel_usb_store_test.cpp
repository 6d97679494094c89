#include "tarnelsetup/tarnel_usb_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>

#include "tarnelsetup/json_reading.h"
#include "tarneltesting/temp_dir.h"
#include "tarneltesting/usb_fixture.h"

namespace tarnelsetup {
namespace {

namespace fs = std::filesystem;
using tarneltesting::readFile;
using tarneltesting::TempDir;
using tarneltesting::writeFile;
using tarneltesting::writeScript;

// The default settings document every added volume receives as pairing.json.
const std::string kPairing = R"({"schemaVersion": 1, "origin": "https://corvane.example", "tarnelName": "Lab PC",
  "ticketID": "tkt_1", "pairingCode": "SECRET-CODE", "pairingExpiresAt": "2026-12-17T10:00:00Z",
  "wifiNetworks": [{"ssid": "Home", "password": "correct horse", "hidden": false, "priority": 0,
                    "security": "wpa-psk"}]})";

// Two disks: an internal SATA disk with one partition, and a removable USB disk "sdb" of
// 16000000000 bytes. The tests expect only sdb to be treated as a listed drive.
std::string lsblkListing() {
    return R"({"blockdevices": [
      {"name": "sda", "type": "disk", "tran": "sata", "rm": false, "hotplug": false, "ro": false, "log-sec": 512,
       "size": 500107862016, "model": "SSD", "maj:min": "8:0", "children": [{"name": "sda1", "maj:min": "8:1"}]},
      {"name": "sdb", "type": "disk", "tran": "usb", "rm": true, "hotplug": true,
      "ro": false, "log-sec": 512, "size": 16000000000, "model": "Stick", "maj:min": "8:16"}]})";
}

// Folders standing in for mounted volumes, with the label and disk each one is said to have.
class FolderVolumes : public VolumeSource {
public:
    struct Volume {
        fs::path path;
        std::optional<std::string> label;
        DiskIdentity identity;
    };
    std::vector<Volume> volumes;
    // Mutable so the const volumeName can count calls. The scan test uses the count to prove
    // labels are only asked for volumes that carry settings.
    mutable int nameQueries = 0;

    std::vector<fs::path> mountedVolumes() const override {
        std::vector<fs::path> paths;
        for (const auto& volume : volumes) paths.push_back(volume.path);
        return paths;
    }
    std::optional<std::string> volumeName(const fs::path& path) const override {
        ++nameQueries;
        return find(path).label;
    }
    DiskIdentity diskIdentity(const fs::path& path) const override { return find(path).identity; }

private:
    // An unknown path throws, so a store asking about a path the test never added fails loudly
    // instead of getting empty data.
    const Volume& find(const fs::path& path) const {
        for (const auto& volume : volumes) {
            if (volume.path == path) return volume;
        }
        throw std::logic_error("unknown volume");
    }
};

// One listed USB stick "sdb" (disk sequence 21) from a stand-in lsblk, volumes in a temporary folder, and an
// eject stand-in that records its runs.
class StoreFixture {
public:
    StoreFixture() {
        fs::create_directories(dir_ / "sys" / "sdb");
        setDiskSequence(21);
        writeFile(dir_ / "mountinfo", "27 1 8:1 / / rw - ext4 /dev/sda1 rw\n");
        writeFile(dir_ / "lsblk.json", lsblkListing());
        writeScript(dir_ / "lsblk", "cat '" + (dir_ / "lsblk.json").string() + "'\n");
        setEjectStatus(0);
        volumes_ = std::make_shared<FolderVolumes>();
    }

    // By default the volume is labelled and sits on the listed disk sdb, so calls only name what
    // differs from a good stick.
    fs::path addVolume(const std::string& name, std::optional<std::string> label = "CORVANE",
                       DiskIdentity identity = {"sdb", "Stick"}, const std::string& pairing = kPairing) {
        const fs::path path = dir_ / name;
        fs::create_directory(path);
        writeFile(path / "pairing.json", pairing);
        volumes_->volumes.push_back({path, std::move(label), std::move(identity)});
        return path;
    }

    const FolderVolumes& volumes() const { return *volumes_; }

    TarnelUSBStore store(std::function<int(int)> flush = nullptr) const {
        USBWriter::Dependencies writer{
            DriveInventory(usbDriveRules(), DriveSources{dir_ / "lsblk", dir_ / "sys", dir_ / "mountinfo"}),
            USBTools{"/usr/bin/umount", dir_ / "no-udisksctl", dir_ / "eject"}, nullptr, [] {}};
        return TarnelUSBStore(
            TarnelUSBStore::Dependencies{volumes_, USBWriter(std::move(writer)), std::move(flush)});
    }

    // Throws instead of returning empty, so tests that need a good stick stop at the setup step.
    TarnelUSB opened(const fs::path& volume) const {
        auto usb = store().open(volume);
        if (!usb) throw std::runtime_error("volume did not open");
        return *usb;
    }

    // Changing the sequence of an otherwise identical drive is how the tests model unplugging and
    // replugging it.
    void setDiskSequence(int sequence) { writeFile(dir_ / "sys" / "sdb" / "diskseq", std::to_string(sequence) + "\n"); }
    void unplugDrive() {
        auto listing = parseJSON(lsblkListing());
        // Index 1 is sdb, the second block device in the listing.
        listing["blockdevices"].erase(1);
        writeFile(dir_ / "lsblk.json", listing.dump());
    }
    void setEjectStatus(int status) {
        // Each run appends its arguments as one line to eject-runs, then exits with the chosen
        // status. An empty ejectRuns() therefore means the script never ran.
        writeScript(dir_ / "eject", "echo \"$@\" >> '" + (dir_ / "eject-runs").string() + "'\nexit " +
                                        std::to_string(status) + "\n");
    }
    std::string ejectRuns() const { return fs::exists(dir_ / "eject-runs") ? readFile(dir_ / "eject-runs") : ""; }

private:
    TempDir dir_;
    std::shared_ptr<FolderVolumes> volumes_;
};

// Only TarnelUSBException is turned into an error code. Any other exception still propagates and
// fails the test.
std::optional<TarnelUSBError> errorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const TarnelUSBException& error) {
        return error.error();
    }
    return std::nullopt;
}

std::vector<std::string> temporaryFiles(const fs::path& volume) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(volume)) {
        const auto name = entry.path().filename().string();
        // Leftover temporary settings files are recognised by this name prefix, so an empty list
        // means a write cleaned up after itself.
        if (name.starts_with(".pairing-")) names.push_back(name);
    }
    return names;
}

// kPairing padded with spaces inside the object to exactly `size` bytes.
std::string pairingOfSize(std::size_t size) {
    std::string text = kPairing;
    // Inserting spaces after '{' keeps the JSON meaning unchanged. pairingOfSize(8192) adds 8192 -
    // kPairing.size() spaces, so size must be at least kPairing.size().
    text.insert(1, std::string(size - text.size(), ' '));
    return text;
}

TEST(TarnelUSBStoreTest, OpenReadsSettingsIdentityAndReport) {
    StoreFixture fixture;
    const auto volume = fixture.addVolume("stick");
    fs::create_directories(volume / "Tarnel Logs" / "one");
    writeFile(volume / "Tarnel Logs" / "one" / "Status.json",
              R"({"generator":"corvane-tarnel-diagnostics-v1","phase":"installing"})");

    const auto usb = fixture.opened(volume);
    struct stat info {};
    ASSERT_EQ(::lstat(volume.c_str(), &info), 0);
    EXPECT_EQ(usb.volume, volume);
    EXPECT_EQ(usb.wholeDisk, "sdb");
    EXPECT_EQ(usb.driveName, "Stick");
    // The device is the st_dev of the volume folder itself.
    EXPECT_EQ(usb.device, static_cast<std::uint64_t>(info.st_dev));
    // Size and model come from the lsblk listing, and 21 comes from the diskseq file.
    EXPECT_EQ(usb.media, (USBDrive{"sdb", "Stick", 16000000000, "USB", 21}));
    // The digest covers the exact bytes of pairing.json, so a whitespace change alone still
    // changes it.
    EXPECT_EQ(usb.settingsDigest, Sha256::of({reinterpret_cast<const std::uint8_t*>(kPairing.data()), kPairing.size()}));
    EXPECT_EQ(usb.settings, TarnelUSB::Settings::fromJSON(parseJSON(kPairing)));
    ASSERT_TRUE(usb.report.has_value());
    EXPECT_EQ(usb.report->phase, "installing");
}

TEST(TarnelUSBStoreTest, SettingsFileDecidesWhetherAVolumeOpens) {
    struct Row {
        const char* name;
        std::function<void(const fs::path&)> make;
        bool opens;
    };
    const std::vector<Row> rows{
        {"0 bytes", [](const fs::path& f) { writeFile(f, ""); }, false},
        {"8192 bytes", [](const fs::path& f) { writeFile(f, pairingOfSize(8192)); }, true},
        {"8193 bytes", [](const fs::path& f) { writeFile(f, pairingOfSize(8193)); }, false},
        {"symbolic link",
         [](const fs::path& f) {
             writeFile(f.parent_path() / "real.json", kPairing);
             // addVolume already wrote pairing.json, and create_symlink fails when the name
             // exists.
             fs::remove(f);
             fs::create_symlink("real.json", f);
         },
         false},
        {"no tarnelName",
         [](const fs::path& f) {
             auto value = parseJSON(kPairing);
             value.erase("tarnelName");
             writeFile(f, value.dump());
         },
         false},
        {"wrong type", [](const fs::path& f) { writeFile(f, R"({"origin": 1})"); }, false},
        {"not JSON", [](const fs::path& f) { writeFile(f, "{"); }, false},
    };
    for (const auto& row : rows) {
        StoreFixture fixture;
        const auto volume = fixture.addVolume("stick");
        row.make(volume / "pairing.json");
        EXPECT_EQ(fixture.store().open(volume).has_value(), row.opens) << row.name;
        // scan must accept exactly the volumes open accepts, so one settings file gives one result
        // or none.
        EXPECT_EQ(fixture.store().scan().size(), row.opens ? 1u : 0u) << row.name;
    }
}

TEST(TarnelUSBStoreTest, ScanKeepsOnlyLabelledVolumesOnListedDrives) {
    StoreFixture fixture;
    const auto good = fixture.addVolume("good");
    fixture.addVolume("lower", "corvane");
    fixture.addVolume("suffix", "CORVANE1");
    fixture.addVolume("unlabelled", std::nullopt);
    const auto unlisted = fixture.addVolume("unlisted", "CORVANE", {"sdc", "Other"});
    const auto foreignName = fixture.addVolume("foreign", "CORVANE", {"loop3", "Loop"});
    // The four volumes above this line are wrongly labelled. Of the three labelled ones, unlisted
    // is on sdc, foreign is on a loop disk, and no-identity has an empty identity.
    const auto noIdentity = fixture.addVolume("no-identity", "CORVANE", {});
    const auto second = fixture.addVolume("second");
    const auto bare = fixture.addVolume("bare");
    fs::remove(bare / "pairing.json");

    const auto found = fixture.store().scan();
    // Nine volumes were added. Only bare has no settings file, and it was never asked for a label,
    // so settings are checked before the label.
    EXPECT_EQ(fixture.volumes().nameQueries, 8) << "a volume without settings needs no label";
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].volume, good);
    // Results keep the order in which the volumes were listed.
    EXPECT_EQ(found[1].volume, second);

    // open still reads what scan drops.
    const auto store = fixture.store();
    auto usb = store.open(unlisted);
    ASSERT_TRUE(usb.has_value());
    EXPECT_EQ(usb->wholeDisk, "sdc");
    // open takes the whole disk and model from the identity even though sdc is not a listed drive,
    // but gives no media.
    EXPECT_EQ(usb->media, std::nullopt);
    EXPECT_EQ(usb->driveName, "Other");
    // A whole disk the writer's rules never list is no whole disk, and its model is not taken either.
    usb = store.open(foreignName);
    ASSERT_TRUE(usb.has_value());
    EXPECT_EQ(usb->wholeDisk, std::nullopt);
    EXPECT_EQ(usb->driveName, "USB drive");
    usb = store.open(noIdentity);
    ASSERT_TRUE(usb.has_value());
    // With no identity the generic name is used.
    EXPECT_EQ(usb->driveName, "USB drive");
}

TEST(TarnelUSBStoreTest, RecheckNoticesEveryChange) {
    struct Row {
        const char* name;
        std::function<void(StoreFixture&, const fs::path&, TarnelUSB&)> change;
        std::optional<TarnelUSBError> expected;
    };
    const std::vector<Row> rows{
        {"unchanged", [](StoreFixture&, const fs::path&, TarnelUSB&) {}, std::nullopt},
        {"drive unplugged", [](StoreFixture& f, const fs::path&, TarnelUSB&) { f.unplugDrive(); },
         TarnelUSBError::changed},
        {"drive replugged", [](StoreFixture& f, const fs::path&, TarnelUSB&) { f.setDiskSequence(22); },
         TarnelUSBError::changed},
        {"settings removed", [](StoreFixture&, const fs::path& v, TarnelUSB&) { fs::remove(v / "pairing.json"); },
         TarnelUSBError::gone},
        {"settings emptied", [](StoreFixture&, const fs::path& v, TarnelUSB&) { writeFile(v / "pairing.json", ""); },
         TarnelUSBError::gone},
        {"settings changed",
         [](StoreFixture&, const fs::path& v, TarnelUSB&) { writeFile(v / "pairing.json", kPairing + " "); },
         TarnelUSBError::changed},
        {"other volume device", [](StoreFixture&, const fs::path&, TarnelUSB& usb) { usb.device += 1; },
         TarnelUSBError::changed},
    };
    for (const auto& row : rows) {
        StoreFixture fixture;
        const auto volume = fixture.addVolume("stick");
        auto usb = fixture.opened(volume);
        row.change(fixture, volume, usb);
        EXPECT_EQ(errorOf([&] { fixture.store().recheck(usb); }), row.expected) << row.name;
    }
}

TEST(TarnelUSBStoreTest, QuickEditRefusesRecoveryAndReinstallData) {
    struct Row {
        const char* name;
        std::function<void(const fs::path&)> make;
    };
    // Each reserved name blocks the edit in any form, even a dangling link or a folder. So
    // existence is judged without following links or checking the file type.
    const std::vector<Row> rows{
        {"recovery.json file", [](const fs::path& v) { writeFile(v / "recovery.json", "{}"); }},
        {"recovery.json dangling link", [](const fs::path& v) { fs::create_symlink("nowhere", v / "recovery.json"); }},
        {"TARNEL-REINSTALL.json folder", [](const fs::path& v) { fs::create_directory(v / "TARNEL-REINSTALL.json"); }},
    };
    for (const auto& row : rows) {
        StoreFixture fixture;
        const auto volume = fixture.addVolume("stick");
        row.make(volume);
        const auto usb = fixture.opened(volume);
        const auto store = fixture.store();
        EXPECT_EQ(errorOf([&] { store.checkQuickEditAllowed(usb); }), TarnelUSBError::fullWriteRequired) << row.name;
        EXPECT_EQ(errorOf([&] { store.writeSettings(usb, "{}"); }), TarnelUSBError::fullWriteRequired) << row.name;
        // The refusal comes before any temporary file is created, and the settings stay untouched.
        EXPECT_TRUE(temporaryFiles(volume).empty()) << row.name;
        EXPECT_EQ(readFile(volume / "pairing.json"), kPairing) << row.name;
    }
}

TEST(TarnelUSBStoreTest, WriteSettingsReplacesTheFileOnce) {
    StoreFixture fixture;
    const auto volume = fixture.addVolume("stick");
    const auto store = fixture.store();
    const auto usb = fixture.opened(volume);

    const std::string tooLong = pairingOfSize(8193);
    // One byte over the 8192 limit is refused as a failed write, and the old file is kept.
    EXPECT_EQ(errorOf([&] { store.writeSettings(usb, tooLong); }), TarnelUSBError::writeFailed);
    EXPECT_EQ(readFile(volume / "pairing.json"), kPairing);

    const std::string largest = pairingOfSize(8192);
    EXPECT_EQ(errorOf([&] { store.writeSettings(usb, largest); }), std::nullopt);
    EXPECT_EQ(readFile(volume / "pairing.json"), largest);
    EXPECT_TRUE(temporaryFiles(volume).empty());
    struct stat info {};
    ASSERT_EQ(::stat((volume / "pairing.json").c_str(), &info), 0);
    // Masking with 07777 also covers the setuid, setgid and sticky bits, so the mode must be
    // exactly owner read and write.
    EXPECT_EQ(info.st_mode & 07777, 0600u);

    // The value read before the write no longer describes the stick.
    EXPECT_EQ(errorOf([&] { store.recheck(usb); }), TarnelUSBError::changed);
    EXPECT_EQ(errorOf([&] { store.writeSettings(usb, kPairing); }), TarnelUSBError::changed);
    EXPECT_FALSE(store.eject(usb));
    EXPECT_EQ(readFile(volume / "pairing.json"), largest);

    // Read again, the stick takes the next edit.
    const auto reopened = fixture.opened(volume);
    // The padded document parses to the same settings, but its digest differs. Only a fresh open
    // lets the store accept the next edit.
    EXPECT_EQ(reopened.settings, usb.settings);
    EXPECT_EQ(errorOf([&] { store.writeSettings(reopened, kPairing); }), std::nullopt);
    EXPECT_EQ(readFile(volume / "pairing.json"), kPairing);
}

// The real flush, except that it fails (as a stick pulled mid-flush does) for a file or for a folder.
std::function<int(int)> flushFailingFor(bool folders) {
    return [folders](int fd) {
        struct stat info {};
        if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode) == folders) {
            errno = EIO;
            return -1;
        }
        return ::fsync(fd);
    };
}

TEST(TarnelUSBStoreTest, WriteSettingsJudgesEveryFlush) {
    const std::string edited = kPairing + " ";
    struct Row {
        const char* name;
        std::function<int(int)> flush;
        std::optional<TarnelUSBError> expected;
        std::string settingsAfter;
    };
    // A failed file flush comes before the rename, so the old settings stay. A failed folder flush
    // comes after it, so the new settings are on disk but the store cannot confirm they will
    // survive.
    const std::vector<Row> rows{
        {"both flushes succeed", nullptr, std::nullopt, edited},
        {"file flush fails", flushFailingFor(false), TarnelUSBError::writeFailed, kPairing},
        {"folder flush after the rename fails", flushFailingFor(true), TarnelUSBError::unconfirmed, edited},
    };
    for (const auto& row : rows) {
        StoreFixture fixture;
        const auto volume = fixture.addVolume("stick");
        const auto usb = fixture.opened(volume);
        EXPECT_EQ(errorOf([&] { fixture.store(row.flush).writeSettings(usb, edited); }), row.expected)
            << row.name;
        EXPECT_EQ(readFile(volume / "pairing.json"), row.settingsAfter) << row.name;
        EXPECT_TRUE(temporaryFiles(volume).empty()) << row.name;
    }
}

TEST(TarnelUSBStoreTest, WriteSettingsLeavesChangedSticksAlone) {
    StoreFixture fixture;
    const auto volume = fixture.addVolume("stick");
    const auto usb = fixture.opened(volume);
    const std::string theirs = kPairing + "\n";
    // Another program changed the file after the open, so the stored digest no longer matches.
    writeFile(volume / "pairing.json", theirs);
    EXPECT_EQ(errorOf([&] { fixture.store().writeSettings(usb, "{}"); }), TarnelUSBError::changed);
    EXPECT_EQ(readFile(volume / "pairing.json"), theirs);
    EXPECT_TRUE(temporaryFiles(volume).empty());

    const auto usb2 = fixture.opened(volume);
    fixture.unplugDrive();
    // A drive missing from the listing is refused before anything is written, even though the
    // settings file is unchanged.
    EXPECT_EQ(errorOf([&] { fixture.store().writeSettings(usb2, "{}"); }), TarnelUSBError::changed);
    EXPECT_EQ(readFile(volume / "pairing.json"), theirs);
}

TEST(TarnelUSBStoreTest, EjectRunsOnceForAnUnchangedListedStick) {
    {
        StoreFixture fixture;
        const auto usb = fixture.opened(fixture.addVolume("stick"));
        EXPECT_TRUE(fixture.store().eject(usb));
        // The eject program receives the whole disk's device path, and it runs once.
        EXPECT_EQ(fixture.ejectRuns(), "/dev/sdb\n");
    }
    {
        StoreFixture fixture;
        fixture.setEjectStatus(1);
        const auto usb = fixture.opened(fixture.addVolume("stick"));
        EXPECT_FALSE(fixture.store().eject(usb));
        // A failing eject program is run once and reported as false.
        EXPECT_EQ(fixture.ejectRuns(), "/dev/sdb\n") << "no retry";
    }
    {
        StoreFixture fixture;
        const auto unlisted = fixture.opened(fixture.addVolume("unlisted", "CORVANE", {"sdc", "Other"}));
        const auto unknown = fixture.opened(fixture.addVolume("unknown", "CORVANE", {}));
        EXPECT_FALSE(fixture.store().eject(unlisted));
        EXPECT_FALSE(fixture.store().eject(unknown));
        // A drive that is not in the listing, or has no whole disk at all, never reaches the eject
        // program.
        EXPECT_EQ(fixture.ejectRuns(), "");
    }
    {
        StoreFixture fixture;
        const auto usb = fixture.opened(fixture.addVolume("stick"));
        // A new disk sequence means a different insertion of the drive, so the stale value must
        // not eject it.
        fixture.setDiskSequence(30);
        EXPECT_FALSE(fixture.store().eject(usb));
        EXPECT_EQ(fixture.ejectRuns(), "");
    }
}

}  // namespace
}  // namespace tarnelsetup

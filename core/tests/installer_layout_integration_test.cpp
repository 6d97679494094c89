// InstallerLayout against the real xorriso and mtools.
#include <gtest/gtest.h>

#include "tarnelsetup/installer_layout.h"
#include "tarnelsetup/setup_failure.h"
#include "tarneltesting/command.h"
#include "tarneltesting/failures.h"
#include "tarneltesting/fixture_iso.h"
#include "tarneltesting/temp_dir.h"

namespace tarnelsetup {
namespace {

namespace fs = std::filesystem;
using tarneltesting::commandOutput;
using tarneltesting::failureOf;
using tarneltesting::readFile;
using tarneltesting::TempDir;
using tarneltesting::writeFile;

// Builds the line md5sum.txt holds for a file: 32 hex characters from md5sum, two spaces, the name
// inside the image, then a newline.
std::string md5Line(const fs::path& file, const std::string& name) {
    return commandOutput({"/usr/bin/md5sum", file.string()}).substr(0, 32) + "  " + name + "\n";
}

// Members initialise in declaration order, so tools, work and cancellation exist before the layout
// takes them; the work folder itself is created only in the body, after the layout is built.
struct Workshop {
    TempDir dir{"tarnel-layout"};
    fs::path work = dir / "work";
    ToolRunner tools{"/usr/bin"};
    Cancellation cancellation;
    InstallerLayout layout{tools, work, cancellation};
    Workshop() { fs::create_directory(work); }
};

TEST(InstallerLayoutIntegrationTest, FATImageCarriesThePrivateFiles) {
    Workshop shop;
    const fs::path image = shop.work / "setup.fat";
    shop.layout.buildFATImage();
    // The FAT image has the fixed size, owner-only mode 0600 and the volume label CORVANE.
    EXPECT_EQ(fs::file_size(image), InstallerLayout::kFATImageSize);
    EXPECT_EQ(fs::status(image).permissions(), fs::perms(0600));
    EXPECT_EQ(commandOutput({"/usr/sbin/blkid", "-p", "-o", "value", "-s", "LABEL", image.string()}),
              "CORVANE\n");

    struct Row {
        const char* name;
        std::string file;
        std::string bytes;
    };
    // One row is exactly 8192 bytes, the most a private setup file may hold; the other mixes UTF-8
    // with an escaped slash to show the bytes pass through unchanged.
    const std::vector<Row> rows{
        {"pairing document at the limit", "pairing.json", std::string(8192, 'p')},
        {"recovery request with UTF-8", "recovery.json", "{\"k\":\"gr\xc3\xbcn \\/ x\"}"},
    };
    for (const auto& row : rows) {
        shop.layout.writePrivateSetupFile(row.file, row.bytes);
        // copyOntoFAT puts the file written into the work folder onto the image, and mtype then
        // reads it back out of the image.
        EXPECT_EQ(failureOf([&] { shop.layout.copyOntoFAT(row.file, row.bytes); }), std::nullopt) << row.name;
        EXPECT_EQ(commandOutput({"/usr/bin/mtype", "-i", image.string(), "::" + row.file}), row.bytes)
            << row.name;
    }
    const std::string listing = commandOutput({"/usr/bin/mdir", "-b", "-i", image.string(), "::"});
    // Only the two copied files are on the image.
    EXPECT_EQ(listing, "::/pairing.json\n::/recovery.json\n");
}

TEST(InstallerLayoutIntegrationTest, FATReadBackMustMatch) {
    Workshop shop;
    shop.layout.buildFATImage();
    shop.layout.writePrivateSetupFile("pairing.json", "{\"a\":1}");
    // The work file holds {"a":1} but the expected bytes say {"a":2}, so the read-back comparison
    // fails as preparationFailed.
    EXPECT_EQ(failureOf([&] { shop.layout.copyOntoFAT("pairing.json", "{\"a\":2}"); }),
              SetupFailure::preparationFailed);
}

TEST(InstallerLayoutIntegrationTest, BootMenuChecksumListAndNewImage) {
    Workshop shop;
    const fs::path source = shop.dir / "source.iso";
    const std::string casperLine = "0123456789abcdef0123456789abcdef  ./casper/vmlinuz";
    // The source list carries a stale grub.cfg line and a blank line, which the rebuild must drop,
    // and a casper line it must keep.
    tarneltesting::buildISO(
        source,
        {
            {"boot/grub/grub.cfg", tarneltesting::ubuntuBootMenu()},
            {"md5sum.txt", "ffffffffffffffffffffffffffffffff  ./boot/grub/grub.cfg\n\n" + casperLine + "\n"},
            {"casper/vmlinuz", "kernel"},
        });

    shop.layout.writeBootMenu(source, true);
    const fs::path menu = shop.work / "grub.cfg";
    EXPECT_EQ(readFile(menu), InstallerLayout::rewriteBootMenu(tarneltesting::ubuntuBootMenu(), true));
    EXPECT_EQ(fs::status(menu).permissions(), fs::perms(0600));
    shop.layout.writeAutoinstall(true);

    fs::create_directories(shop.work / "corvane" / "helper" / "installer");
    writeFile(shop.work / "corvane" / "build-info.json", "{}");
    writeFile(shop.work / "corvane" / "helper" / "installer" / "b.sh", "echo b\n");
    writeFile(shop.work / "corvane" / "helper" / "a.py", "print('a')\n");
    // The expected list keeps the casper line, then adds the boot menu, the autoinstall file,
    // build-info.json and the helper files; a.py comes before installer/b.sh although they are
    // passed the other way round, so helpers are sorted by path.
    shop.layout.rebuildChecksumList(source, {"installer/b.sh", "a.py"});
    const fs::path list = shop.work / "md5sum.txt";
    EXPECT_EQ(readFile(list),
              casperLine + "\n" + md5Line(menu, "./boot/grub/grub.cfg") +
                  md5Line(shop.work / "autoinstall.yaml", "./autoinstall.yaml") +
                  md5Line(shop.work / "corvane" / "build-info.json", "./corvane/build-info.json") +
                  md5Line(shop.work / "corvane" / "helper" / "a.py", "./corvane/helper/a.py") +
                  md5Line(shop.work / "corvane" / "helper" / "installer" / "b.sh",
                          "./corvane/helper/installer/b.sh"));
    EXPECT_EQ(fs::status(list).permissions(), fs::perms(0600));

    shop.layout.buildFATImage();
    shop.layout.writePrivateSetupFile("pairing.json", "{}");
    shop.layout.copyOntoFAT("pairing.json", "{}");
    const fs::path image = shop.dir / "image.iso";
    shop.layout.assemble(source, image);

    const std::string report =
        shop.tools.run("xorriso", {"-indev", image.string(), "-report_system_area", "plain"}, shop.work,
                       shop.cancellation, true, 60);
    // The assembled image's report must name the appended partition.
    EXPECT_NE(report.find("Appended3"), std::string::npos) << report;
    const fs::path back = shop.dir / "back";
    fs::create_directory(back);
    const std::vector<std::pair<std::string, fs::path>> placed{
        {"/autoinstall.yaml", shop.work / "autoinstall.yaml"},
        {"/boot/grub/grub.cfg", menu},
        {"/md5sum.txt", list},
        {"/corvane/helper/installer/b.sh", shop.work / "corvane" / "helper" / "installer" / "b.sh"},
    };
    // Each placed file extracted from the new image must match what was built in the work folder.
    for (const auto& [inside, built] : placed) {
        const fs::path copy = back / built.filename();
        shop.tools.run("xorriso",
                       {"-osirrox", "on", "-indev", image.string(), "-extract", inside, copy.string()},
                       shop.work, shop.cancellation, false, 60);
        EXPECT_EQ(readFile(copy), readFile(built)) << inside;
    }
}

TEST(InstallerLayoutIntegrationTest, ImageWithoutBootMenuFailsItsExtraction) {
    Workshop shop;
    const fs::path source = shop.dir / "source.iso";
    tarneltesting::buildISO(source, {{"md5sum.txt", ""}});
    // A source without boot/grub/grub.cfg fails at extraction as preparationFailed, not as an
    // unsupported image.
    EXPECT_EQ(failureOf([&] { shop.layout.writeBootMenu(source, false); }), SetupFailure::preparationFailed);
}

}  // namespace
}  // namespace tarnelsetup

/*
 * Tests the pure parts of InstallerLayout: the boot menu rewrite, the autoinstall documents, the
 * rebuilt checksum list, the xorriso arguments for assembly and the private file writers. Rewrite
 * and list results are compared byte for byte, so each row pins one rule of the text handling.
 */
#include "tarnelsetup/installer_layout.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "tarnelsetup/setup_failure.h"
#include "tarneltesting/failures.h"
#include "tarneltesting/fixture_iso.h"
#include "tarneltesting/temp_dir.h"

namespace tarnelsetup {
namespace {

namespace fs = std::filesystem;
using tarneltesting::failureOf;
using tarneltesting::readFile;
using tarneltesting::TempDir;
using tarneltesting::writeFile;

// The expected rewrite of the stock Ubuntu menu: time-out lines set to hidden and 2 seconds, and
// autoinstall added before the separator on both casper kernel lines, with titles unchanged when
// not recovering.
const char* const kRewrittenUbuntuMenu =
    "set timeout_style=hidden\n"
    "set timeout=2\n"
    "\n"
    "loadfont unicode\n"
    "\n"
    "set menu_color_normal=white/black\n"
    "set menu_color_highlight=black/light-gray\n"
    "\n"
    "menuentry \"Try or Install Ubuntu Server\" {\n"
    "\tset gfxpayload=keep\n"
    "\tlinux\t/casper/vmlinuz autoinstall  ---\n"
    "\tinitrd\t/casper/initrd\n"
    "}\n"
    "menuentry \"Ubuntu Server with the HWE kernel\" {\n"
    "\tset gfxpayload=keep\n"
    "\tlinux\t/casper/hwe-vmlinuz autoinstall  ---\n"
    "\tinitrd\t/casper/hwe-initrd\n"
    "}\n"
    "\n"
    "if [ \"$grub_platform\" = \"efi\" ]; then\n"
    "menuentry 'Boot from next volume' {\n"
    "\texit 1\n"
    "}\n"
    "menuentry 'UEFI Firmware Settings' {\n"
    "\tfwsetup\n"
    "}\n"
    "else\n"
    "menuentry 'Test memory' {\n"
    "\tlinux16 /boot/memtest86+x64.bin\n"
    "}\n"
    "fi\n";

TEST(InstallerLayoutTest, UbuntuBootMenuRewriteIsExactAndStable) {
    const std::string once = InstallerLayout::rewriteBootMenu(tarneltesting::ubuntuBootMenu(), false);
    EXPECT_EQ(once, kRewrittenUbuntuMenu);
    EXPECT_EQ(InstallerLayout::rewriteBootMenu(once, false), once) << "a second pass changes nothing";
}

TEST(InstallerLayoutTest, BootMenuRewrite) {
    struct Row {
        const char* name;
        std::string menu;
        bool accessRecovery;
        std::string expected;
    };
    // head is prepended when the menu has no time-out lines of its own.
    const std::string head = "set timeout_style=hidden\nset timeout=2\n";
    // On a /casper/vmlinuz or /casper/hwe-vmlinuz line, autoinstall goes in front of the first
    // separator that is exactly three dashes standing alone, so a=---x and ---- are skipped.
    // Arguments after the separator stay, a line already carrying autoinstall is left as it is,
    // and other kernel paths are not touched.
    const std::vector<Row> rows{
        {"blank separated kernel line", "linux /casper/vmlinuz ---", false,
         head + "linux /casper/vmlinuz autoinstall ---"},
        {"hwe kernel with quiet", "linux /casper/hwe-vmlinuz quiet ---", false,
         head + "linux /casper/hwe-vmlinuz quiet autoinstall ---"},
        {"arguments after the separator", "  linux /casper/vmlinuz quiet --- splash\n", false,
         head + "  linux /casper/vmlinuz quiet autoinstall --- splash\n"},
        {"first separator followed by a blank", "linux /casper/vmlinuz a=---x ---- --- b", false,
         head + "linux /casper/vmlinuz a=---x ---- autoinstall --- b"},
        {"already unattended", "linux /casper/vmlinuz quiet autoinstall ---", false,
         head + "linux /casper/vmlinuz quiet autoinstall ---"},
        {"other kernels untouched", "linux /casper/vmlinuz ---\nlinux /boot/vmlinuz quiet", false,
         head + "linux /casper/vmlinuz autoinstall ---\nlinux /boot/vmlinuz quiet"},
        {"indented time-out lines replaced",
         "\t set  timeout=30 \nset timeout_style=menu\nlinux /casper/vmlinuz ---", false,
         "set timeout=2\nset timeout_style=hidden\nlinux /casper/vmlinuz autoinstall ---"},
        {"only the style missing", "set timeout=5\nlinux /casper/vmlinuz ---", false,
         "set timeout_style=hidden\nset timeout=2\nlinux /casper/vmlinuz autoinstall ---"},
        {"grub_platform alone is blanked",
         "linux /casper/vmlinuz ---\n \tgrub_platform \t\ngrub_platform x\n", false,
         head + "linux /casper/vmlinuz autoinstall ---\n\ngrub_platform x\n"},
        {"carriage returns kept", "set timeout=30\r\nlinux /casper/vmlinuz ---\r\n", false,
         "set timeout_style=hidden\nset timeout=2\r\nlinux /casper/vmlinuz autoinstall ---\r\n"},
        {"recovery title", "menuentry \"Try or Install Ubuntu Server\" {\nlinux /casper/vmlinuz ---\n}", true,
         head + "menuentry \"Repair Corvane Tarnel access (keeps data)\" {\nlinux /casper/vmlinuz "
                "autoinstall ---\n}"},
        {"installer keeps its title",
         "menuentry \"Try or Install Ubuntu Server\" {\nlinux /casper/vmlinuz ---\n}", false,
         head + "menuentry \"Try or Install Ubuntu Server\" {\nlinux /casper/vmlinuz autoinstall ---\n}"},
    };
    // Existing time-out lines are replaced where they stand, however indented, and only a missing
    // one is prepended; a replaced line keeps its carriage return, while the prepended line ends
    // in a bare newline. A line holding only grub_platform and blanks becomes empty. With
    // accessRecovery, the Try or Install entry takes the repair title.
    for (const auto& row : rows) {
        std::string result;
        // Wrapping the call in failureOf turns a throw into a failed row instead of ending the
        // test.
        EXPECT_EQ(failureOf([&] { result = InstallerLayout::rewriteBootMenu(row.menu, row.accessRecovery); }),
                  std::nullopt)
            << row.name;
        EXPECT_EQ(result, row.expected) << row.name;
    }
}

TEST(InstallerLayoutTest, UnsupportedBootMenus) {
    struct Row {
        const char* name;
        std::string menu;
    };
    const std::vector<Row> rows{
        {"kernel line without a separator", "linux /casper/vmlinuz quiet splash"},
        {"separator glued to a word", "linux /casper/vmlinuz quiet---"},
        {"separator with more dashes", "linux /casper/vmlinuz ----"},
        {"second kernel line without a separator",
         "linux /casper/vmlinuz ---\nlinux /casper/hwe-vmlinuz quiet"},
        {"no kernel line", "menuentry x {\n\tlinux /boot/vmlinuz ---\n}\n"},
        {"empty menu", ""},
    };
    // Every casper kernel line needs a standalone three-dash separator, and at least one such line
    // must exist; one bad line in an otherwise good menu is enough for unsupportedImage. A
    // /boot/vmlinuz line does not count, so that menu has no kernel line.
    for (const auto& row : rows) {
        EXPECT_EQ(failureOf([&] { InstallerLayout::rewriteBootMenu(row.menu, false); }),
                  SetupFailure::unsupportedImage)
            << row.name;
    }
}

TEST(InstallerLayoutTest, AutoinstallDocuments) {
    // The installer document runs diagnostics and prepare-install early, collects diagnostics on
    // error and runs finish-install late, leaving only storage interactive. Keys come out sorted
    // and every slash is written as \/.
    EXPECT_EQ(
        InstallerLayout::autoinstallDocument(false),
        R"({"autoinstall":{"apt":{"fallback":"offline-install","geoip":false},"drivers":{"install":false},)"
        R"("early-commands":[["python3","\/cdrom\/corvane\/helper\/tarnel_diagnostics.py","begin"],)"
        R"(["python3","\/cdrom\/corvane\/helper\/installer\/prepare-install.py"]],)"
        R"("error-commands":[["python3","\/cdrom\/corvane\/helper\/tarnel_diagnostics.py","collect",)"
        R"("--phase","install-failed"]],"interactive-sections":["storage"],)"
        R"("keyboard":{"layout":"us","variant":""},)"
        R"("late-commands":[["bash","\/cdrom\/corvane\/helper\/installer\/finish-install.sh"]],)"
        R"("locale":"en_US.UTF-8","oem":{"install":false},"refresh-installer":{"update":false},)"
        R"("ssh":{"install-server":false},)"
        R"("user-data":{"users":[{"hashed_passwd":"!","lock_passwd":true,"name":"tarnel"}]},"version":1}})");
    // The recovery document's only early command runs the recovery script and then sleeps in an
    // endless loop, so it never returns; apt, drivers, oem and the error and late commands are
    // absent.
    EXPECT_EQ(
        InstallerLayout::autoinstallDocument(true),
        R"({"autoinstall":{"early-commands":[["\/bin\/sh","-c","python3 )"
        R"(\/cdrom\/corvane\/helper\/installer\/tarnel_recovery.py --recover-and-hold; while :; do sleep )"
        R"(3600; done"]],"interactive-sections":["storage"],"keyboard":{"layout":"us","variant":""},)"
        R"("locale":"en_US.UTF-8","refresh-installer":{"update":false},"ssh":{"install-server":false},)"
        R"("user-data":{"users":[{"hashed_passwd":"!","lock_passwd":true,"name":"tarnel"}]},"version":1}})");
}

TEST(InstallerLayoutTest, ChecksumListRebuild) {
    struct Row {
        const char* name;
        std::string existing;
        std::string expected;
    };
    // Added entries are appended in the given order, each as hash, two spaces, name.
    const std::vector<ChecksumEntry> added{{"0123456789abcdef0123456789abcdef", "./boot/grub/grub.cfg"},
                                           {"fedcba9876543210fedcba9876543210", "./autoinstall.yaml"}};
    const std::string tail =
        "0123456789abcdef0123456789abcdef  ./boot/grub/grub.cfg\nfedcba9876543210fedcba9876543210  "
        "./autoinstall.yaml\n";
    // A line is dropped when its name, after the two-space split, equals an added name exactly; a
    // one-space line does not split that way, and a longer path ending the same does not match, so
    // both stay. Blank lines go, and the kept part gets a final newline.
    const std::vector<Row> rows{
        {"empty list", "", tail},
        {"old boot menu line dropped", "aa  ./a\nbb  ./boot/grub/grub.cfg\ncc  ./c\n",
         "aa  ./a\ncc  ./c\n" + tail},
        {"empty lines dropped, no final break", "aa  ./a\n\n\ncc  ./c", "aa  ./a\ncc  ./c\n" + tail},
        {"one space is another name", "bb ./boot/grub/grub.cfg\n", "bb ./boot/grub/grub.cfg\n" + tail},
        {"a longer name ending the same is dropped", "bb  ./x/boot/grub/grub.cfg\n",
         "bb  ./x/boot/grub/grub.cfg\n" + tail},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(InstallerLayout::rebuiltChecksumList(row.existing, added), row.expected) << row.name;
    }
}

TEST(InstallerLayoutTest, AssemblingArguments) {
    // clang-format off
    const std::vector<std::string> expected{
        "-indev", "/in/ubuntu.iso", "-outdev", "/out/.tarnel-X/image.iso",
        "-map", "/w/corvane", "/corvane",
        "-map", "/w/autoinstall.yaml", "/autoinstall.yaml",
        "-map", "/w/grub.cfg", "/boot/grub/grub.cfg",
        "-map", "/w/md5sum.txt", "/md5sum.txt",
        "-boot_image", "any", "replay",
        "-append_partition", "3", "0x0c", "/w/setup.fat",
        "-boot_image", "any", "appended_part_as=gpt",
        "-commit", "-end",
    };
    // clang-format on
    const auto arguments =
        InstallerLayout::assemblingArguments("/in/ubuntu.iso", "/w", "/out/.tarnel-X/image.iso");
    // There are 28 entries: input and output devices, four -map triples for the work folder's
    // corvane folder, autoinstall.yaml, grub.cfg and md5sum.txt, the boot replay, the FAT image
    // appended as partition 3 (the slot leavesPartitionThreeFree checks), its GPT marking, commit
    // and end.
    EXPECT_EQ(arguments.size(), 28u);
    EXPECT_EQ(arguments, expected);
}

TEST(InstallerLayoutTest, PrivateFiles) {
    struct Row {
        const char* name;
        std::size_t size;
        std::optional<SetupFailure> expected;
    };
    // 8192 bytes is the largest accepted size; one more byte fails as invalidConfiguration and
    // leaves no file behind.
    const std::vector<Row> rows{
        {"empty", 0, std::nullopt},
        {"exactly the limit", 8192, std::nullopt},
        {"one byte over", 8193, SetupFailure::invalidConfiguration},
    };
    TempDir dir;
    ToolRunner tools{"/usr/bin"};
    Cancellation cancellation;
    InstallerLayout layout(tools, dir.path(), cancellation);
    for (const auto& row : rows) {
        // Removing the file first makes the existence check reflect only this row.
        fs::remove(dir / "pairing.json");
        const std::string bytes(row.size, 'p');
        EXPECT_EQ(failureOf([&] { layout.writePrivateSetupFile("pairing.json", bytes); }), row.expected)
            << row.name;
        EXPECT_EQ(fs::exists(dir / "pairing.json"), !row.expected) << row.name;
        if (row.expected) continue;
        EXPECT_EQ(readFile(dir / "pairing.json"), bytes) << row.name;
        // Accepted files get owner-only mode 0600.
        EXPECT_EQ(fs::status(dir / "pairing.json").permissions(), fs::perms(0600)) << row.name;
    }
}

TEST(InstallerLayoutTest, FileWriterReplacesAndReportsFailure) {
    TempDir dir;
    writeFile(dir / "old.json", "old content that is longer");
    fs::permissions(dir / "old.json", fs::perms(0644));
    // The shorter new content replaces the old one completely, and the mode tightens from 0644 to
    // 0600.
    InstallerLayout::writePrivateFile(dir / "old.json", "new");
    EXPECT_EQ(readFile(dir / "old.json"), "new");
    EXPECT_EQ(fs::status(dir / "old.json").permissions(), fs::perms(0600));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1)
        << "no temporary left";
    // A missing parent folder surfaces as the preparationFailed setup failure rather than a raw
    // system error.
    EXPECT_EQ(failureOf([&] { InstallerLayout::writePrivateFile(dir / "missing" / "x.json", "x"); }),
              SetupFailure::preparationFailed);
}

}  // namespace
}  // namespace tarnelsetup

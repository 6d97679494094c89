#include "tarneltesting/fixture_iso.h"

#include "tarnelsetup/cancellation.h"
#include "tarnelsetup/tool_runner.h"
#include "tarneltesting/temp_dir.h"

namespace tarneltesting {

namespace fs = std::filesystem;

std::string ubuntuBootMenu() {
    return "set timeout=30\n"
           "\n"
           "loadfont unicode\n"
           "\n"
           "set menu_color_normal=white/black\n"
           "set menu_color_highlight=black/light-gray\n"
           "\n"
           "menuentry \"Try or Install Ubuntu Server\" {\n"
           "\tset gfxpayload=keep\n"
           "\tlinux\t/casper/vmlinuz  ---\n"
           "\tinitrd\t/casper/initrd\n"
           "}\n"
           "menuentry \"Ubuntu Server with the HWE kernel\" {\n"
           "\tset gfxpayload=keep\n"
           "\tlinux\t/casper/hwe-vmlinuz  ---\n"
           "\tinitrd\t/casper/hwe-initrd\n"
           "}\n"
           "grub_platform\n"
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
}

void buildISO(const fs::path& output, const std::vector<ISOFile>& files) {
    TempDir staging("tarnel-iso");
    const fs::path root = staging / "root";
    fs::create_directory(root);
    for (const auto& file : files) {
        fs::create_directories((root / file.path).parent_path());
        writeFile(root / file.path, file.bytes);
    }
    tarnelsetup::Cancellation cancellation;
    tarnelsetup::ToolRunner{"/usr/bin"}.run("xorriso",
                                            {"-as", "mkisofs", "-r", "-V", "Ubuntu-Server 24.04.3 LTS amd64",
                                             "-o", output.string(), root.string()},
                                            staging.path(), cancellation, false, 300);
}

}  // namespace tarneltesting

/*
 * Builds ISO images with xorriso for tests. buildUbuntuFixture lays out a small tree in a
 * temporary folder, with .disk/info, a grub menu, a kernel file, a filler squashfs and an
 * md5sum.txt over them. It then adds partitions according to the layout and returns the image's
 * path, SHA-256 and size. buildISO makes a plain image from any list of files, and
 * fixtureCatalogRow turns a built fixture into a catalog entry that carries its digest.
 */
#include "tarneltesting/fixture_iso.h"

#include <fstream>
#include <stdexcept>

#include "tarnelsetup/cancellation.h"
#include "tarnelsetup/file_digest.h"
#include "tarnelsetup/file_io.h"
#include "tarnelsetup/tool_runner.h"
#include "tarneltesting/temp_dir.h"

namespace tarneltesting {

namespace fs = std::filesystem;

// A grub menu shaped like an Ubuntu Server image's, with entries for the casper kernel and initrd.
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

namespace {

void runXorriso(const std::vector<std::string>& arguments, const fs::path& workFolder) {
    tarnelsetup::Cancellation cancellation;
    // Runs xorriso from /usr/bin with a fresh Cancellation that nothing here cancels.
    tarnelsetup::ToolRunner{"/usr/bin"}.run("xorriso", arguments, workFolder, cancellation, false, 1800);
}

void writeTree(const fs::path& root, const std::vector<ISOFile>& files) {
    for (const auto& file : files) {
        // Parent folders are made first, since paths may be nested, as boot/grub/grub.cfg is.
        fs::create_directories((root / file.path).parent_path());
        writeFile(root / file.path, file.bytes);
    }
}

// A FAT image of `size` bytes made with mformat, standing in for an EFI system partition.
void writeFATImage(const fs::path& file, std::uint64_t size, const fs::path& workFolder) {
    // The file gets its full size first; mformat with "::" then formats the whole image that -i
    // names.
    tarnelsetup::createSizedFile(file, size);
    tarnelsetup::Cancellation cancellation;
    tarnelsetup::ToolRunner{"/usr/bin"}.run("mformat", {"-i", file.string(), "::"}, workFolder, cancellation,
                                            false, 60);
}

// The filler, written in pieces so that a large one never sits in memory.
void writeFiller(const fs::path& file, std::uint64_t size) {
    std::ofstream out(file, std::ios::binary);
    std::string block(1 << 20, '\0');
    for (std::size_t i = 0; i < block.size(); ++i) block[i] = static_cast<char>((i * 7919) >> 3);
    // Writes whole 1 MiB blocks, then the rest: 2.5 MiB is written as 1 MiB, 1 MiB and 0.5 MiB,
    // and 0 gives an empty file.
    for (std::uint64_t left = size; left > 0;) {
        const auto piece = static_cast<std::streamsize>(std::min<std::uint64_t>(left, block.size()));
        out.write(block.data(), piece);
        left -= static_cast<std::uint64_t>(piece);
    }
    // The stream's failure state persists, so this one check after the loop catches a failed write
    // of any piece.
    if (!out) throw std::runtime_error("cannot write the filler");
}

}  // namespace

void buildISO(const fs::path& output, const std::vector<ISOFile>& files) {
    TempDir staging("tarnel-iso");
    const fs::path root = staging / "root";
    fs::create_directory(root);
    // Unlike buildUbuntuFixture, this adds no md5sum.txt and no appended partitions.
    writeTree(root, files);
    runXorriso({"-as", "mkisofs", "-r", "-V", "Ubuntu-Server 24.04.3 LTS amd64", "-o", output.string(),
                root.string()},
               staging.path());
}

FixtureImage buildUbuntuFixture(const fs::path& output, const FixtureOptions& options) {
    TempDir staging("tarnel-fixture");
    const fs::path root = staging / "root";
    writeTree(root, {
                        {".disk/info", options.diskInfo},
                        {"boot/grub/grub.cfg", options.bootMenu},
                        {"casper/vmlinuz", "fixture kernel\n"},
                    });
    // Kept out of writeTree so that a large filler is streamed and never held as one string.
    writeFiller(root / "casper" / "filesystem.squashfs", options.fillerBytes);
    tarnelsetup::Cancellation cancellation;
    std::string list;
    for (const char* path :
         {".disk/info", "boot/grub/grub.cfg", "casper/filesystem.squashfs", "casper/vmlinuz"}) {
        // Each line reads "DIGEST  ./PATH". md5sum.txt is written after the four files and so does
        // not list itself.
        list += tarnelsetup::FileDigest::md5(root / path, cancellation) + "  ./" + path + "\n";
    }
    writeFile(root / "md5sum.txt", list);

    std::vector<std::string> arguments{"-as", "mkisofs",      "-r", "-V", "Ubuntu-Server 24.04.3 LTS amd64",
                                       "-o",  output.string()};
    // Every layout except plain appends a 2 MiB FAT image as partition 2 of a GPT, and -e boots
    // from that partition.
    if (options.layout != FixtureLayout::plain) {
        const fs::path efi = staging / "efi.img";
        writeFATImage(efi, 2 * 1024 * 1024, staging.path());
        arguments.insert(arguments.end(),
                         {"-partition_offset", "16", "-append_partition", "2", "0xef", efi.string(),
                          "-appended_part_as_gpt", "-iso_mbr_part_type", "a2a0d0ebe5b9334487c068b6b72699c7",
                          "-e", "--interval:appended_partition_2:all::", "-no-emul-boot"});
    }
    // realPartitionThree also adds a 1 MiB FAT image as partition 3.
    if (options.layout == FixtureLayout::realPartitionThree) {
        const fs::path extra = staging / "extra.img";
        writeFATImage(extra, 1024 * 1024, staging.path());
        arguments.insert(arguments.end(), {"-append_partition", "3", "0x0c", extra.string()});
    }
    // The source folder comes last, after all the options.
    arguments.push_back(root.string());
    runXorriso(arguments, staging.path());

    // The digest is taken of the finished image, so a test can check a download against it.
    return FixtureImage{output, tarnelsetup::FileDigest::sha256(output, cancellation), fs::file_size(output)};
}

tarnelsetup::UbuntuImage fixtureCatalogRow(const FixtureImage& fixture) {
    // Starts from the catalog's first row, which must exist, and changes only sha256 and fixture,
    // so every other field stays the catalog's.
    tarnelsetup::UbuntuImage row = tarnelsetup::UbuntuImage::catalog().front();
    row.sha256 = fixture.sha256;
    row.fixture = true;
    return row;
}

}  // namespace tarneltesting

/*
 * Parses mountinfo-format text into MountEntry records, one per well-formed line. Malformed lines
 * are skipped silently. Fields are split on spaces, and the variable number of optional fields is
 * skipped by searching for the "-" separator. The mount point, source and root fields are
 * unescaped from the kernel's backslash-octal form.
 */
#include "tarnelsetup/mountinfo.h"

namespace tarnelsetup {
namespace {

bool isOctal(char c) { return c >= '0' && c <= '7'; }

std::string unescape(std::string_view field) {
    std::string out;
    out.reserve(field.size());
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size() &&
            isOctal(field[i + 1]) && isOctal(field[i + 2]) && isOctal(field[i + 3])) {
            // For example, "\040" becomes 32, a space. Without three octal digits after it, the
            // backslash is kept as it is.
            out.push_back(static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0')));
            i += 3;
        } else {
            out.push_back(field[i]);
        }
    }
    return out;
}

std::vector<std::string_view> splitFields(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (start < line.size()) {
        std::size_t end = line.find(' ', start);
        if (end == std::string_view::npos) end = line.size();
        // A run of spaces produces no empty fields.
        if (end > start) fields.push_back(line.substr(start, end - start));
        start = end + 1;
    }
    return fields;
}

}  // namespace

std::vector<MountEntry> parseMountinfo(std::string_view text) {
    std::vector<MountEntry> entries;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        auto fields = splitFields(text.substr(start, end - start));
        start = end + 1;
        // id parent major:minor root mount-point options [optional...] - type source super-options
        if (fields.size() < 9) continue;
        std::size_t separator = 6;
        while (separator < fields.size() && fields[separator] != "-") ++separator;
        // Both the type and the source must follow the separator.
        if (separator + 2 >= fields.size()) continue;
        if (fields[2].find(':') == std::string_view::npos) continue;
        // Fields are taken in this order: major:minor, mount point, type, source, root.
        entries.push_back(MountEntry{std::string(fields[2]), unescape(fields[4]), std::string(fields[separator + 1]),
                                     unescape(fields[separator + 2]), unescape(fields[3])});
    }
    return entries;
}

}  // namespace tarnelsetup

// The boot menu rewrite of InstallerLayout. The menu is handled as lines split on "\n" and joined again, so a
// final line break survives; "\s" of the patterns is the Unicode white space class [\t\n\f\r\p{Z}].
#include <re2/re2.h>

#include <string>
#include <vector>

#include "tarnelsetup/installer_layout.h"
#include "tarnelsetup/setup_failure.h"
#include "tarnelsetup/text.h"

namespace tarnelsetup {
namespace {

#define TARNEL_WHITE_SPACE "[\\t\\n\\f\\r\\p{Z}]"

const re2::RE2& kernelLine() {
    static const re2::RE2 pattern("(" TARNEL_WHITE_SPACE "*linux" TARNEL_WHITE_SPACE
                                  "+/casper/(?:hwe-)?vmlinuz)(.*)");
    return pattern;
}

// The blank run before the first "---" that is followed by a blank or the end of the line.
const re2::RE2& separator() {
    static const re2::RE2 pattern(TARNEL_WHITE_SPACE "+---(?:" TARNEL_WHITE_SPACE "|$)");
    return pattern;
}

const re2::RE2& word() {
    static const re2::RE2 pattern("([^\\t\\n\\f\\r\\p{Z}]+)");
    return pattern;
}

const re2::RE2& timeoutLine() {
    static const re2::RE2 pattern("(?m)^[ \\t]*set[ \\t]+timeout=[^\\r\\n]*(\\r?)$");
    return pattern;
}

const re2::RE2& timeoutStyleLine() {
    static const re2::RE2 pattern("(?m)^[ \\t]*set[ \\t]+timeout_style=[^\\r\\n]*(\\r?)$");
    return pattern;
}

#undef TARNEL_WHITE_SPACE

std::vector<std::string> splitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (;;) {
        const auto end = text.find('\n', start);
        lines.emplace_back(
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return lines;
        start = end + 1;
    }
}


bool hasWord(std::string_view arguments, std::string_view wanted) {
    re2::StringPiece rest(arguments.data(), arguments.size());
    std::string found;
    while (re2::RE2::FindAndConsume(&rest, word(), &found)) {
        if (found == wanted) return true;
    }
    return false;
}

// The kernel line with "autoinstall" before its installer arguments.
std::string withAutoinstall(const std::string& head, const std::string& arguments) {
    re2::StringPiece match;
    if (!separator().Match(arguments, 0, arguments.size(), re2::RE2::UNANCHORED, &match, 1)) {
        fail(SetupFailure::unsupportedImage);
    }
    if (hasWord(arguments, "autoinstall")) return head + arguments;
    const std::size_t at = static_cast<std::size_t>(match.data() - arguments.data());
    return head + arguments.substr(0, at) + " autoinstall" + arguments.substr(at);
}

// Every whole line the pattern matches becomes `line`; without any, `line` goes in front of the text.
void setOrPrepend(std::string& text, const re2::RE2& pattern, const std::string& line) {
    if (re2::RE2::GlobalReplace(&text, pattern, line + "\\1") == 0) text.insert(0, line + "\n");
}

void replaceAll(std::string& text, std::string_view from, std::string_view to) {
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

}  // namespace

std::string InstallerLayout::rewriteBootMenu(std::string_view menu, bool accessRecovery) {
    std::vector<std::string> lines = splitLines(menu);
    int kernelLines = 0;
    for (auto& line : lines) {
        std::string head;
        std::string arguments;
        if (trimSpacesAndTabs(line) == "grub_platform") {
            line.clear();
        } else if (re2::RE2::FullMatch(line, kernelLine(), &head, &arguments)) {
            ++kernelLines;
            line = withAutoinstall(head, arguments);
        }
    }
    if (kernelLines == 0) fail(SetupFailure::unsupportedImage);

    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) text += '\n';
        text += lines[i];
    }
    setOrPrepend(text, timeoutLine(), "set timeout=2");
    setOrPrepend(text, timeoutStyleLine(), "set timeout_style=hidden");
    if (accessRecovery)
        replaceAll(text, "Try or Install Ubuntu Server", "Repair Corvane Tarnel access (keeps data)");
    return text;
}

}  // namespace tarnelsetup

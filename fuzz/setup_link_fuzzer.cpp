// Feeds the text of a link to the application's link rule. Properties: only the exact scheme is ever
// accepted; a reinstall names an id of the allowed form, and the link rebuilt from what was read reads back
// the same.
#include <QString>
#include <re2/re2.h>

#include "fuzz_support.h"
#include "tarnelapp/setup_link.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using fuzzsupport::require;
    using tarnelapp::SetupLink;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const auto link = tarnelapp::parseSetupLink(text);
    if (!link) return 0;
    require(text.startsWith(QStringLiteral("corvane-tarnel-setup:")));
    if (link->kind == SetupLink::Kind::startNew) {
        require(link->tarnelID.isEmpty());
        return 0;
    }
    static const re2::RE2 id("helper_[A-Za-z0-9_-]{1,80}");
    require(re2::RE2::FullMatch(link->tarnelID.toStdString(), id));
    const auto rebuilt =
        tarnelapp::parseSetupLink(QStringLiteral("corvane-tarnel-setup://reinstall?tarnel=") + link->tarnelID);
    require(rebuilt == link);
    return 0;
}

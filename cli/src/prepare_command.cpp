#include <fcntl.h>

#include <cerrno>
#include <system_error>

#include "commands.h"
#include "request_input.h"
#include "tarnelcli/arguments.h"
#include "tarnelsetup/file_io.h"
#include "tarnelsetup/json_reading.h"
#include "tarnelsetup/preparation_engine.h"
#include "tarnelsetup/setup_failure.h"

namespace tarnelcli {
namespace {

using tarnelsetup::SetupFailure;

constexpr std::size_t kRequestLimit = 32768;

// One byte more than allowed is read, so an oversized or endless request is refused without being held. The
// request may come through a pipe (standard input, a FIFO, a shell's process substitution): it is opened
// without waiting for a writer, and its bytes are awaited with the cancellation in view.
std::string readRequest(const std::string& source, const CLIEnvironment& environment) {
    tarnelsetup::UniqueFd file;
    if (source != "-") {
        file = tarnelsetup::UniqueFd(::open(source.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
        if (!file.valid()) throw std::system_error(errno, std::generic_category(), "open request");
    }
    const int input = source == "-" ? environment.inputFD : file.get();
    const std::string bytes = readAwaiting(input, kRequestLimit + 1, environment.cancellation);
    if (bytes.size() > kRequestLimit) tarnelsetup::fail(SetupFailure::invalidConfiguration);
    return bytes;
}

nlohmann::json prepare(const std::vector<std::string>& arguments, CLIEnvironment& environment) {
    const std::string request = optionValue(arguments, "--request").value();
    const std::string tools = optionValue(arguments, "--tools").value();
    const std::string payload = optionValue(arguments, "--payload").value();
    const std::string workspace = optionValue(arguments, "--workspace").value();
    if (request != "-" && !request.starts_with('/')) tarnelsetup::fail(SetupFailure::invalidConfiguration);
    for (const auto* folder : {&tools, &payload, &workspace}) {
        if (!folder->starts_with('/')) tarnelsetup::fail(SetupFailure::invalidConfiguration);
    }

    const auto decoded =
        tarnelsetup::PreparationRequest::fromJSON(tarnelsetup::parseJSON(readRequest(request, environment)));
    const tarnelsetup::PreparationEngine engine{tarnelsetup::ToolRunner{tools}, payload, workspace,
                                                environment.catalog};
    const auto result = engine.prepare(
        decoded, environment.cancellation,
        [&](const tarnelsetup::PreparationEvent& event) { printEvent(environment, event.toJSON()); });
    return result.toJSON();
}

}  // namespace

Command prepareCommand() {
    return Command{"prepare", {"--request", "--tools", "--payload", "--workspace"}, nullptr, prepare};
}

}  // namespace tarnelcli

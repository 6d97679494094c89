// tarnel-setup-fixture: the test-only twin of tarnel-setup (built with the tests, never installed).
//
// The same process and commands, with leading options that only tests need and the shipped program lacks:
//   --catalog FILE                      a JSON array of images in place of the built-in catalog
//   --ca-file FILE                      the only trust anchors of the HTTPS transport
//   --connect-to HOST:PORT:ADDR:PORT    send connections for HOST:PORT to ADDR:PORT (repeatable)
// A bad leading option ends the program with a message on standard error and exit 2.
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "tarnelcli/process.h"
#include "tarnelsetup/file_io.h"
#include "tarnelsetup/json_reading.h"

namespace {

constexpr std::size_t kMaxCatalogBytes = 1024 * 1024;

std::optional<std::vector<tarnelsetup::UbuntuImage>> readCatalog(const std::string& path) {
    try {
        const std::string text = tarnelsetup::readFileBytes(path, kMaxCatalogBytes + 1);
        if (text.size() > kMaxCatalogBytes) return std::nullopt;
        return tarnelsetup::catalogFromJSON(tarnelsetup::parseJSON(text));
    } catch (const tarnelsetup::JSONDecodingError&) {
        return std::nullopt;
    } catch (const std::system_error&) {
        return std::nullopt;
    }
}

std::optional<int> fixtureOptions(std::vector<std::string>& arguments, tarnelcli::CLIEnvironment& environment) {
    auto refuse = [&](const std::string& why) {
        environment.err << "tarnel-setup-fixture: " << why << "\n";
        return std::optional<int>(tarnelcli::exitUsage);
    };
    while (!arguments.empty()) {
        const std::string flag = arguments.front();
        if (flag != "--catalog" && flag != "--ca-file" && flag != "--connect-to") break;
        if (arguments.size() < 2) return refuse(flag + " needs a value");
        const std::string value = arguments[1];
        arguments.erase(arguments.begin(), arguments.begin() + 2);
        if (flag == "--catalog") {
            auto catalog = readCatalog(value);
            if (!catalog) return refuse("cannot read the catalog " + value);
            environment.catalog = std::move(*catalog);
        } else if (flag == "--ca-file") {
            environment.transport.caFile = value;
        } else {
            auto mapping = tarnelsetup::HostMapping::parse(value);
            if (!mapping) return refuse("--connect-to wants HOST:PORT:ADDR:PORT");
            environment.transport.connectTo.push_back(*mapping);
        }
    }
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    return tarnelcli::runProcess(std::vector<std::string>(argv + 1, argv + argc), fixtureOptions);
}

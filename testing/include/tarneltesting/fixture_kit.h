// Everything one fixture preparation by the command-line tool needs, written into one folder:
//   ubuntu.iso    an Ubuntu-shaped live-server image
//   catalog.json  a one-row catalog for it (tarnel-setup-fixture --catalog)
//   payload/      a Tarnel payload with its manifest
//   request.json  a preparation request for it whose ticket is valid for an hour from now, output out/tarnel.iso
//   out/          the empty output folder
#pragma once

#include <filesystem>

#include "tarneltesting/fixture_iso.h"

namespace tarneltesting {

FixtureImage writeFixtureKit(const std::filesystem::path& folder, const FixtureOptions& options = {});

}  // namespace tarneltesting

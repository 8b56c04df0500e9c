// Carries web requests over HTTPS. The server's certificate is always verified.
#pragma once

#include <filesystem>
#include <memory>

#include "engine/platform/web_client.h"

namespace tharn {

// Trusts the certificates in `caFile`, or the system's when it is empty.
std::unique_ptr<WebTransport> MakeHttpsTransport(std::filesystem::path caFile = {});

}  // namespace tharn

// The server's TLS identity: one that the host supplies, or one that the server signs itself.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tharn::server {

struct Certificate {
  std::filesystem::path file;  // what a client is given as --ca
  std::string pem;
  std::string keyPem;
};

Certificate LoadCertificate(const std::filesystem::path& file,
                            const std::filesystem::path& keyFile);

// Keeps server.crt and server.key in the directory. They are made anew only when they are missing,
// expired or do not cover the loopback names and `hostNames`, because every player holds a copy of
// the certificate.
Certificate OwnCertificate(const std::filesystem::path& directory,
                           std::vector<std::string> hostNames);

}  // namespace tharn::server

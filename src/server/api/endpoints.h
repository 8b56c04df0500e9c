// Every endpoint of the web API: its name, how its caller proves who they are, and its handler.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace tharn::server {

struct Call;

// The form fields that carry the credentials. The id wins where both it and a name are allowed.
struct Credentials {
  std::string_view characterId{};
  std::string_view characterName{};
  std::string_view digest{};
};

struct Endpoint {
  std::string_view name;
  Credentials credentials;
  std::string (*handler)(Call&);
};

std::span<const Endpoint> Endpoints();

}  // namespace tharn::server

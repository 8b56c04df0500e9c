// What lets the next start log in by itself. The name is a preference; the password's digest is
// kept in the protected store. Both are empty when there is none.
#pragma once

#include <string>

namespace tharn::StoredLogin {

std::string Username();
std::string Digest();
inline bool IsComplete() { return !Username().empty() && !Digest().empty(); }

void SetUsername(const std::string& name);
void SetDigest(const std::string& digest);
void DeleteDigest();

}  // namespace tharn::StoredLogin

// Whole-file reading and writing, and where the game's own files are.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tharn {

// Atlases, sounds and texts: share/tharn beside the folder that holds the running program.
std::filesystem::path DataDirectory();

std::optional<std::string> ReadFile(const std::filesystem::path& file);

// Afterwards, even after a crash, the file holds either its old content or all of the new. Only
// its owner can read it. Throws std::system_error.
void WriteFileAtomically(const std::filesystem::path& file, std::string_view content);

}  // namespace tharn

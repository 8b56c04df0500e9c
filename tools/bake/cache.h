// Remembers what has been baked, by the contents of its inputs, for every build folder of this user.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace tharn::bake {

struct Folders;

// The whole file; throws with its name when it cannot be read.
std::string Slurp(const std::filesystem::path& file);
void Spill(const std::filesystem::path& file, const std::string& text);

// Brings the files of the batch `name` in the output folder up to date. `inputs` are the files and folders that
// they are made from (absent ones are skipped). Only when no bake has seen these inputs yet is `bake` called,
// with an empty folder that it fills as if it were the output folder. Safe while other bakes run.
void BakeCached(const Folders& folders, const std::string& name, std::vector<std::filesystem::path> inputs,
                const std::function<void(const std::filesystem::path& into)>& bake);

// Takes the files of every other batch out of the output folder.
void KeepOnlyBatches(const Folders& folders, const std::vector<std::string>& names);

}  // namespace tharn::bake

// Pictures of the baked art for people to judge.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "bake/folders.h"

namespace tharn::bake {

// For each of the atlases, every sprite and sequence with its name. Figures stand in all their facings instead,
// and arenas are peopled with figures at their true size.
void WriteContactSheets(const Folders& folders, const std::vector<std::string>& atlases,
                        const std::filesystem::path& into);

}  // namespace tharn::bake

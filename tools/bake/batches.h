// The batches of a bake: every manifest in content/art/, and the sounds.
#pragma once

#include <string>
#include <vector>

namespace tharn::bake {

struct Folders;

// In alphabetical order.
std::vector<std::string> BatchNames(const Folders& folders);

// Brings these batches up to date, side by side. Throws with the name of the batch that failed.
void Bake(const Folders& folders, const std::vector<std::string>& batches);

}  // namespace tharn::bake

// Wearing and selling. The client uses the same requests for items and for pets.
#pragma once

#include <string>

namespace tharn::server {

struct Call;

std::string Equip(Call& call);
std::string Unequip(Call& call);
std::string SellOrTakeBack(Call& call);

}  // namespace tharn::server

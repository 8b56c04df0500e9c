// The gold shop and the skins.
#pragma once

#include <string>

namespace tharn::server {

struct Call;

std::string BuyFromShop(Call& call);
std::string BuySkin(Call& call);
std::string SelectSkin(Call& call);

}  // namespace tharn::server

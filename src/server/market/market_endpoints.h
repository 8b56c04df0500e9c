// The market, where players buy what others have sold.
#pragma once

#include <string>

namespace tharn::server {

struct Call;

std::string ListMarket(Call& call);
std::string BuyFromMarket(Call& call);
std::string ClaimListing(Call& call);
std::string CheckSales(Call& call);
std::string WithdrawUnsoldListings(Call& call);

}  // namespace tharn::server

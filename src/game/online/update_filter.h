// Which fields of the account a refresh takes over.
#pragma once

#include <string_view>

namespace tharn {

struct UserData;

// The filters are "skills", "skills_no_mods", "skins", "tharns", "rankings" and "items_and_skills".
// Any other text copies everything. The totals are left to be derived afterwards.
void CopyFiltered(const UserData& fresh, UserData& account, std::string_view filter);

}  // namespace tharn

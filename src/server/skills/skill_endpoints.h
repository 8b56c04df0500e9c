// Choosing, moving and changing skills, their mods, and the builds that hold them.
#pragma once

#include <string>

namespace tharn::server {

struct Call;

std::string MoveSkill(Call& call);
std::string ToggleAutocast(Call& call);
std::string ShowOffer(Call& call);
std::string RerollOffer(Call& call);
std::string ChooseSkill(Call& call);
std::string ReshapeSkill(Call& call);
std::string ResetMasteries(Call& call);
std::string ResetSkills(Call& call);
std::string BuyMod(Call& call);
std::string ChooseMod(Call& call);
std::string ChooseBuild(Call& call);
std::string CreateBuild(Call& call);

}  // namespace tharn::server

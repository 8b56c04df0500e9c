// Starting a draft and picking its cards.
#pragma once

#include <string>

namespace tharn::server {

struct Call;

std::string StartDraft(Call& call);
std::string LoadDraft(Call& call);
std::string TakeDraftCard(Call& call);
std::string RerollDraftCards(Call& call);

}  // namespace tharn::server

// The world boss rewards a day's fights once the day's ranking is final.
#pragma once

#include "game/data/user_data.h"

namespace tharn::server {

struct Call;

// The caller's record, after handing out what earlier days have earned. Only for the answers that
// begin a session, since only those make the client show the reward.
UserData OwnRecordWithWorldBossReward(Call& call);

}  // namespace tharn::server

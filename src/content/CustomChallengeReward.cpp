/*
 * Moves the reward text into the new record, then logs the stored id as decimal text.
 */
#include "content/CustomChallengeReward.h"

#include "platform/Log.h"

namespace Vesmora {

CustomChallengeReward::CustomChallengeReward(int id, int num, std::optional<std::string> rewards,
                                             Log& log)
    : Id(id), Num(num), Rewards(std::move(rewards)) {
  log.Info(std::to_string(Id));
}

}  // namespace Vesmora

#pragma once

#include <optional>

#include "features/referral/records/referral_records.h"

namespace brelmx {

// How many members stand exactly `level` steps below the user (the root is never counted);
// 0 without a network or for a level below 1.
qint64 countLevelReferrals(const std::optional<DownlineNode>& downline, qint64 level);

}  // namespace brelmx

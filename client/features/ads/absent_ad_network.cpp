/*
 * Answers each asynchronous step with failure straight away, without waiting or changing any
 * state.
 */
#include "features/ads/absent_ad_network.h"

namespace brelmx {

QCoro::Task<bool> AbsentAdNetwork::start() { co_return false; }

QCoro::Task<bool> AbsentAdNetwork::load() { co_return false; }

QCoro::Task<AdNetworkAdapter::ShowOutcome> AbsentAdNetwork::show() { co_return ShowOutcome::failed; }

}  // namespace brelmx

#pragma once

#include <QVariantList>
#include <QVariantMap>

#include "features/referral/screens/referral_page_context.h"

namespace brelmx {

struct DownlineNode;

// What the network page, the leaderboard page and the commission history show, from the
// provider's state: each list as entries the view's delegates read.
class ReferralNetworkModel {
 public:
  explicit ReferralNetworkModel(ReferralPageContext context) : m_context(context) {}

  // The tree picture: the level rows up to the level count (at most five).
  QVariantMap tree() const;
  // Every member under the user, each followed by its own members, indented by level.
  QVariantList members() const;
  // "loading", "list" or "empty".
  QString membersState() const;
  QVariantList earnings() const;
  QVariantMap network() const;

  // "loading" (the first load, even with a known position), "list" or "empty".
  QString leaderboardState() const;
  QVariantMap leaderboard() const;

  // "loading", "list" or "empty".
  QString historyState() const;
  QVariantList historyRows() const;
  QVariantMap history() const;

  QVariantList guideSections() const;

 private:
  void addMember(QVariantList& list, const DownlineNode& node, qint64 level) const;

  ReferralPageContext m_context;
};

}  // namespace brelmx

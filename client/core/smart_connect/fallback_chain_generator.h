#pragma once

#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <functional>
#include <optional>

#include "core/services/network_profile.h"
#include "core/smart_connect/connection_attempt.h"
#include "data/models/ranked_arm.h"

namespace brelmx {

// Builds the ordered chain of attempts a Smart Connect run tries: from the region table, or
// from the backend's ranking, reordered by crowd success rates or by what a probe found.
class FallbackChainGenerator {
 public:
  using DomainOrder = std::function<QList<int>()>;

  // `domainOrder` gives the CDN front domains in the order to try them; the cached best one first by default.
  explicit FallbackChainGenerator(DomainOrder domainOrder = {});

  // Never empty.
  QList<ConnectionAttempt> generate(bool includeBridge, const std::optional<QString>& country,
                                    std::optional<MimicryProtocol> preferredMimicry,
                                    std::optional<VPNProtocol> preferredProtocol) const;
  // Empty when no arm is usable.
  QList<ConnectionAttempt> buildFromRanking(bool includeBridge, const QList<RankedArm>& ranking,
                                            const QSet<QString>& skipProtocols,
                                            const std::optional<QString>& country) const;

  // Higher crowd rate first, protocols without a rate last, ties in chain order; steps renumbered.
  static QList<ConnectionAttempt> reorderByHints(const QList<ConnectionAttempt>& chain,
                                                 const QMap<QString, double>& rates);
  // Steps are kept: the attempts are only moved or dropped.
  static QList<ConnectionAttempt> gateForProfile(const QList<ConnectionAttempt>& chain, NetworkProfile profile);

  // Wire names first, then loose matches ("Microsoft Teams" → teams); nothing for an unknown text.
  static std::optional<MimicryProtocol> mimicryFromString(const QString& text);

 private:
  QList<int> domainOrder() const;

  DomainOrder m_domainOrder;
};

}  // namespace brelmx

#pragma once

#include <QColor>
#include <QDateTime>
#include <QString>

#include "features/ledger/records/token_transaction.h"
#include "features/wallet/brelm_transfer_log.h"

namespace brelmx::l10n {
class AppLocalizations;
}

namespace brelmx::ledger {

// The kind of an entry of the one history of token and credit movements.
enum class UnifiedTxType { purchase, adReward, referral, subscription, gift, stakingBenefit, claimed, sent, received, other };

// One entry of the history: a ledger movement as credits, or a BRELM transfer on the chain, in
// (positive) or out (negative).
struct UnifiedTransaction {
  UnifiedTxType type = UnifiedTxType::other;
  double amount = 0;
  QDateTime timestamp;
  bool isOnChain = false;
  // A fixed English name of the ledger's transaction type; for a transfer on the chain, the
  // other side's address.
  QString description;
  // The entry's identity across reloads: the ledger's id of the movement, or the transfer's hash.
  QString id;

  static UnifiedTransaction fromLedger(const TokenTransaction& transaction);
  static UnifiedTransaction fromChain(const BrelmTransfer& transfer);

  QString getLabel(const l10n::AppLocalizations& t) const;
  QString getUnit(const l10n::AppLocalizations& t) const;
  // Money in (and a zero amount) is green; only a subscription, gift, send or other entry going
  // out is not.
  bool isIncoming() const;
  QString iconAsset() const;
  // The icon's colour: green, or pink for an outgoing subscription or other entry.
  QColor color(bool dark) const;
  // The amount's colour: green in, red out.
  QColor amountColor(bool dark) const;
  // "+" or "-": an entry counted as incoming is never written with a minus.
  QString sign() const { return isIncoming() ? QStringLiteral("+") : QStringLiteral("-"); }
};

}  // namespace brelmx::ledger

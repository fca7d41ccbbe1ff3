/*
 * Converts ledger records and chain transfers into one entry type, and derives the label, unit,
 * icon and colours from it. The two factories settle the type, the signed amount and the origin;
 * the remaining methods only read these, so the sign chosen at conversion decides how several
 * types are shown. The ids carry a prefix for their source, which keeps a ledger id and a
 * transaction hash from clashing in the merged list.
 */
#include "features/ledger/screens/unified_transaction.h"

#include "app_localizations.h"
#include "features/ledger/records/ledger_reading.h"
#include "presentation/theme/palette.h"

namespace brelmx::ledger {

namespace {

// How one ledger type is shown. The sign is 1 or -1 and multiplies the amount; the description
// doubles as the label where the type is other.
struct Conversion {
  UnifiedTxType type;
  int sign;
  const char* description;
};

// There is no default case, so a compiler can warn when a new ledger type is left out. The return
// after the switch serves values outside the enumeration.
Conversion conversionOf(TokenTransactionType type) {
  switch (type) {
    case TokenTransactionType::earn: return {UnifiedTxType::adReward, 1, "Earned"};
    case TokenTransactionType::spend: return {UnifiedTxType::subscription, -1, "Spent"};
    case TokenTransactionType::stake: return {UnifiedTxType::other, -1, "Staked"};
    case TokenTransactionType::unstake: return {UnifiedTxType::other, 1, "Unstaked"};
    case TokenTransactionType::reward: return {UnifiedTxType::stakingBenefit, 1, "Staking Benefit"};
    case TokenTransactionType::referral: return {UnifiedTxType::referral, 1, "Referral Commission"};
    case TokenTransactionType::purchase: return {UnifiedTxType::purchase, 1, "Purchased"};
    case TokenTransactionType::withdraw: return {UnifiedTxType::other, -1, "Withdrawal"};
    case TokenTransactionType::deposit: return {UnifiedTxType::purchase, 1, "Deposit"};
    case TokenTransactionType::mining: return {UnifiedTxType::adReward, 1, "Mining Reward"};
    case TokenTransactionType::ad: return {UnifiedTxType::adReward, 1, "Ad Reward"};
    case TokenTransactionType::giftSent: return {UnifiedTxType::gift, -1, "Gift Sent"};
    case TokenTransactionType::giftReceived: return {UnifiedTxType::gift, 1, "Gift Received"};
  }
  return {UnifiedTxType::other, 1, "Unknown"};
}

}  // namespace

// The direction comes from the type: a withdrawal of 25 becomes -25, a deposit of 25 stays 25.
UnifiedTransaction UnifiedTransaction::fromLedger(const TokenTransaction& transaction) {
  const Conversion c = conversionOf(transaction.type);
  // Adding 0.0 turns a negative zero into zero.
  return {c.type, decimalValue(transaction.amount) * c.sign + 0.0, transaction.createdAt, false,
          QString::fromLatin1(c.description), QStringLiteral("ledger:") + transaction.id};
}

// A claim is tested before the direction, so an incoming claim is labelled as claimed and not as
// received.
UnifiedTransaction UnifiedTransaction::fromChain(const BrelmTransfer& transfer) {
  const UnifiedTxType type =
      transfer.claim ? UnifiedTxType::claimed : transfer.incoming ? UnifiedTxType::received : UnifiedTxType::sent;
  // Transfers count in the token's smallest unit, 18 decimals down: 2500000000000000000 becomes
  // 2.5. The double is meant for display, as it holds only about 15 to 17 significant digits.
  const double tokens = transfer.amount.toDouble() / 1e18;
  return {type, transfer.incoming ? tokens : -tokens, transfer.timestamp, true, transfer.counterparty,
          QStringLiteral("chain:") + transfer.txHash};
}

// A gift is told apart by its sign, with zero counting as received. Stakes, unstakes and
// withdrawals share the type other, so their description has to name them.
QString UnifiedTransaction::getLabel(const l10n::AppLocalizations& t) const {
  switch (type) {
    case UnifiedTxType::purchase: return t.purchasedCredits();
    case UnifiedTxType::adReward: return t.adRewardLabel();
    case UnifiedTxType::referral: return t.referralBonus();
    case UnifiedTxType::subscription: return t.subscriptionPayment();
    case UnifiedTxType::gift: return amount >= 0 ? t.receivedGift() : t.sentGift();
    case UnifiedTxType::stakingBenefit: return t.stakingBenefitLabel();
    case UnifiedTxType::claimed: return t.claimedRewardsLabel();
    case UnifiedTxType::sent: return t.sentLabel();
    case UnifiedTxType::received: return t.receivedLabel();
    case UnifiedTxType::other: return description;
  }
  return description;
}

QString UnifiedTransaction::getUnit(const l10n::AppLocalizations& t) const {
  return isOnChain ? t.brelmCurrency() : t.creditsUnit();
}

// Most types have a fixed direction; subscription, gift and other go by the sign. A stake of 100
// is held as -100 and so is outgoing, while its unstake is incoming. Zero counts as incoming.
bool UnifiedTransaction::isIncoming() const {
  switch (type) {
    case UnifiedTxType::purchase:
    case UnifiedTxType::adReward:
    case UnifiedTxType::referral:
    case UnifiedTxType::stakingBenefit:
    case UnifiedTxType::claimed:
    case UnifiedTxType::received: return true;
    case UnifiedTxType::sent: return false;
    case UnifiedTxType::subscription:
    case UnifiedTxType::gift:
    case UnifiedTxType::other: return amount >= 0;
  }
  return true;
}

// Depends on the type alone, so sent and received gifts share an icon, as do stakes and unstakes.
QString UnifiedTransaction::iconAsset() const {
  switch (type) {
    case UnifiedTxType::purchase: return QStringLiteral("assets/icons/bag.svg");
    case UnifiedTxType::adReward: return QStringLiteral("assets/icons/play_circle.svg");
    case UnifiedTxType::referral: return QStringLiteral("assets/icons/users_group.svg");
    case UnifiedTxType::subscription: return QStringLiteral("assets/icons/star.svg");
    case UnifiedTxType::gift: return QStringLiteral("assets/icons/gift.svg");
    case UnifiedTxType::stakingBenefit: return QStringLiteral("assets/icons/hourglass.svg");
    case UnifiedTxType::claimed: return QStringLiteral("assets/icons/cup_star.svg");
    case UnifiedTxType::sent: return QStringLiteral("assets/icons/arrow_up.svg");
    case UnifiedTxType::received: return QStringLiteral("assets/icons/arrow_down.svg");
    case UnifiedTxType::other: return QStringLiteral("assets/icons/receipt.svg");
  }
  return QStringLiteral("assets/icons/receipt.svg");
}

// The icon's tint: outgoing entries are pink here, while amountColor gives their figures the
// danger tone.
QColor UnifiedTransaction::color(bool dark) const {
  return isIncoming() ? ui::palette::accent.in(dark) : ui::palette::pinkInk.in(dark);
}

QColor UnifiedTransaction::amountColor(bool dark) const {
  return isIncoming() ? ui::palette::accent.in(dark) : ui::palette::danger.in(dark);
}

}  // namespace brelmx::ledger

#pragma once

#include <QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QString>
#include <QVariantList>
#include <functional>

#include "core/utils/lifetime.h"
#include "features/wallet/rewards/claim_records.h"

namespace brelmx {

class BlockchainWalletProvider;
class RewardsClaimProvider;
class WalletGate;

// The claim sheet's state over the reward claim provider: the amount and its breakdown, the
// two ways to claim, the button's rule and text, the backup prompt, the claim behind the wallet
// PIN, and the success view. A claim to the wallet is "submitted" until its receipt says
// confirmed or failed.
class ClaimRewardsController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by WalletFeature")
  Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY changed)
  Q_PROPERTY(bool loading READ loading NOTIFY changed)
  Q_PROPERTY(QString amountText READ amountText NOTIFY changed)
  Q_PROPERTY(QVariantList breakdown READ breakdown NOTIFY changed)
  Q_PROPERTY(bool toWallet READ toWallet NOTIFY changed)
  Q_PROPERTY(bool hasBonus READ hasBonus NOTIFY changed)
  Q_PROPERTY(QString bonusText READ bonusText NOTIFY changed)
  Q_PROPERTY(QString creditsLine READ creditsLine NOTIFY changed)
  Q_PROPERTY(bool hasGas READ hasGas NOTIFY changed)
  Q_PROPERTY(bool canClaim READ canClaim NOTIFY changed)
  Q_PROPERTY(QString buttonKind READ buttonKind NOTIFY changed)
  Q_PROPERTY(QString buttonNumber READ buttonNumber NOTIFY changed)
  Q_PROPERTY(bool claiming READ claiming NOTIFY changed)
  Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
  Q_PROPERTY(bool succeeded READ succeeded NOTIFY changed)
  Q_PROPERTY(QString txHash READ txHash NOTIFY changed)
  Q_PROPERTY(QString shortHash READ shortHash NOTIFY changed)
  Q_PROPERTY(QString creditsAddedText READ creditsAddedText NOTIFY changed)
  Q_PROPERTY(QString receiptStatus READ receiptStatus NOTIFY changed)

 public:
  // `openBackup` asks for the wallet's backup page; `gate` guards every claim (the wallet PIN).
  ClaimRewardsController(RewardsClaimProvider& rewards, BlockchainWalletProvider& wallet, WalletGate& gate,
                         std::function<void()> openBackup, QObject* parent = nullptr);
  ~ClaimRewardsController() override;

  QString language() const { return m_language; }
  void setLanguage(const QString& language);
  bool loading() const;
  double amount() const;
  QString amountText() const;
  // The rows above 0, each {labelKey, icon, amountText}.
  QVariantList breakdown() const;
  bool toWallet() const { return m_type == ClaimType::toWallet; }
  double bonusPercentage() const;
  bool hasBonus() const { return bonusPercentage() > 0; }
  // "+10% ": the whole bonus.
  QString bonusText() const;
  // "150 + 15 = 165": each part cut to its whole number on its own.
  QString creditsLine() const;
  bool hasGas() const;
  bool canClaim() const;
  // "credits" (Claim, the whole credits total, credits), "needGas", or "wallet" (Claim, the
  // whole amount, BRELM); `buttonNumber` is the number in it.
  QString buttonKind() const;
  QString buttonNumber() const;
  bool claiming() const { return m_claiming; }
  QString errorText() const { return m_error; }
  bool succeeded() const { return m_succeeded; }
  QString txHash() const { return m_txHash; }
  QString shortHash() const;
  QString creditsAddedText() const;
  // As the send form's: "pending", "confirmed", "failedOnChain" or "notConfirmed"; empty for a
  // claim as credits.
  QString receiptStatus() const { return m_receiptStatus; }

  Q_INVOKABLE void load();
  Q_INVOKABLE void select(bool toWallet);
  // True when the backup prompt must answer first (`backupAnswered`); otherwise the claim runs.
  Q_INVOKABLE bool claim();
  // "anyway" goes on with the claim, "backup" closes the sheet (`closeRequested`) and opens the
  // backup page, anything else ends it.
  Q_INVOKABLE void backupAnswered(const QString& answer);
  QCoro::Task<void> runClaim();

 signals:
  void changed();
  void closeRequested();

 private:
  QString whole(double value) const;
  QCoro::Task<void> followReceipt(QString hash);

  RewardsClaimProvider& m_rewards;
  BlockchainWalletProvider& m_wallet;
  WalletGate& m_gate;
  std::function<void()> m_openBackup;
  QString m_language = QStringLiteral("en");
  ClaimType m_type = ClaimType::asCredits;
  bool m_claiming = false;
  bool m_promptOpen = false;
  QString m_error;
  bool m_succeeded = false;
  QString m_txHash;
  double m_creditsAdded = 0;
  QString m_receiptStatus;
  Lifetime m_lifetime;
};

}  // namespace brelmx

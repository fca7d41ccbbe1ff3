#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QString>
#include <functional>
#include <optional>

#include "core/utils/lifetime.h"
#include "features/wallet/brelm_contract_service.h"

namespace brelmx {

class BlockchainWalletProvider;
class RewardsClaimProvider;

// The wallet card's figures: the on-chain and claimable BRELM, the gas ETH and which actions
// are live. A balance the chain could not give is shown as unknown, never as 0. The card waits
// for the wallet provider's first load (the keyring may answer late) and loads again whenever
// the provider's wallet comes, goes or changes, so a stored wallet never reads as none.
class WalletCardController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by WalletFeature")
  Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY changed)
  Q_PROPERTY(bool loading READ loading NOTIFY changed)
  Q_PROPERTY(bool hasWallet READ hasWallet NOTIFY changed)
  Q_PROPERTY(QString shortAddress READ shortAddress NOTIFY changed)
  Q_PROPERTY(QString totalText READ totalText NOTIFY changed)
  Q_PROPERTY(QString onChainText READ onChainText NOTIFY changed)
  Q_PROPERTY(QString claimableText READ claimableText NOTIFY changed)
  Q_PROPERTY(QString gasText READ gasText NOTIFY changed)
  Q_PROPERTY(bool gasHealthy READ gasHealthy NOTIFY changed)
  Q_PROPERTY(bool claimEnabled READ claimEnabled NOTIFY changed)

 public:
  static constexpr const char* unknownFigure = "—";

  // `copy` puts a text on the clipboard; `contractFactory` makes the chain client of one load.
  WalletCardController(BlockchainWalletProvider& wallet, RewardsClaimProvider* rewards, std::function<void(const QString&)> copy,
                       std::function<std::unique_ptr<BrelmContractService>()> contractFactory, QObject* parent = nullptr);
  ~WalletCardController() override;

  QString language() const { return m_language; }
  void setLanguage(const QString& language);
  bool loading() const { return m_loading; }
  bool hasWallet() const { return m_hasWallet; }
  QString shortAddress() const;
  QString totalText() const;
  QString onChainText() const;
  QString claimableText() const;
  QString gasText() const;
  bool gasHealthy() const;
  bool claimEnabled() const { return m_claimable > 0; }

  static QString shorten(const QString& address);

  Q_INVOKABLE void load();
  // False without an address; the card then shows nothing.
  Q_INVOKABLE bool copyAddress();
  QCoro::Task<void> loadBalances();

 signals:
  void changed();

 private:
  QString figure(std::optional<double> value, int digits) const;
  // The provider changed: a load when its wallet is not the one shown, or the card waited.
  void followWallet();

  BlockchainWalletProvider& m_wallet;
  RewardsClaimProvider* m_rewards;
  std::function<void(const QString&)> m_copy;
  std::function<std::unique_ptr<BrelmContractService>()> m_contractFactory;
  QString m_language = QStringLiteral("en");
  bool m_loading = true;
  bool m_hasWallet = false;
  // A load found the provider not yet initialised.
  bool m_waitingForWallet = false;
  QString m_address;
  // Counts the loads begun, so one overtaken by a later load drops its figures.
  quint64 m_loads = 0;
  std::optional<double> m_brelm;
  std::optional<double> m_eth;
  double m_claimable = 0;
  Lifetime m_lifetime;
};

}  // namespace brelmx

#pragma once

#include <QObject>
#include <QString>
#include <functional>

namespace brelmx {

class BlockchainWalletProvider;

// The deposit sheet's state: the wallet's address as the provider holds it now, and its copy.
class DepositController : public QObject {
  Q_OBJECT
  Q_PROPERTY(bool hasWallet READ hasWallet NOTIFY changed)
  Q_PROPERTY(QString address READ address NOTIFY changed)

 public:
  DepositController(BlockchainWalletProvider& wallet, std::function<void(const QString&)> copy, QObject* parent = nullptr);

  bool hasWallet() const;
  QString address() const;
  // The address stays on the clipboard: it is no secret.
  Q_INVOKABLE bool copyAddress();

 signals:
  void changed();

 private:
  BlockchainWalletProvider& m_wallet;
  std::function<void(const QString&)> m_copy;
};

}  // namespace brelmx

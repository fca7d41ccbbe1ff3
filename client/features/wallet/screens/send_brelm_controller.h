#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QString>
#include <QVariantList>
#include <functional>
#include <memory>
#include <optional>

#include "core/utils/lifetime.h"
#include "features/wallet/brelm_contract_service.h"

namespace brelmx {

class BlockchainWalletProvider;

// The send form of the sheet and of the page "/wallet/send-brelm": the balances, the fields and
// their checks, the fee estimate of the fields as they stand, the confirmation's rows and the
// transfer. Amounts are exact smallest units throughout; a transfer the node accepted is
// "submitted" until its receipt says confirmed or failed.
class SendBrelmController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by WalletFeature")
  Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY changed)
  Q_PROPERTY(QString address READ address WRITE setAddress NOTIFY changed)
  Q_PROPERTY(QString amount READ amount WRITE setAmount NOTIFY changed)
  Q_PROPERTY(QString addressErrorKey READ addressErrorKey NOTIFY changed)
  Q_PROPERTY(QString amountErrorKey READ amountErrorKey NOTIFY changed)
  Q_PROPERTY(QString errorKey READ errorKey NOTIFY changed)
  Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
  Q_PROPERTY(bool estimating READ estimating NOTIFY changed)
  Q_PROPERTY(bool sending READ sending NOTIFY changed)
  Q_PROPERTY(bool hasEstimate READ hasEstimate NOTIFY changed)
  Q_PROPERTY(QString feeText READ feeText NOTIFY changed)
  Q_PROPERTY(QString gasLimitText READ gasLimitText NOTIFY changed)
  Q_PROPERTY(QString brelmBalanceText READ brelmBalanceText NOTIFY changed)
  Q_PROPERTY(QString ethBalanceText READ ethBalanceText NOTIFY changed)
  Q_PROPERTY(QString amountText READ amountText NOTIFY changed)
  Q_PROPERTY(QVariantList confirmationDetails READ confirmationDetails NOTIFY changed)
  Q_PROPERTY(bool submitted READ submitted NOTIFY changed)
  Q_PROPERTY(QString txHash READ txHash NOTIFY changed)
  Q_PROPERTY(QString receiptStatus READ receiptStatus NOTIFY changed)

 public:
  // Below this much ETH (in wei) a transfer is not offered: 0.0001 ETH.
  static constexpr std::uint64_t leastGasWei = 100000000000000ULL;
  static const QString noCredentialsText;
  static constexpr const char* unknownFigure = "—";

  // `owner` names the page in the log ("SendBrelmSheet", "SendBrelmScreen"); `contractFactory`
  // makes the chain client of one balance load, estimate or transfer.
  SendBrelmController(BlockchainWalletProvider& wallet,
                      std::function<std::unique_ptr<BrelmContractService>()> contractFactory,
                      std::function<QString()> clipboardText, QString owner, QObject* parent = nullptr);
  ~SendBrelmController() override;

  QString language() const { return m_language; }
  void setLanguage(const QString& language);
  QString address() const { return m_address; }
  // A user's edit: clears the shown estimate and starts one for the fields as they stand.
  void setAddress(const QString& text);
  QString amount() const { return m_amount; }
  void setAmount(const QString& text);
  QString addressErrorKey() const { return m_addressErrorKey; }
  QString amountErrorKey() const { return m_amountErrorKey; }
  QString errorKey() const { return m_errorKey; }
  QString errorText() const { return m_errorText; }
  bool estimating() const { return m_estimating; }
  bool sending() const { return m_sending; }
  bool hasEstimate() const { return m_estimate.has_value(); }
  QString feeText() const;
  QString gasLimitText() const;
  QString brelmBalanceText() const;
  QString ethBalanceText() const;
  // The amount as it will be sent (exact, locale digits); empty while it does not read.
  QString amountText() const;
  // The confirmation's rows, each {labelKey, valueKey or value, full}; a full row is never cut.
  QVariantList confirmationDetails() const;
  bool submitted() const { return !m_txHash.isEmpty(); }
  QString txHash() const { return m_txHash; }
  // "pending" until the receipt came: then "confirmed" or "failedOnChain"; "notConfirmed"
  // when none came within the wait.
  QString receiptStatus() const { return m_receiptStatus; }

  std::optional<wallet::Uint256> brelmBalance() const { return m_brelm; }
  std::optional<wallet::Uint256> ethBalance() const { return m_eth; }
  std::optional<wallet::Uint256> units() const;

  QCoro::Task<void> loadBalances();
  Q_INVOKABLE void load() { loadBalances(); }
  // The token balance, exactly, into the amount; starts no estimate.
  Q_INVOKABLE void setMaxAmount();
  // The clipboard's text, trimmed, into the address; false when it held none.
  Q_INVOKABLE bool pasteAddress();
  // Checks the fields and the gas; true when the confirmation may be shown.
  Q_INVOKABLE bool send();
  // The confirmation's answer: on yes the key is asked for (the PIN) and the transfer goes out.
  Q_INVOKABLE void confirm(bool yes);
  QCoro::Task<void> transfer();

 signals:
  void changed();
  // The transfer was confirmed on chain (the page shows its success snackbar).
  void confirmed(const QString& amountText);

 private:
  void fieldsEdited();
  void startEstimate();
  QCoro::Task<void> runEstimate(int serial, QString from, QString to, wallet::Uint256 amount);
  QCoro::Task<void> followReceipt(QString hash);
  QString figure(const std::optional<wallet::Uint256>& wei, int digits) const;
  void setError(QString key, QString text = {});

  BlockchainWalletProvider& m_wallet;
  std::function<std::unique_ptr<BrelmContractService>()> m_contractFactory;
  std::function<QString()> m_clipboardText;
  QString m_owner;
  QString m_language = QStringLiteral("en");
  QString m_address;
  QString m_amount;
  QString m_addressErrorKey;
  QString m_amountErrorKey;
  QString m_errorKey;
  QString m_errorText;
  bool m_estimating = false;
  bool m_sending = false;
  bool m_awaitingConfirmation = false;
  std::optional<GasEstimate> m_estimate;
  // Each edit starts a new serial; an estimate's answer is kept only while its serial is the last.
  int m_estimateSerial = 0;
  std::optional<wallet::Uint256> m_brelm;
  std::optional<wallet::Uint256> m_eth;
  QString m_sendAddress;
  wallet::Uint256 m_sendUnits;
  std::optional<GasEstimate> m_sendFee;
  QString m_txHash;
  QString m_receiptStatus;
  Lifetime m_lifetime;
};

}  // namespace brelmx

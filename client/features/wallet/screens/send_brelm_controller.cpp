/*
 * Carries a token transfer from the form to its receipt. Editing a field starts a gas estimate,
 * send() checks the form and freezes the transfer, confirm() lets transfer() sign and send it, and
 * followReceipt() reports how it ended. Each coroutine makes its own contract service and keeps it
 * until its calls have answered, and calls ensureAlive() after each co_await before it uses a
 * member again. m_estimateSerial ties an estimate to the field contents it was asked for.
 */
#include "features/wallet/screens/send_brelm_controller.h"

#include <QVariantMap>

#include "core/utils/console.h"
#include "features/wallet/blockchain_wallet_provider.h"
#include "features/wallet/wallet_input_rules.h"
#include "presentation/theme/rtl_helper.h"

namespace brelmx {

using wallet::Uint256;

const QString SendBrelmController::noCredentialsText = QStringLiteral("Failed to get wallet credentials");

SendBrelmController::SendBrelmController(BlockchainWalletProvider& wallet,
                                         std::function<std::unique_ptr<BrelmContractService>()> contractFactory,
                                         std::function<QString()> clipboardText, QString owner, QObject* parent)
    : QObject(parent),
      m_wallet(wallet),
      m_contractFactory(std::move(contractFactory)),
      m_clipboardText(std::move(clipboardText)),
      m_owner(std::move(owner)) {}

SendBrelmController::~SendBrelmController() { m_lifetime.end(); }

void SendBrelmController::setLanguage(const QString& language) {
  if (language == m_language) return;
  m_language = language;
  emit changed();
}

void SendBrelmController::setError(QString key, QString text) {
  m_errorKey = std::move(key);
  m_errorText = std::move(text);
}

// For display only: a double cannot hold every digit of a large wei amount, so the amounts
// compared and sent stay Uint256. 1500000000000000000 wei becomes 1.5 before formatting.
QString SendBrelmController::figure(const std::optional<Uint256>& wei, int digits) const {
  if (!wei) return QString::fromUtf8(unknownFigure);
  return ui::RtlHelper::formatDouble(m_language, wei->toDouble() / 1e18, digits);
}

QString SendBrelmController::brelmBalanceText() const { return figure(m_brelm, 2); }

QString SendBrelmController::ethBalanceText() const { return figure(m_eth, 6); }

QString SendBrelmController::feeText() const {
  if (!m_estimate) return {};
  return QStringLiteral("~$") + ui::RtlHelper::formatDouble(m_language, m_estimate->estimatedFeeUsd(), 4);
}

QString SendBrelmController::gasLimitText() const {
  if (!m_estimate) return {};
  return ui::RtlHelper::formatNumber(m_language, QString::fromStdString(m_estimate->gasLimit.toDecimal()));
}

// Blank, unreadable and zero amounts all come back as none, so a caller that gets a value knows it
// is above zero.
std::optional<Uint256> SendBrelmController::units() const {
  const auto parsed = parseTokenAmount(m_amount);
  if (!parsed || parsed->isZero()) return std::nullopt;
  return parsed;
}

QString SendBrelmController::amountText() const {
  const auto value = units();
  if (!value) return {};
  // Formatted from the integer itself, not through a double, so the confirmation can show the
  // amount exactly.
  return ui::RtlHelper::formatNumberForLocale(m_language, QString::fromStdString(value->formatUnits(18)));
}

QVariantList SendBrelmController::confirmationDetails() const {
  // A row carries its value either as ready text or, like the network's name, as a message key
  // with the text left empty.
  const auto row = [](const char* labelKey, const QString& value, bool full, const char* valueKey = "") {
    return QVariantMap{{QStringLiteral("labelKey"), QString::fromLatin1(labelKey)},
                       {QStringLiteral("valueKey"), QString::fromLatin1(valueKey)},
                       {QStringLiteral("value"), value},
                       {QStringLiteral("full"), full}};
  };
  // The recipient is shown whole: a shortened address hides the digits a swap would change.
  QVariantList rows{row("network", QString(), false, "baseMainnet"),
                    row("recipientLabelTransaction", m_address.trimmed(), true),
                    row("amountLabel", amountText(), false)};
  if (m_estimate) rows << row("networkFeeRoughEstimate", feeText(), false);
  return rows;
}

QCoro::Task<void> SendBrelmController::loadBalances() {
  const auto watch = m_lifetime.watch();
  const auto& stored = m_wallet.wallet();
  if (!stored || stored->address.isEmpty()) co_return;
  // Copied before the first co_await: stored is a reference, and what it refers to may change
  // while the calls wait.
  const QString address = stored->address;
  const std::unique_ptr<BrelmContractService> chain = m_contractFactory();
  const auto brelm = co_await chain->getBrelmBalance(address);
  watch.ensureAlive();
  const auto eth = co_await chain->getEthBalance(address);
  watch.ensureAlive();
  if (!brelm || !eth)
    printConsoleLine(m_owner + QStringLiteral(": Failed to load balances: the network gave no answer"));
  // A balance that got no answer replaces the earlier one with none. Its figure then shows as
  // unknown, and send() refuses just as it does for a balance that is too low.
  m_brelm = brelm;
  m_eth = eth;
  emit changed();
}

void SendBrelmController::setAddress(const QString& text) {
  if (text == m_address) return;
  m_address = text;
  // Must come before startEstimate(), so that the new run carries the new serial; the other way
  // round its answer would be dropped as outdated.
  fieldsEdited();
  startEstimate();
}

void SendBrelmController::setAmount(const QString& text) {
  if (text == m_amount) return;
  m_amount = text;
  fieldsEdited();
  startEstimate();
}

// Whatever estimate was shown or under way belongs to the fields as they were.
void SendBrelmController::fieldsEdited() {
  // A run started under serial 4 finds 5 here when it answers, and gives up its result.
  ++m_estimateSerial;
  m_estimate.reset();
  m_estimating = false;
  emit changed();
}

void SendBrelmController::setMaxAmount() {
  if (!m_brelm) return;
  const QString text = QString::fromStdString(m_brelm->formatUnits(18));
  // If the field already holds the full balance, the current estimate still fits and is kept.
  if (text == m_amount) return;
  m_amount = text;
  fieldsEdited();
}

bool SendBrelmController::pasteAddress() {
  const QString text = m_clipboardText ? m_clipboardText().trimmed() : QString();
  if (text.isEmpty()) return false;
  setAddress(text);
  return true;
}

void SendBrelmController::startEstimate() {
  const QString to = m_address.trimmed();
  const auto amount = units();
  const auto& stored = m_wallet.wallet();
  // Incomplete or invalid fields end here without a message, as the user may still be typing;
  // send() is where they are reported.
  if (to.isEmpty() || !WalletAddressRule::isValid(to) || !amount || !stored) return;
  m_estimating = true;
  setError({});
  emit changed();
  runEstimate(m_estimateSerial, stored->address, to, *amount);
}

QCoro::Task<void> SendBrelmController::runEstimate(int serial, QString from, QString to, Uint256 amount) {
  const auto watch = m_lifetime.watch();
  const std::unique_ptr<BrelmContractService> chain = m_contractFactory();
  const GasEstimate estimate = co_await chain->estimateTransferGas(from, to, amount);
  watch.ensureAlive();
  // m_estimating is left alone on this exit, since it may by now belong to a newer run.
  if (serial != m_estimateSerial) co_return;
  m_estimate = estimate;
  m_estimating = false;
  emit changed();
}

bool SendBrelmController::send() {
  if (m_sending || m_awaitingConfirmation || submitted()) return false;
  // The address and the amount are both judged before returning, so both fields can show their
  // error at once.
  switch (WalletAddressRule::check(m_address)) {
    case WalletAddressRule::Verdict::empty:
      m_addressErrorKey = QStringLiteral("pleaseEnterAnAddress");
      break;
    case WalletAddressRule::Verdict::invalid:
    case WalletAddressRule::Verdict::badChecksum:
      m_addressErrorKey = QStringLiteral("invalidEthereumAddress");
      break;
    case WalletAddressRule::Verdict::valid:
      m_addressErrorKey.clear();
      break;
  }
  const auto amount = units();
  // Blank is tested first because units() gives none for it too: an empty field asks for an
  // amount, while "0" is called invalid.
  if (m_amount.trimmed().isEmpty()) {
    m_amountErrorKey = QStringLiteral("pleaseEnterAmount");
  } else if (!amount) {
    m_amountErrorKey = QStringLiteral("invalidAmount");
  } else if (!m_brelm || *amount > *m_brelm) {
    // Also the answer while the token balance is unknown.
    m_amountErrorKey = QStringLiteral("insufficientBalance");
  } else {
    m_amountErrorKey.clear();
  }
  if (!m_addressErrorKey.isEmpty() || !m_amountErrorKey.isEmpty()) {
    emit changed();
    return false;
  }
  // An unknown ETH balance is refused like one below leastGasWei. The message belongs to the whole
  // form, not to a field.
  if (!m_eth || *m_eth < Uint256(leastGasWei)) {
    setError(QStringLiteral("insufficientEthForGas"));
    emit changed();
    return false;
  }
  // transfer() works from these copies, so a field edited while the confirmation is open does not
  // change what gets signed.
  m_sendAddress = m_address.trimmed();
  m_sendUnits = *amount;
  // The fee the confirmation shows is the one signed.
  m_sendFee = m_estimate;
  m_awaitingConfirmation = true;
  emit changed();
  return true;
}

void SendBrelmController::confirm(bool yes) {
  if (!m_awaitingConfirmation) return;
  // Cleared before the transfer starts, so a second answer to the same question is ignored.
  m_awaitingConfirmation = false;
  if (yes) transfer();
}

QCoro::Task<void> SendBrelmController::transfer() {
  const auto watch = m_lifetime.watch();
  m_sending = true;
  setError({});
  emit changed();
  const QString to = m_sendAddress;
  const Uint256 amount = m_sendUnits;
  const auto key = co_await m_wallet.getCredentialsForSigning();
  watch.ensureAlive();
  // Nothing has been sent at this point, so the attempt simply ends with an error.
  if (!key) {
    m_sending = false;
    setError({}, noCredentialsText);
    emit changed();
    co_return;
  }
  const std::unique_ptr<BrelmContractService> chain = m_contractFactory();
  // Empty when the user went ahead before an estimate had arrived; the service is then given no
  // fee.
  const std::optional<GasEstimate> fee = m_sendFee;
  const TransactionResult result = co_await chain->transferBrelm(to, amount, *key, fee);
  watch.ensureAlive();
  m_sending = false;
  // Sent without an answer: its locally computed hash still finds the receipt if it is mined.
  const bool maybeMined = result.status == TransactionResult::Status::unknown && !result.txHash.isEmpty();
  // A failure that leaves no transaction to follow ends here, without a hash or a receipt status.
  if (result.status != TransactionResult::Status::submitted && !maybeMined) {
    if (result.error)
      setError({}, *result.error);
    else
      setError(QStringLiteral("transactionFailed"));
    emit changed();
    co_return;
  }
  // An unanswered send keeps its error text on show beside the pending receipt.
  if (maybeMined) setError({}, result.error.value_or(QString()));
  m_txHash = result.txHash;
  m_receiptStatus = QStringLiteral("pending");
  emit changed();
  followReceipt(m_txHash);
}

QCoro::Task<void> SendBrelmController::followReceipt(QString hash) {
  const auto watch = m_lifetime.watch();
  const std::unique_ptr<BrelmContractService> chain = m_contractFactory();
  const auto receipt = co_await chain->waitForConfirmation(hash);
  watch.ensureAlive();
  // "notConfirmed" says only that the wait ended without a receipt; "failedOnChain" means one
  // arrived and did not report success.
  if (!receipt)
    m_receiptStatus = QStringLiteral("notConfirmed");
  else if (BrelmContractService::receiptSucceeded(*receipt))
    m_receiptStatus = QStringLiteral("confirmed");
  else
    m_receiptStatus = QStringLiteral("failedOnChain");
  emit changed();
  // The amount comes from m_sendUnits, as the field may have been edited since the transfer was
  // sent.
  if (m_receiptStatus == QLatin1String("confirmed"))
    emit confirmed(
        ui::RtlHelper::formatNumberForLocale(m_language, QString::fromStdString(m_sendUnits.formatUnits(18))));
}

}  // namespace brelmx

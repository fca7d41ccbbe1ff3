#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

#include "core/utils/lifetime.h"
#include "features/ledger/records/gift_records.h"
#include "presentation/localization/screen_language.h"

namespace brelmx {
class Clock;
class ClockTimer;
}  // namespace brelmx

namespace brelmx::ledger {

class WalletProvider;

// The credit gift sheet for one opening: the recipient looked up 500 ms after the last key,
// the amount checked against the balance at opening and the gift limits, and the gift sent.
// A lookup's answer is kept with the identifier it answered, and the gift is offered (and
// checked again when sent) only while the trimmed field is that identifier.
class GiftSheetController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by WalletScreenController")
  Q_PROPERTY(bool lookingUp READ lookingUp NOTIFY changed)
  Q_PROPERTY(bool sending READ sending NOTIFY changed)
  Q_PROPERTY(bool canGift READ canGift NOTIFY changed)
  Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY changed)
  Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY changed)
  // "idle", "lookingUp", "found" or "notFound": the recipient field's trailing mark.
  Q_PROPERTY(QString recipientState READ recipientState NOTIFY changed)
  // "name (masked e-mail)" while the recipient is found, else empty.
  Q_PROPERTY(QString recipientChip READ recipientChip NOTIFY changed)
  Q_PROPERTY(bool showNotFound READ showNotFound NOTIFY changed)
  Q_PROPERTY(bool showSelf READ isSelf NOTIFY changed)
  Q_PROPERTY(QString availableText READ availableText CONSTANT)
  Q_PROPERTY(QString amountHint READ amountHint NOTIFY changed)
  Q_PROPERTY(QString amountMessage READ amountMessage NOTIFY changed)
  // The limits line, empty while no gift limits have arrived.
  Q_PROPERTY(QString limitsNote READ limitsNote NOTIFY changed)
  Q_PROPERTY(QString buttonLabel READ buttonLabel NOTIFY changed)
  Q_PROPERTY(int messageLimit READ messageLimit CONSTANT)

 public:
  static constexpr int kLookupDelayMs = 500;
  static constexpr int kMessageLimit = 200;

  GiftSheetController(WalletProvider& wallet, Clock& clock, QString ownEmail, qint64 ownUserId, QObject* parent = nullptr);
  ~GiftSheetController() override;

  bool lookingUp() const { return m_lookingUp; }
  bool sending() const { return m_sending; }
  QString errorMessage() const { return m_errorMessage.value_or(QString()); }
  const std::optional<UserLookupResult>& lookupResult() const { return m_result; }
  double availableBalance() const { return m_available; }
  bool isSelf() const;
  bool canGift() const;
  QString language() const { return m_language.name(); }
  void setLanguage(const QString& language);
  QString recipientState() const;
  QString recipientChip() const;
  bool showNotFound() const;
  QString availableText() const;
  QString amountHint() const;
  // The first amount rule that applies, in red under the field; empty when none does.
  QString amountMessage() const;
  QString limitsNote() const;
  QString buttonLabel() const;
  int messageLimit() const { return kMessageLimit; }
  // The success dialog's line.
  Q_INVOKABLE QString giftSentText(qint64 credits, const QString& recipient) const;

  Q_INVOKABLE void setRecipient(const QString& text);
  Q_INVOKABLE void setAmount(const QString& text);
  Q_INVOKABLE void setMessage(const QString& text) { m_message = text.left(kMessageLimit); }
  Q_INVOKABLE void send();

 signals:
  void changed();
  // The sheet closes and the success dialog names the recipient.
  void giftSent(qint64 credits, const QString& recipient);

 private:
  void notify() { emit changed(); }
  void lookUp();
  double amount() const;
  QString whole(double value) const;

  WalletProvider& m_wallet;
  std::unique_ptr<ClockTimer> m_timer;
  Lifetime m_lifetime;
  ScreenLanguage m_language;
  QString m_ownEmail;
  qint64 m_ownUserId;
  double m_available;
  QString m_recipient;
  QString m_amountText;
  QString m_message;
  bool m_lookingUp = false;
  bool m_sending = false;
  std::optional<UserLookupResult> m_result;
  // The identifier, as typed, that `m_result` answered.
  QString m_confirmed;
  std::optional<QString> m_errorMessage;
};

}  // namespace brelmx::ledger

/*
 * Takes one gift from a typed recipient to sent credits. An edit of the recipient restarts a
 * timer, its timeout looks the recipient up, and the answer is stored with the text it was asked
 * for. canGift combines that answer with the amount, the balance and the wallet's gift limits, and
 * send tests it again before calling the wallet. Both wallet calls are awaited in coroutines that
 * check a lifetime watch before touching the sheet again. The balance is a snapshot from
 * construction, while the limits are read from the wallet at each use.
 */
#include "features/ledger/screens/gift_sheet_controller.h"

#include "core/utils/clock.h"
#include "core/utils/clock_timer.h"
#include "core/utils/json_reader.h"
#include "features/ledger/records/ledger_reading.h"
#include "features/ledger/wallet_provider.h"
#include "app_localizations.h"
#include "presentation/theme/rtl_helper.h"

namespace brelmx::ledger {

// The own e-mail is lower-cased once here because isSelf compares it with the lower-cased field.
GiftSheetController::GiftSheetController(WalletProvider& wallet, Clock& clock, QString ownEmail, qint64 ownUserId,
                                         QObject* parent)
    : QObject(parent),
      m_wallet(wallet),
      m_timer(clock.createTimer()),
      m_ownEmail(ownEmail.toLower()),
      m_ownUserId(ownUserId),
      m_available(wallet.serviceOnlyBalance()) {
  // Single shot, so one pause in typing leads to one lookup.
  m_timer->setSingleShot(true);
  connect(m_timer.get(), &ClockTimer::timeout, this, &GiftSheetController::lookUp);
  m_wallet.loadGiftConfig();
}

GiftSheetController::~GiftSheetController() { m_lifetime.end(); }

double GiftSheetController::amount() const { return decimalValue(m_amountText); }

void GiftSheetController::setRecipient(const QString& text) {
  // Stopping first matters when the text shrinks: going from "abc" to "ab" must not leave the
  // earlier lookup pending. Text of three or more characters keeps the old answer for now, but
  // canGift refuses it because the field no longer matches `m_confirmed`.
  m_timer->stop();
  m_recipient = text;
  if (text.size() < 3) {
    m_result.reset();
    m_confirmed.clear();
    m_errorMessage.reset();
  } else {
    m_timer->start(std::chrono::milliseconds(kLookupDelayMs));
  }
  notify();
}

void GiftSheetController::setLanguage(const QString& language) {
  if (m_language.set(language)) notify();
}

QString GiftSheetController::whole(double value) const {
  return ui::RtlHelper::formatNumber(m_language.code(), QVariant::fromValue(JsonReader::saturatedWhole(value)));
}

QString GiftSheetController::recipientState() const {
  // A running lookup outranks the stored answer, so the mark of an earlier recipient is not shown
  // during a new search.
  if (m_lookingUp) return QStringLiteral("lookingUp");
  if (!m_result) return QStringLiteral("idle");
  return m_result->found ? QStringLiteral("found") : QStringLiteral("notFound");
}

QString GiftSheetController::recipientChip() const {
  if (!m_result || !m_result->found) return {};
  return m_result->username + QStringLiteral(" (") + m_result->emailMasked + QLatin1Char(')');
}

bool GiftSheetController::showNotFound() const { return m_result && !m_result->found && m_recipient.size() >= 3; }

QString GiftSheetController::availableText() const { return ui::RtlHelper::formatDouble(m_language.code(), m_available, 0); }

QString GiftSheetController::amountHint() const {
  const std::optional<GiftConfig>& config = m_wallet.giftConfig();
  return config ? QString::number(JsonReader::saturatedWhole(config->minAmount)) : QStringLiteral("10");
}

QString GiftSheetController::amountMessage() const {
  const l10n::AppLocalizations& t = m_language.texts();
  const double value = amount();
  // The negated comparison also catches a NaN, which a plain `value <= 0` would let through.
  if (m_amountText.isEmpty() || !(value > 0)) return {};
  // The balance comes first and needs no limits. With 50 available and a maximum of 100, typing
  // 120 names the balance, not the maximum.
  if (value > m_available) return t.exceedsAvailableBalance(availableText());
  const std::optional<GiftConfig>& config = m_wallet.giftConfig();
  if (!config) return {};
  if (value < config->minAmount) return t.minimumAmountCredits(whole(config->minAmount));
  if (value > config->maxAmount) return t.maximumAmountCredits(whole(config->maxAmount));
  if (value > config->dailyRemaining) return t.exceedsDailyLimit(whole(config->dailyRemaining));
  return {};
}

QString GiftSheetController::limitsNote() const {
  const std::optional<GiftConfig>& config = m_wallet.giftConfig();
  if (!config) return {};
  return m_language.texts().minMaxDailyLeft(whole(config->minAmount), whole(config->maxAmount), whole(config->dailyRemaining));
}

QString GiftSheetController::buttonLabel() const {
  return canGift() ? m_language.texts().sendGift() : m_language.texts().gift();
}

QString GiftSheetController::giftSentText(qint64 credits, const QString& recipient) const {
  return m_language.texts().youGiftedCreditsTo(credits, recipient);
}

void GiftSheetController::setAmount(const QString& text) {
  m_amountText = text;
  notify();
}

void GiftSheetController::lookUp() {
  const QString identifier = m_recipient;
  m_lookingUp = true;
  notify();
  [](GiftSheetController* self, Lifetime::Watch alive, QString asked) -> QCoro::Task<void> {
    const std::optional<UserLookupResult> answer = co_await self->m_wallet.lookupUserForGift(asked);
    if (!alive.alive()) co_return;
    self->m_lookingUp = false;
    // An answer for a field that has changed since is not this field's.
    if (self->m_recipient == asked) {
      // An empty answer is stored too and makes the state "idle", which differs from an answer
      // that says the user was not found.
      self->m_result = answer;
      self->m_confirmed = asked;
    }
    self->notify();
  }(this, m_lifetime.watch(), identifier);
}

bool GiftSheetController::isSelf() const {
  if (!m_result || !m_result->found) return false;
  // The id recognises the own account whatever identifier was typed. The e-mail comparison is a
  // second test, skipped when no own e-mail is known.
  if (m_result->id == m_ownUserId) return true;
  return !m_ownEmail.isEmpty() && m_recipient.trimmed().toLower() == m_ownEmail;
}

bool GiftSheetController::canGift() const {
  if (!m_result || !m_result->found || isSelf()) return false;
  // Blanks at the ends are ignored, so a trailing space typed after the lookup does not withdraw
  // the offer.
  if (m_recipient.trimmed() != m_confirmed.trimmed()) return false;
  const double value = amount();
  if (!(value > 0) || value > m_available) return false;
  const std::optional<GiftConfig>& config = m_wallet.giftConfig();
  if (!config) return true;
  // The bounds are inclusive. With a minimum of 10, a maximum of 100, 40 left today and a balance
  // of 60, 40 passes, 41 fails on the daily limit, and 61 has already failed on the balance.
  return config->enabled && value >= config->minAmount && value <= config->maxAmount && value <= config->dailyRemaining;
}

void GiftSheetController::send() {
  // A second press while a gift is under way ends here, so it is not sent twice.
  if (m_sending || !canGift()) return;
  m_sending = true;
  m_errorMessage.reset();
  notify();
  // The values are taken before the wait and passed by value, so later edits do not alter the gift
  // being sent.
  const QString recipient = m_recipient.trimmed();
  const QString message = m_message.trimmed();
  const double value = amount();
  [](GiftSheetController* self, Lifetime::Watch alive, QString to, double credits, QString note) -> QCoro::Task<void> {
    // A note of blanks alone was trimmed to nothing and goes out as no note.
    const std::optional<QString> sentNote = note.isEmpty() ? std::nullopt : std::optional<QString>(note);
    const std::optional<GiftResponse> response = co_await self->m_wallet.giftServiceCredits(to, credits, sentNote);
    if (!alive.alive()) co_return;
    self->m_sending = false;
    if (!response || !response->success) {
      // The reply's own message is used if there is a reply, then the wallet's error, then a
      // general text.
      self->m_errorMessage = response ? response->message
                                      : self->m_wallet.error().value_or(self->m_language.texts().failedToSendGift());
      self->notify();
      co_return;
    }
    self->notify();
    const QString name = response->recipient ? response->recipient->username : QStringLiteral("your friend");
    // Emitted last, with `m_sending` already false. A handler may close the sheet, and nothing
    // after this line uses `self`.
    emit self->giftSent(JsonReader::saturatedWhole(credits), name);
  }(this, m_lifetime.watch(), recipient, value, message);
}

}  // namespace brelmx::ledger

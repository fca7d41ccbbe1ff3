/*
 * Fetches the recovery phrase and holds it behind a reveal flag. load() shows the loading state
 * and starts fetch() without waiting; fetch() emits changed again once it has an answer. Copying
 * and verification are both refused until the phrase is there and revealed.
 */
#include "features/wallet/screens/seed_phrase_controller.h"

#include <exception>

#include "features/wallet/blockchain_wallet_provider.h"
#include "features/wallet/screens/seed_phrase_verify_controller.h"

namespace brelmx {

SeedPhraseController::SeedPhraseController(BlockchainWalletProvider& wallet, std::function<void(const QString&)> copySecret,
                                           QObject* parent)
    : QObject(parent), m_wallet(wallet), m_copySecret(std::move(copySecret)) {}

SeedPhraseController::~SeedPhraseController() {
  m_lifetime.end();
  m_phrase.fill(QChar(u'\0'));
}

void SeedPhraseController::load() {
  m_loading = true;
  m_errorKey.clear();
  emit changed();
  fetch();
}

QCoro::Task<void> SeedPhraseController::fetch() {
  const auto watch = m_lifetime.watch();
  std::optional<QString> phrase;
  bool failed = false;
  try {
    phrase = co_await m_wallet.getSeedPhrase();
  } catch (const std::exception&) {
    // Only noted here: the page may be gone when the call throws, so members are left alone until
    // the watch has been checked.
    failed = true;
  }
  if (!watch.alive()) co_return;
  m_loading = false;
  if (failed) {
    // A phrase from an earlier load survives this failure, whereas an answer without a phrase
    // clears it.
    m_errorKey = QStringLiteral("authenticationFailedOrCancelled");
  } else if (!phrase) {
    m_phrase.clear();
    m_errorKey = QStringLiteral("failedToRetrieveRecoveryPhrase");
  } else {
    m_phrase = *phrase;
  }
  emit changed();
}

void SeedPhraseController::reveal() {
  if (!hasPhrase() || m_revealed) return;
  m_revealed = true;
  emit changed();
}

bool SeedPhraseController::copyPhrase() {
  if (!m_revealed || !hasPhrase()) return false;
  m_copySecret(m_phrase);
  return true;
}

SeedPhraseVerifyController* SeedPhraseController::createVerification(QObject* parent) {
  if (!m_revealed || !hasPhrase()) return nullptr;
  return new SeedPhraseVerifyController(m_wallet, m_phrase, SeedPhraseVerifyController::drawPositions, parent);
}

}  // namespace brelmx

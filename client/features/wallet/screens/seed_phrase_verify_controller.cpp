/*
 * Asks for up to three words of the phrase and judges each field as it is typed. Entry i of
 * m_results belongs to the word at entry i of m_positions, so both lists keep the same length and
 * order. Once all are right, complete() has the provider check the whole phrase, and verified()
 * follows only on a match.
 */
#include "features/wallet/screens/seed_phrase_verify_controller.h"

#include <algorithm>
#include <exception>
#include <random>
#include <set>

#include "features/wallet/blockchain_wallet_provider.h"

namespace brelmx {

namespace {
const QString kRight = QStringLiteral("right");
const QString kWrong = QStringLiteral("wrong");
}  // namespace

// Which words are asked needs no secrecy, only variety between openings.
QList<int> SeedPhraseVerifyController::drawPositions(int wordCount) {
  std::minstd_rand random(std::random_device{}());
  std::uniform_int_distribution<int> position(0, wordCount - 1);
  // The set drops repeated draws and keeps the rest ascending: 7, 2, 7, 11 ends as 2, 7, 11. The
  // loop's second condition stops it for a phrase of fewer than three words, which could never
  // yield three positions.
  std::set<int> drawn;
  while (drawn.size() < 3 && static_cast<int>(drawn.size()) < wordCount) drawn.insert(position(random));
  return QList<int>(drawn.begin(), drawn.end());
}

// m_words is split from the member m_phrase, as the parameter has been moved from by then; this
// relies on m_phrase being declared before m_words.
SeedPhraseVerifyController::SeedPhraseVerifyController(BlockchainWalletProvider& wallet, QString phrase,
                                                       const PositionDraw& draw, QObject* parent)
    : QObject(parent), m_wallet(wallet), m_phrase(std::move(phrase)), m_words(m_phrase.split(QLatin1Char(' '))) {
  m_positions = draw(static_cast<int>(m_words.size()));
  std::sort(m_positions.begin(), m_positions.end());
  for (qsizetype i = 0; i < m_positions.size(); ++i) m_results << QString();
}

SeedPhraseVerifyController::~SeedPhraseVerifyController() {
  m_lifetime.end();
  m_phrase.fill(QChar(u'\0'));
  for (QString& word : m_words) word.fill(QChar(u'\0'));
}

QVariantList SeedPhraseVerifyController::positionList() const {
  QVariantList list;
  for (const int position : m_positions) list << position;
  return list;
}

bool SeedPhraseVerifyController::allCorrect() const {
  // all_of is true for an empty list, so without the first test a page with no questions would
  // count as solved.
  return !m_results.isEmpty() && std::all_of(m_results.begin(), m_results.end(), [](const QString& r) { return r == kRight; });
}

void SeedPhraseVerifyController::setWord(int slot, const QString& text) {
  if (slot < 0 || slot >= m_positions.size()) return;
  const bool right = text.trimmed().toLower() == m_words.at(m_positions.at(slot)).toLower();
  m_results[slot] = right ? kRight : kWrong;
  emit changed();
}

void SeedPhraseVerifyController::complete() {
  if (!allCorrect() || m_verifying) return;
  m_verifying = true;
  emit changed();
  [](SeedPhraseVerifyController* self) -> QCoro::Task<void> {
    const auto watch = self->m_lifetime.watch();
    bool matches = false;
    try {
      matches = co_await self->m_wallet.verifySeedPhrase(self->m_phrase);
    } catch (const std::exception&) {
      // An unreadable store cannot confirm the phrase: it stays unverified.
    }
    if (!watch.alive()) co_return;
    self->m_verifying = false;
    emit self->changed();
    // Emitted last, because the page closes on it and self is not used afterwards.
    if (matches) emit self->verified();
  }(this);
}

}  // namespace brelmx

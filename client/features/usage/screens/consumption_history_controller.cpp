/*
 * Turns the provider's credit balance and consumption log into maps that QML can draw, and the
 * screen's gestures into page loads. The getters build their answer from the provider on each read
 * and keep no copy of it. The provider's changed signal is forwarded as this object's own, so
 * bindings read again after a load. The paging state held here is the chosen filter and the last
 * page asked for: chooseFilter goes back to page 1 through screenShown, and nearEnd moves on from
 * there.
 */
#include "features/usage/screens/consumption_history_controller.h"

#include <cmath>

#include "core/utils/clock.h"
#include "core/utils/relative_time.h"
#include "features/usage/credit_provider.h"
#include "app_localizations.h"
#include "presentation/theme/rtl_helper.h"

namespace brelmx {

namespace {

struct Filter {
  const char* word;  // null for all kinds
  const char* label;
};

// Fixed English labels, as the screen's title.
constexpr Filter kFilters[] = {
    {nullptr, "All"}, {"vpn", "VPN Sessions"}, {"earn", "Earnings"}, {"bandwidth", "Bandwidth"}, {"extra_login", "Extra Login"}};

}  // namespace

ConsumptionHistoryController::ConsumptionHistoryController(CreditProvider& provider, Clock& clock,
                                                           std::function<void()> back, QObject* parent)
    : QObject(parent), m_provider(provider), m_clock(clock), m_back(std::move(back)) {
  connect(&m_provider, &CreditProvider::changed, this, &ConsumptionHistoryController::changed);
}

void ConsumptionHistoryController::setLanguage(const QString& language) {
  if (m_language.set(language)) emit changed();
}

QVariantList ConsumptionHistoryController::filters() const {
  QVariantList chips;
  for (const Filter& f : kFilters) {
    const QString word = f.word ? QString::fromLatin1(f.word) : QString();
    // The "All" chip has no word and is selected only while no type is set. After
    // chooseFilter("earn") only the chip with that word matches.
    const bool selected = f.word ? m_selectedType == word : !m_selectedType;
    chips.append(QVariantMap{{"word", word}, {"label", QString::fromLatin1(f.label)}, {"selected", selected}});
  }
  return chips;
}

QVariantMap ConsumptionHistoryController::balance() const {
  const auto& b = m_provider.creditBalance();
  const auto& l = m_language.texts();
  // Until a balance has arrived the card shows "0m" and zero credits, so QML needs no null case.
  return {{"time", b ? b->vpnTimeFormatted : QStringLiteral("0m")},
          {"timeLabel", l.currentBalanceLabel()},
          {"credits", ui::RtlHelper::formatDouble(m_language.code(), b ? b->credits : 0.0, 1)},
          {"creditsLabel", l.creditsLabel()}};
}

QVariantMap ConsumptionHistoryController::kindOf(const QString& type) {
  struct Kind {
    const char* type;
    const char* label;
    const char* role;
    const char* icon;
  };
  static const Kind kKinds[] = {{"vpn_time", "VPN Session", "success", "key"},
                                {"earn", "Earned", "success", "add_circle"},
                                {"bandwidth", "Bandwidth", "brand", "speedometer"},
                                {"extra_login", "Extra Login", "brand", "devices"}};
  for (const Kind& k : kKinds) {
    if (type == QLatin1String(k.type)) {
      return {{"label", QString::fromLatin1(k.label)}, {"role", QString::fromLatin1(k.role)}, {"icon", QString::fromLatin1(k.icon)}};
    }
  }
  // A kind missing from the table still gets a card: its raw type is the label, with a neutral
  // role and a receipt icon.
  return {{"label", type}, {"role", QStringLiteral("neutral")}, {"icon", QStringLiteral("receipt")}};
}

QVariantList ConsumptionHistoryController::entries() const {
  QVariantList cards;
  for (const ConsumptionLogEntry& e : m_provider.consumptionHistory()) {
    QVariantMap card = kindOf(e.type);
    // A server name replaces only the label; the role and icon still come from the entry's type.
    if (e.serverName && !e.serverName->isEmpty()) card.insert("label", *e.serverName);
    const bool spent = e.creditsConsumed > 0;
    card.insert("date", relativeTime(e.createdAt, m_clock.now(), m_language.texts(), BeyondAWeek::Date));
    // Positive creditsConsumed is spending and carries no sign; zero or less gets a plus. The
    // number itself is made absolute, so -2.5 reads as +2.5 and not +-2.5.
    card.insert("amount", (spent ? QString() : QStringLiteral("+")) +
                              ui::RtlHelper::formatDouble(m_language.code(), std::abs(e.creditsConsumed), 1));
    card.insert("spent", spent);
    card.insert("unit", m_language.texts().creditsUnit());
    cards.append(card);
  }
  return cards;
}

// Held rows win over a running load, so a reload keeps the list in view; loadingMore reports that
// case instead.
QString ConsumptionHistoryController::listState() const {
  if (!m_provider.consumptionHistory().empty()) return QStringLiteral("list");
  return m_provider.isLoadingHistory() ? QStringLiteral("loading") : QStringLiteral("empty");
}

bool ConsumptionHistoryController::loadingMore() const {
  return !m_provider.consumptionHistory().empty() && m_provider.isLoadingHistory();
}

void ConsumptionHistoryController::screenShown() { m_provider.loadConsumptionHistory(1, m_selectedType, true); }

void ConsumptionHistoryController::chooseFilter(const QString& type) {
  // filters() gives the "All" chip an empty word, which comes back here and means no type.
  m_selectedType = type.isEmpty() ? std::nullopt : std::optional(type);
  m_currentPage = 1;
  // Emitted before the load so that the chip is highlighted at once, without waiting for the
  // answer.
  emit changed();
  screenShown();
}

// Scrolling can call this many times near the end. The loading check keeps one visit from skipping
// pages, and the count check stops at the total: 20 rows of 45 ask for the next page, 45 of 45 ask
// for nothing.
void ConsumptionHistoryController::nearEnd() {
  if (m_provider.isLoadingHistory()) return;
  if (qint64(m_provider.consumptionHistory().size()) >= m_provider.historyTotalCount()) return;
  ++m_currentPage;
  m_provider.loadConsumptionHistory(m_currentPage, m_selectedType);
}

}  // namespace brelmx

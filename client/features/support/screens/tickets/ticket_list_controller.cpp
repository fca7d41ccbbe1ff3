/*
 * Turns the provider's tickets into the chips, cards and texts of the ticket list. kChips is the
 * shared table: filters() draws the chips from it, and selectFilter() maps a tapped index back to
 * a status in m_filter. That filter goes to the provider with the load and is also applied here to
 * the tickets already held. view(), tickets() and emptyTitle() are computed on each read, and one
 * changed() signal, which also relays the provider's, tells the view to read them again.
 */
#include "features/support/screens/tickets/ticket_list_controller.h"

#include "app_localizations.h"
#include "features/support/screens/support_screen_values.h"
#include "features/support/screens/tickets/ticket_look.h"
#include "features/support/support_provider.h"
#include "presentation/navigation/app_navigator.h"
#include "presentation/theme/rtl_helper.h"

namespace brelmx {

namespace {

// One status chip: the status it filters by, with nullopt for no filter, and its colour role.
struct Chip {
  std::optional<TicketStatus> status;
  const char* accent;
};

// The order is a contract: labels in filters() pairs with this table by position, and the index
// the view passes to selectFilter() counts along it. A chip added or moved here needs its label at
// the same place there.
constexpr Chip kChips[] = {{std::nullopt, "lime"},
                           {TicketStatus::open, "lime"},
                           {TicketStatus::inProgress, "pink"},
                           {TicketStatus::waitingCustomer, "pink"},
                           {TicketStatus::resolved, "pink"},
                           {TicketStatus::closed, "grey"}};

}  // namespace

TicketListController::TicketListController(SupportProvider& provider, AppNavigator& navigator, Clock& clock,
                                           QObject* parent)
    : QObject(parent), m_provider(provider), m_navigator(navigator), m_clock(clock) {
  connect(&m_provider, &SupportProvider::changed, this, &TicketListController::changed);
}

void TicketListController::setLanguage(const QString& language) {
  if (m_texts.set(language)) emit changed();
}

QVariantList TicketListController::filters() const {
  const l10n::AppLocalizations& t = m_texts.texts();
  const QString labels[] = {t.ticketFilterAll(),    t.ticketStatusOpen(),     t.ticketStatusInProgress(),
                            t.ticketStatusWaiting(), t.ticketStatusResolved(), t.ticketStatusClosed()};
  QVariantList list;
  for (std::size_t i = 0; i < std::size(kChips); ++i) {
    // An unset m_filter equals the first chip's nullopt, so that chip is selected until another is
    // chosen.
    list << QVariant::fromValue(TicketFilterChip{.label = labels[i],
                                                 .accent = QString::fromLatin1(kChips[i].accent),
                                                 .selected = kChips[i].status == m_filter});
  }
  return list;
}

// Works on whatever the provider holds at the moment, so tickets of other statuses stay hidden
// even before the filtered load has answered.
QList<SupportTicket> TicketListController::filteredTickets() const {
  if (!m_filter) return m_provider.tickets();
  QList<SupportTicket> list;
  for (const SupportTicket& ticket : m_provider.tickets()) {
    if (ticket.status == *m_filter) list << ticket;
  }
  return list;
}

QString TicketListController::view() const {
  if (m_provider.state() == SupportProvider::State::loading && m_provider.tickets().isEmpty()) {
    return QStringLiteral("loading");
  }
  // With three open tickets held and the closed chip chosen, this gives "list" during the load and
  // "empty" if it ends without a closed ticket.
  if (filteredTickets().isEmpty()) {
    // While a reload runs over held tickets none of which match, only the chips show.
    return m_provider.state() == SupportProvider::State::loading ? QStringLiteral("list") : QStringLiteral("empty");
  }
  return QStringLiteral("list");
}

QString TicketListController::emptyTitle() const {
  const l10n::AppLocalizations& t = m_texts.texts();
  if (!m_filter) return t.noTicketsYet();
  return t.noStatusTickets(localizedName(*m_filter, t).toLower());
}

QString TicketListController::relativeDate(const QDateTime& createdAt) const {
  const l10n::AppLocalizations& t = m_texts.texts();
  const QString code = m_texts.code();
  // A date ahead of this clock (a clock difference) reads as now.
  const qint64 seconds = std::max<qint64>(0, createdAt.secsTo(m_clock.now()));
  // Whole days of 86400 seconds, rounded down: 30 hours is 108000 seconds, so 1 day.
  const qint64 days = seconds / 86400;
  // The tests run from days down to seconds, as a longer span would pass the shorter tests too.
  // One day has its own line: without it 30 hours would fall through to the hours. From there 5400
  // seconds reads as 1 hour, and 59 as just now.
  if (days == 1) return t.yesterday();
  if (days >= 7) return ticketDate(code, createdAt);
  if (days >= 2) return ui::RtlHelper::formatNumber(code, t.daysAgo(days));
  if (seconds >= 3600) return ui::RtlHelper::formatNumber(code, t.hoursAgo(seconds / 3600));
  if (seconds >= 60) return ui::RtlHelper::formatNumber(code, t.minutesAgo(seconds / 60));
  return t.justNow();
}

QVariantList TicketListController::tickets() const {
  const l10n::AppLocalizations& t = m_texts.texts();
  const QString code = m_texts.code();
  QVariantList list;
  for (const SupportTicket& ticket : filteredTickets()) {
    const QString category = ticket.category ? ticket.category->localizedName(m_texts.lookup()) : QString();
    TicketCard card;
    // A double holds whole numbers exactly up to 2^53, so an id within that range comes back to
    // openTicket() unchanged.
    card.id = static_cast<double>(ticket.id);
    card.number = ticket.ticketNumber;
    card.subject = ticket.subject;
    card.tone = statusTone(ticket.status);
    card.status = localizedName(ticket.status, t);
    // No replies gives an empty text instead of a zero.
    card.replies = ticket.replyCount > 0 ? ui::RtlHelper::formatNumber(code, ticket.replyCount) : QString();
    card.date = relativeDate(ticket.createdAt);
    card.unread = ticket.hasUnreadReplies();
    card.category = category;
    card.categoryIcon = ticket.category ? ticket.category->svgIconPath() : QString();
    // Low and medium tickets skip this block and keep the card's empty priority fields.
    if (ticket.priority == TicketPriority::high || ticket.priority == TicketPriority::urgent) {
      const bool urgent = ticket.priority == TicketPriority::urgent;
      card.priority = localizedName(ticket.priority, t);
      card.priorityTone = urgent ? QStringLiteral("red") : QStringLiteral("pink");
      card.priorityIcon = urgent ? QStringLiteral("assets/icons/danger.svg") : QStringLiteral("assets/icons/arrow_up.svg");
    }
    list << QVariant::fromValue(card);
  }
  return list;
}

void TicketListController::start() { m_provider.loadTickets(); }

void TicketListController::selectFilter(int index) {
  // kChips is a plain array with no bounds check of its own, so an index outside it is dropped
  // here.
  if (index < 0 || index >= int(std::size(kChips))) return;
  // The filter is set and announced before the load starts, so the chip and the held tickets
  // follow the tap without waiting for the server. Choosing the selected chip again loads again.
  m_filter = kChips[index].status;
  emit changed();
  m_provider.loadTickets(m_filter);
}

void TicketListController::openTicket(qint64 id) {
  // The route gets just the id, wrapped as a qint64, and not the ticket itself.
  m_navigator.pushNamed(QStringLiteral("/support/tickets/detail"), QVariant::fromValue(id));
}

void TicketListController::newTicket() { m_navigator.pushNamed(QStringLiteral("/support/tickets/new")); }

void TicketListController::back() { m_navigator.pop(); }

}  // namespace brelmx

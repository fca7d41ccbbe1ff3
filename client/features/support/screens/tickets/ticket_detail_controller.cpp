/*
 * Presents one ticket as a conversation and sends the user's replies and status changes for it.
 * Nothing of the ticket is stored here: header(), info() and messages() each ask shown() again and
 * build their values from what the provider holds, and the provider's changed signal makes the
 * view read them anew. Replies and status changes are coroutines that may outlive the screen, so
 * after each wait they check that the controller still exists and that m_left is unset before they
 * touch its state.
 */
#include "features/support/screens/tickets/ticket_detail_controller.h"

#include <QPointer>

#include "app_localizations.h"
#include "features/support/screens/support_screen_values.h"
#include "features/support/screens/tickets/ticket_look.h"
#include "features/support/support_provider.h"
#include "presentation/navigation/app_navigator.h"
#include "presentation/theme/rtl_helper.h"

namespace brelmx {

TicketDetailController::TicketDetailController(SupportProvider& provider, AppNavigator& navigator, qint64 ticketId,
                                               Clock& clock, QObject* parent)
    : QObject(parent), m_provider(provider), m_navigator(navigator), m_ticketId(ticketId), m_clock(clock) {
  connect(&m_provider, &SupportProvider::changed, this, &TicketDetailController::changed);
}

void TicketDetailController::start() { m_provider.loadTicket(m_ticketId); }

void TicketDetailController::setLanguage(const QString& language) {
  if (m_texts.set(language)) emit changed();
}

// The pointer refers to the ticket inside the provider, which a reload or clearCurrentTicket() may
// replace. Fetch it again for each use and don't hold it across a co_await. It is null when the
// provider holds no ticket or one with another id.
const SupportTicket* TicketDetailController::shown() const {
  const std::optional<SupportTicket>& current = m_provider.currentTicket();
  return current && current->id == m_ticketId ? &*current : nullptr;
}

QString TicketDetailController::view() const {
  // A held ticket wins over the provider's state, so a refresh keeps the thread on screen while it
  // loads. Without one, each state other than loading reads as "error".
  if (shown()) return QStringLiteral("thread");
  return m_provider.state() == SupportProvider::State::loading ? QStringLiteral("loading") : QStringLiteral("error");
}

QVariantMap TicketDetailController::header() const {
  const SupportTicket* ticket = shown();
  if (!ticket) return {};
  return {{QStringLiteral("number"), ticket->ticketNumber},
          {QStringLiteral("status"), localizedName(ticket->status, m_texts.texts())},
          {QStringLiteral("tone"), statusTone(ticket->status)},
          {QStringLiteral("finished"), isFinished(ticket->status)}};
}

QVariantMap TicketDetailController::info() const {
  const SupportTicket* ticket = shown();
  if (!ticket) return {};
  const l10n::AppLocalizations& t = m_texts.texts();
  const QString code = m_texts.code();
  // Low is grey and urgent is red; the two levels between them, medium and high, share pink.
  const QString priorityTone = ticket->priority == TicketPriority::low      ? QStringLiteral("grey")
                               : ticket->priority == TicketPriority::urgent ? QStringLiteral("red")
                                                                            : QStringLiteral("pink");
  // A ticket without a category gives an empty name and icon path, and one without an assignee an
  // empty "assigned" text, so the map has the same keys for each ticket.
  const QString category = ticket->category ? ticket->category->localizedName(m_texts.lookup()) : QString();
  return {{QStringLiteral("subject"), ticket->subject},
          {QStringLiteral("status"), localizedName(ticket->status, t)},
          {QStringLiteral("tone"), statusTone(ticket->status)},
          {QStringLiteral("priority"), localizedName(ticket->priority, t)},
          {QStringLiteral("priorityTone"), priorityTone},
          {QStringLiteral("category"), category},
          {QStringLiteral("categoryIcon"), ticket->category ? ticket->category->svgIconPath() : QString()},
          {QStringLiteral("created"), ticketDate(code, ticket->createdAt)},
          {QStringLiteral("assigned"),
           ticket->assignedToName ? t.assignedToName(*ticket->assignedToName) : QString()}};
}

QString TicketDetailController::bubbleTime(const QDateTime& time) const {
  const QString code = m_texts.code();
  const QString clock = ui::RtlHelper::formatTime(code, time);
  // Calendar dates are compared, not elapsed time: at 00:10 a message from 23:50 already carries
  // its day and month.
  if (time.date() == m_clock.now().date()) return clock;
  return ticketDayMonth(code, time) + QLatin1Char(' ') + clock;
}

QVariantList TicketDetailController::messages() const {
  const SupportTicket* ticket = shown();
  if (!ticket) return {};
  const l10n::AppLocalizations& t = m_texts.texts();
  QVariantList list;
  // The description isn't among the replies, so it is added by hand as the user's first message,
  // dated by the ticket's creation. A missing description still gives a row, with empty content.
  list << QVariant::fromValue(TicketMessageRow{.content = ticket->description.value_or(QString()),
                                               .mine = true,
                                               .author = t.you(),
                                               .staff = false,
                                               .time = bubbleTime(ticket->createdAt)});
  for (const TicketReply& reply : ticket->replies) {
    // isStaff alone decides the side and the author: a staff reply without a name is signed with
    // the general support label, and the rest count as the user's own.
    list << QVariant::fromValue(TicketMessageRow{.content = reply.content,
                                                 .mine = !reply.isStaff,
                                                 .author = reply.isStaff ? reply.userName.value_or(t.support()) : t.you(),
                                                 .staff = reply.isStaff,
                                                 .time = bubbleTime(reply.createdAt)});
  }
  return list;
}

// The text is taken by value because the coroutine keeps its own copy, which stays valid after
// send() has returned at the first suspension. Blank text, a reply still in flight or a ticket not
// shown completes with false and sends nothing.
QCoro::Task<bool> TicketDetailController::sendReply(QString text) {
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty() || m_sending || !shown()) co_return false;
  QPointer<TicketDetailController> self(this);
  m_sending = true;
  emit changed();
  const std::optional<TicketReply> reply = co_await m_provider.addReply(m_ticketId, trimmed);
  // Test self before m_left: after the wait the controller may be gone, and its members with it.
  if (!self || m_left) co_return false;
  m_sending = false;
  emit changed();
  if (!reply) {
    emit snackbar(m_texts.texts().failedToSendReply(), QStringLiteral("error"), 3000);
    co_return false;
  }
  emit replySent();
  co_return true;
}

QCoro::Task<void> TicketDetailController::changeStatus(bool close) {
  // Nothing is sent until this screen's ticket has loaded, although the request itself needs just
  // the id.
  if (!shown()) co_return;
  QPointer<TicketDetailController> self(this);
  bool done = false;
  if (close) {
    done = co_await m_provider.closeTicket(m_ticketId);
  } else {
    done = co_await m_provider.reopenTicket(m_ticketId);
  }
  if (!self || m_left || !done) co_return;
  emit snackbar(close ? m_texts.texts().ticketClosedSuccessfully() : m_texts.texts().ticketReopened(),
                QStringLiteral("success"), 3000);
}

void TicketDetailController::back() {
  // Set before the pop, so that a reply or status change still awaited ends without a snackbar for
  // a screen the user has left.
  m_left = true;
  m_provider.clearCurrentTicket();
  m_navigator.pop();
}

void TicketDetailController::goBack() {
  // The provider's current ticket is left alone here; it may be one with another id, which shown()
  // refuses.
  m_left = true;
  m_navigator.pop();
}

}  // namespace brelmx

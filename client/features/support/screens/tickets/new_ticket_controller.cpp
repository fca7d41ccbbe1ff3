/*
 * Holds the state of the new-ticket form and turns it into one create request. A setter emits
 * changed() when its value differs, and the provider's own signal is passed on through the same
 * one, so a category list that arrives late reaches the view too. submitTicket() validates, marks
 * the form busy and awaits the provider; it then reports a failure and keeps the input, or reports
 * the ticket's number and pops the screen. m_left ties that wait to back(): once it is set, the
 * result of a request in flight is ignored.
 */
#include "features/support/screens/tickets/new_ticket_controller.h"

#include <QPointer>

#include "app_localizations.h"
#include "features/support/support_provider.h"
#include "presentation/navigation/app_navigator.h"

namespace brelmx {

NewTicketController::NewTicketController(SupportProvider& provider, AppNavigator& navigator, QObject* parent)
    : QObject(parent), m_provider(provider), m_navigator(navigator) {
  connect(&m_provider, &SupportProvider::changed, this, &NewTicketController::changed);
}

void NewTicketController::setLanguage(const QString& language) {
  if (m_texts.set(language)) emit changed();
}

// The early return keeps a two-way bound field from answering its own change with another
// changed(). The errors stay as the last validate() left them.
void NewTicketController::set(QString& field, const QString& value) {
  if (field == value) return;
  field = value;
  emit changed();
}

void NewTicketController::setSubject(const QString& subject) { set(m_subject, subject); }

void NewTicketController::setMessage(const QString& message) { set(m_message, message); }

QStringList NewTicketController::categories() const {
  QStringList names;
  for (const SupportCategory& category : m_provider.supportCategories())
    names << category.localizedName(m_texts.lookup());
  return names;
}

int NewTicketController::categoryIndex() const {
  if (!m_categoryId) return -1;
  const auto& categories = m_provider.supportCategories();
  for (int i = 0; i < categories.size(); ++i) {
    if (categories.at(i).id == *m_categoryId) return i;
  }
  return -1;  // gone with a reload: no choice rather than its neighbour
}

void NewTicketController::setCategoryIndex(int index) {
  const auto& categories = m_provider.supportCategories();
  // An index outside the list, -1 included, clears the choice.
  const std::optional<qint64> chosen =
      index >= 0 && index < categories.size() ? std::optional<qint64>(categories.at(index).id) : std::nullopt;
  if (chosen == m_categoryId) return;
  m_categoryId = chosen;
  emit changed();
}

void NewTicketController::setPriority(int priority) {
  // The range is tested before the cast, so 4 or -1 is ignored and never becomes a TicketPriority.
  if (priority < 0 || priority > int(TicketPriority::urgent) || priority == int(m_priority)) return;
  m_priority = TicketPriority(priority);
  emit changed();
}

void NewTicketController::setIncludeDiagnostics(bool on) {
  if (on == m_includeDiagnostics) return;
  m_includeDiagnostics = on;
  emit changed();
}

void NewTicketController::start() {
  if (m_provider.supportCategories().isEmpty()) m_provider.loadSupportCategories();
}

void NewTicketController::back() {
  m_left = true;
  m_navigator.pop();
}

bool NewTicketController::validate() {
  const l10n::AppLocalizations& t = m_texts.texts();
  const QString subject = m_subject.trimmed();
  const QString message = m_message.trimmed();
  // Length is measured after trimming: "abcd " counts 4 and misses the minimum of 5, while a
  // subject of blanks gets the message for an empty one.
  m_subjectError = subject.isEmpty()                     ? t.pleaseEnterSubject()
                   : subject.size() < kSubjectMinLength ? t.subjectMinLength(kSubjectMinLength)
                                                         : QString();
  m_messageError = message.isEmpty()                     ? t.pleaseDescribeIssue()
                   : message.size() < kMessageMinLength ? t.provideMoreDetails()
                                                         : QString();
  emit changed();
  return m_subjectError.isEmpty() && m_messageError.isEmpty();
}

QCoro::Task<void> NewTicketController::submitTicket() {
  // The busy test comes first, so a second submit during the wait sends nothing and leaves the
  // errors untouched.
  if (m_submitting || !validate()) co_return;
  QPointer<NewTicketController> self(this);
  m_submitting = true;
  emit changed();
  // The chosen category by its id, and only while the loaded list still holds it.
  std::optional<qint64> category;
  if (categoryIndex() >= 0) category = m_categoryId;
  // The consent is this ticket's: the provider forgets it once the ticket is sent.
  m_provider.setDiagnosticsConsent(m_includeDiagnostics);
  const std::optional<SupportTicket> ticket = co_await m_provider.createTicket(
      m_subject.trimmed(), m_message.trimmed(), category, m_priority, m_includeDiagnostics);
  // The form may be destroyed or left during the wait. self is tested first because m_left can't
  // be read on a destroyed object; going on after back() would pop a second screen.
  if (!self || m_left) co_return;
  m_submitting = false;
  emit changed();
  if (!ticket) {
    emit snackbar(m_texts.texts().failedToCreateTicket(), QStringLiteral("error"), 3000);
    co_return;
  }
  emit snackbar(m_texts.texts().ticketCreatedSuccessfully(ticket->ticketNumber), QStringLiteral("success"), 3000);
  m_left = true;
  m_navigator.pop();
}

}  // namespace brelmx

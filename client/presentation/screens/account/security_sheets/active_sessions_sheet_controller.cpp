/*
 * Turns the provider's login sessions into rows the sheet can show, and passes opening and
 * revoking on to the provider. It keeps no copy of the list: the base class repeats the provider's
 * `changed`, and the view then reads sessions() and isLoading() afresh.
 */
#include "presentation/screens/account/security_sheets/active_sessions_sheet_controller.h"

#include "presentation/providers/security_provider.h"
#include "presentation/screens/account/security_sheets/security_sheet_text.h"

namespace brelmx {

ActiveSessionsSheetController::ActiveSessionsSheetController(SecurityProvider& security, Clock& clock,
                                                             QObject* parent)
    : SecuritySheetController(security, parent), m_clock(clock) {}

bool ActiveSessionsSheetController::isLoading() const { return security().isLoadingSessions(); }

QVariantList ActiveSessionsSheetController::sessions() const {
  namespace text = security_sheet_text;
  // Read once, so that all rows measure their age from the same moment.
  const QDateTime now = m_clock.now();
  QVariantList entries;
  for (const LoginSession& session : security().sessions()) {
    // A current session is highlighted even when isActive is false, and its canRevoke is false so
    // the view can leave out the revoke action.
    entries.append(QVariantMap{
        {QStringLiteral("id"), session.id},
        {QStringLiteral("name"), text::sessionName(session, messages())},
        {QStringLiteral("icon"), text::deviceIcon(session.os)},
        {QStringLiteral("detail"), text::sessionDetail(session)},
        {QStringLiteral("date"), text::formatDate(session.latestActivity(), now, messages(), language())},
        {QStringLiteral("isCurrent"), session.isCurrent},
        {QStringLiteral("highlighted"), session.isActive || session.isCurrent},
        {QStringLiteral("canRevoke"), !session.isCurrent},
    });
  }
  return entries;
}

void ActiveSessionsSheetController::opened() { security().loadLoginHistory(); }

void ActiveSessionsSheetController::revoke(const QString& id) { security().revokeSession(id); }

}  // namespace brelmx

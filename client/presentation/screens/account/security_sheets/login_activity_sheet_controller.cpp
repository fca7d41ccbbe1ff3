/*
 * Turns the provider's login events into rows of ready texts for the sheet, where a missing
 * optional value becomes an empty string. Opening the sheet asks the provider to load; its
 * `changed`, repeated by the base class, makes the view read events() and isLoading() again.
 */
#include "presentation/screens/account/security_sheets/login_activity_sheet_controller.h"

#include "presentation/providers/security_provider.h"
#include "presentation/screens/account/security_sheets/security_sheet_text.h"

namespace brelmx {

LoginActivitySheetController::LoginActivitySheetController(SecurityProvider& security, Clock& clock, QObject* parent)
    : SecuritySheetController(security, parent), m_clock(clock) {}

bool LoginActivitySheetController::isLoading() const { return security().isLoadingActivity(); }

QVariantList LoginActivitySheetController::events() const {
  namespace text = security_sheet_text;
  // One moment for all rows, so their ages agree.
  const QDateTime now = m_clock.now();
  QVariantList entries;
  for (const LoginActivity& event : security().loginActivities()) {
    // Empty both when the event has no method and when the language has no viaMethod message.
    const QString method =
        event.authMethod ? messages().message(QStringLiteral("viaMethod"), {text::localizedAuthMethod(event, messages())})
                               .value_or(QString())
                         : QString();
    // Either one is enough for an icon: with a device name alone, deviceIcon gets no platform and
    // gives the general devices icon.
    const bool hasDevice = event.platform || event.deviceName;
    entries.append(QVariantMap{
        {QStringLiteral("success"), event.success},
        {QStringLiteral("title"), text::localizedEventType(event, messages())},
        {QStringLiteral("date"), text::formatDate(event.createdAt, now, messages(), language())},
        {QStringLiteral("method"), method},
        {QStringLiteral("failure"), event.success ? QString() : event.failureReason.value_or(QString())},
        {QStringLiteral("deviceIcon"), hasDevice ? text::deviceIcon(event.platform) : QString()},
        {QStringLiteral("device"), event.deviceName.value_or(event.platform.value_or(QString()))},
        {QStringLiteral("address"), event.ipAddress.value_or(QString())},
        {QStringLiteral("location"), event.location().value_or(QString())},
    });
  }
  return entries;
}

void LoginActivitySheetController::opened() { security().loadLoginActivityHistory(); }

}  // namespace brelmx

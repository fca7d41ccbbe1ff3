/*
 * Turns one allocation of the provider's dashboard into maps and lists for QML, and carries out
 * the user's actions on it. Only the allocation's id is held: each getter looks the allocation up
 * again, and an allocation that is gone gives an empty card or list. The provider's change signal
 * is passed on as this object's own, which makes QML read all the properties anew. Actions that
 * wait for the provider take a lifetime watch first if they need this object afterwards, because
 * the screen may be closed meanwhile.
 */
#include "features/static_ip/screens/allocation_detail_controller.h"

#include <QPointer>
#include <algorithm>

#include "app_localizations.h"
#include "features/static_ip/screens/port_forward_sheet_controller.h"
#include "features/static_ip/screens/static_ip_screen_controller.h"
#include "core/utils/busy_flag.h"
#include "features/static_ip/static_ip_provider.h"
#include "presentation/theme/rtl_helper.h"

namespace brelmx {

namespace {

// The status value is the index into the table, so the rows must keep the enum's order, and a new
// status needs a row here or the lookup reads past the end.
QVariantMap ruleBadge(PortForwardStatus status) {
  static const std::pair<const char*, const char*> kBadges[] = {{"Pending", "success"},  {"Configuring", "brand"},
                                                                {"Active", "success"},   {"Disabled", "muted"},
                                                                {"Error", "error"},      {"Deleted", "muted"}};
  const auto& [word, role] = kBadges[static_cast<int>(status)];
  return {{QStringLiteral("text"), QString::fromLatin1(word)}, {QStringLiteral("role"), QString::fromLatin1(role)}};
}

// Indexed by PortForwardProtocol: 0 is TCP, 1 is UDP and 2 is both.
const char* const kProtocolLabels[] = {"TCP", "UDP", "TCP & UDP"};

}  // namespace

QString AllocationDetailController::flagOrEmpty(const QString& code) {
  return code.size() == 2 ? StaticIpScreenController::countryFlag(code) : QString();
}

// All the counts come from one source and are never mixed. A limits record with includedTotal 2
// and addonTotal 3 gives a total of 5, whatever the allocation's own fields say.
std::pair<qint64, qint64> AllocationDetailController::usedAndTotal(const StaticIpAllocation& a) {
  const auto& limits = a.portForwardLimits;
  const qint64 included = limits ? limits->includedTotal : a.portForwardsIncluded;
  const qint64 used = limits ? limits->includedUsed : a.portForwardsUsed;
  const qint64 addon = limits ? limits->addonTotal : a.portForwardsFromAddons;
  return {used, included + addon};
}

// The provider is kept by reference and must outlive this object.
AllocationDetailController::AllocationDetailController(StaticIpProvider& provider, qint64 allocationId, Actions actions,
                                                       QObject* parent)
    : QObject(parent), m_provider(provider), m_allocationId(allocationId), m_actions(std::move(actions)) {
  connect(&m_provider, &StaticIpProvider::changed, this, &AllocationDetailController::changed);
}

void AllocationDetailController::setLanguage(const QString& language) {
  if (m_language.set(language)) emit changed();
}

// Gives digits in the style of the chosen language, for display only; text meant for the clipboard
// uses QString::number instead.
QString AllocationDetailController::number(qint64 value) const {
  return ui::RtlHelper::formatNumber(m_language.code(), QVariant::fromValue(value));
}

bool AllocationDetailController::found() const { return m_provider.getAllocationById(m_allocationId).has_value(); }

QVariantMap AllocationDetailController::addressCard() const {
  const auto allocation = m_provider.getAllocationById(m_allocationId);
  if (!allocation) return {};
  const auto region = m_provider.getRegionInfo(allocation->region);
  // Without region information the card shows the US flag and uses the raw region code as its
  // title.
  QVariantMap card{{"flag", flagOrEmpty(region ? region->countryCode : QStringLiteral("US"))},
                   {"title", region ? region->displayName : allocation->region},
                   {"badge", StaticIpScreenController::statusBadge(allocation->status)},
                   {"address", allocation->publicIp},
                   {"allocated", ui::RtlHelper::formatDate(m_language.code(), allocation->allocatedAt)}};
  // The latency key is left out when nothing was measured, so QML has to allow for its absence.
  if (region && region->latencyMs) card.insert("latency", m_language.texts().msLatency(number(*region->latencyMs)));
  return card;
}

QVariantMap AllocationDetailController::limits() const {
  const auto allocation = m_provider.getAllocationById(m_allocationId);
  if (!allocation) return {};
  const auto [used, total] = usedAndTotal(*allocation);
  const qint64 addon = allocation->portForwardLimits ? allocation->portForwardLimits->addonTotal
                                                     : allocation->portForwardsFromAddons;
  const auto& l = m_language.texts();
  // The total is tested first to avoid dividing by zero, and the clamp keeps the bar within its
  // range. 3 used of 4 gives 0.75, 5 of 4 gives 1.0, and a total of 0 gives 0.0 while "full" is
  // still true.
  QVariantMap card{{"progress", total > 0 ? std::clamp(double(used) / double(total), 0.0, 1.0) : 0.0},
                   {"full", used >= total},
                   {"used", l.usedOfTotal(used, total)},
                   {"available", l.availableCount(total - used)},
                   {"noneLeft", total - used <= 0}};
  if (addon > 0) card.insert("addon", l.includesAddonPorts(addon));
  return card;
}

QVariantList AllocationDetailController::rules() const {
  QVariantList cards;
  const auto allocation = m_provider.getAllocationById(m_allocationId);
  if (!allocation) return cards;
  for (const PortForwardRule& r : allocation->portForwardRules) {
    // Ports are formatted for reading, while "id" stays a plain value because QML hands it back to
    // copyRule, toggleRule and deleteRule.
    cards.append(QVariantMap{{"id", r.id},
                             {"protocol", QString::fromLatin1(kProtocolLabels[static_cast<int>(r.protocol)])},
                             {"external", number(r.externalPort)},
                             {"internal", number(r.internalPort)},
                             {"description", r.description.value_or(QString())},
                             {"badge", ruleBadge(r.status)},
                             {"enabled", r.enabled},
                             {"deleteMessage", m_language.texts().deletePortForwardMessage(r.externalPort)}});
  }
  return cards;
}

QCoro::Task<void> AllocationDetailController::refreshNow() {
  // whileBusy gets the flag, a watch on this object and the signal that announces the flag, so
  // "refreshing" can follow the reload without relying on the screen staying open.
  return whileBusy(m_refreshing, m_lifetime.watch(), [this] { emit changed(); }, m_provider.refresh());
}

QObject* AllocationDetailController::createSheetController(QObject* sheet) {
  const QPointer<QObject> shown(sheet);
  // The two callbacks can run after the sheet or this screen was destroyed, as the creation goes
  // on once the sheet is closed. Each therefore holds a QPointer, which turns null with its
  // object, and does nothing in that case.
  const QPointer<AllocationDetailController> screen(this);
  auto* controller = new PortForwardSheetController(
      m_provider, m_allocationId,
      PortForwardSheetController::Actions{
          [shown] {
            // The method is found by name and argument types, and an untyped parameter of a QML
            // function is a QVariant, so an empty one is passed.
            if (shown) QMetaObject::invokeMethod(shown, "close", Q_ARG(QVariant, QVariant()));
          },
          [screen](const QString& message, bool isError) {
            if (screen) screen->m_actions.message(message, isError ? QStringLiteral("error") : QStringLiteral("success"));
          }},
      sheet);
  // Without a source the controller's device list stays empty.
  if (m_lanDevices) controller->followDevices(*m_lanDevices);
  return controller;
}

void AllocationDetailController::copyAddress() {
  const auto allocation = m_provider.getAllocationById(m_allocationId);
  if (!allocation) return;
  m_actions.clipboard(allocation->publicIp);
  m_actions.message(m_language.texts().ipCopiedToClipboard(), QStringLiteral("info"));
}

void AllocationDetailController::copyRule(qint64 ruleId) {
  const auto allocation = m_provider.getAllocationById(m_allocationId);
  if (!allocation) return;
  const auto& rules = allocation->portForwardRules;
  const auto rule = std::find_if(rules.begin(), rules.end(), [&](const PortForwardRule& r) { return r.id == ruleId; });
  // The rule may have vanished since its card was drawn; then nothing is copied and no message
  // appears.
  if (rule == rules.end()) return;
  const QString text = allocation->publicIp + QLatin1Char(':') + QString::number(rule->externalPort);
  m_actions.clipboard(text);
  m_actions.message(m_language.texts().copiedText(text), QStringLiteral("info"));
}

QCoro::Task<void> AllocationDetailController::toggleRuleNow(qint64 ruleId, bool enabled) {
  // Nothing of this object is used after the wait, so no lifetime watch is needed. The outcome is
  // not reported from here.
  co_await m_provider.togglePortForward(m_allocationId, enabled, ruleId);
}

QCoro::Task<void> AllocationDetailController::deleteRuleNow(qint64 ruleId) {
  // The watch has to be taken before the wait, since afterwards m_lifetime itself may be gone.
  const Lifetime::Watch watch = m_lifetime.watch();
  const bool deleted = co_await m_provider.deletePortForward(m_allocationId, ruleId);
  if (!watch.alive()) co_return;
  const auto& l = m_language.texts();
  if (deleted) {
    m_actions.message(l.portForwardDeleted(), QStringLiteral("success"));
  } else {
    // The provider's own error text wins; the general sentence is used only when there is none.
    m_actions.message(m_provider.error().value_or(l.failedToDeletePortForward()), QStringLiteral("error"));
  }
}

QCoro::Task<void> AllocationDetailController::releaseNow() {
  const Lifetime::Watch watch = m_lifetime.watch();
  const bool released = co_await m_provider.releaseStaticIp(m_allocationId);
  if (!watch.alive()) co_return;
  const auto& l = m_language.texts();
  if (released) {
    const QString text = l.staticIpReleased();
    // Going back may destroy this controller along with its screen. The text and the callbacks are
    // copied first, so the message can still be shown after back() returns.
    const auto actions = m_actions;
    actions.back();
    actions.message(text, QStringLiteral("success"));
  } else {
    m_actions.message(m_provider.error().value_or(l.failedToReleaseIp()), QStringLiteral("error"));
  }
}

}  // namespace brelmx

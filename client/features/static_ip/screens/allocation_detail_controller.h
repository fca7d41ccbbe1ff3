#pragma once

#include <QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QVariantList>
#include <QVariantMap>
#include <functional>

#include "core/utils/lifetime.h"
#include "features/static_ip/records/static_ip_allocation.h"
#include "presentation/localization/screen_language.h"

namespace brelmx {

class LanDeviceSource;
class StaticIpProvider;

// Every decision of one allocation's screen over the provider's dashboard: the address card,
// the limits, the rule cards and what copy, toggle, delete and release do. Deletions and the
// release come here after the user confirmed them.
class AllocationDetailController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by StaticIpFeature")
  Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY changed)
  Q_PROPERTY(qint64 allocationId READ allocationId CONSTANT)
  Q_PROPERTY(bool found READ found NOTIFY changed)
  Q_PROPERTY(QVariantMap addressCard READ addressCard NOTIFY changed)
  Q_PROPERTY(QVariantMap limits READ limits NOTIFY changed)
  Q_PROPERTY(QVariantList rules READ rules NOTIFY changed)
  // From a pull until the reload is done.
  Q_PROPERTY(bool refreshing READ refreshing NOTIFY changed)

 public:
  struct Actions {
    std::function<void()> back;
    // `kind` is "success", "error" or "info".
    std::function<void(const QString& message, const QString& kind)> message;
    std::function<void(const QString& text)> clipboard;
    // Shows the network scanner above the add-port-forward sheet.
    std::function<void()> openScanner;
  };

  // The flag of an upper-case two-letter code; empty for any other length.
  static QString flagOrEmpty(const QString& code);
  // Used and total rules, the limits record winning over the allocation's own counts.
  static std::pair<qint64, qint64> usedAndTotal(const StaticIpAllocation& allocation);

  AllocationDetailController(StaticIpProvider& provider, qint64 allocationId, Actions actions,
                             QObject* parent = nullptr);

  QString language() const { return m_language.name(); }
  void setLanguage(const QString& language);
  qint64 allocationId() const { return m_allocationId; }
  // The devices the add-port-forward sheet offers; without a source it offers a scan only.
  void setLanDevices(LanDeviceSource* source) { m_lanDevices = source; }
  bool found() const;
  QVariantMap addressCard() const;
  QVariantMap limits() const;
  QVariantList rules() const;
  bool refreshing() const { return m_refreshing; }

  Q_INVOKABLE void refresh() { refreshNow(); }
  QCoro::Task<void> refreshNow();
  Q_INVOKABLE void back() { m_actions.back(); }
  Q_INVOKABLE void openScanner() { m_actions.openScanner(); }
  // The add-port-forward sheet's controller, owned by the sheet: it closes the sheet and reports
  // the creation here while this screen is shown.
  Q_INVOKABLE QObject* createSheetController(QObject* sheet);
  Q_INVOKABLE void copyAddress();
  // "<address>:<external port>" in plain digits.
  Q_INVOKABLE void copyRule(qint64 ruleId);
  Q_INVOKABLE void toggleRule(qint64 ruleId, bool enabled) { toggleRuleNow(ruleId, enabled); }
  QCoro::Task<void> toggleRuleNow(qint64 ruleId, bool enabled);
  Q_INVOKABLE void deleteRule(qint64 ruleId) { deleteRuleNow(ruleId); }
  QCoro::Task<void> deleteRuleNow(qint64 ruleId);
  Q_INVOKABLE void release() { releaseNow(); }
  QCoro::Task<void> releaseNow();

 signals:
  void changed();

 private:
  QString number(qint64 value) const;

  StaticIpProvider& m_provider;
  qint64 m_allocationId;
  Actions m_actions;
  ScreenLanguage m_language;
  LanDeviceSource* m_lanDevices = nullptr;
  bool m_refreshing = false;
  Lifetime m_lifetime;
};

}  // namespace brelmx

#pragma once

#include <QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QPointer>
#include <QVariantList>
#include <QVariantMap>
#include <functional>

#include "core/utils/lifetime.h"
#include "features/profile/services/services_sources.h"
#include "presentation/localization/screen_language.h"

namespace brelmx {

class ServicesChatSheet;

// The services page: how many of the account's four services are active, one card per
// service (VPN, Smart DNS, the AI assistant, the mesh) with its state, three selling points and
// its button, the quick actions, and the AI chat sheet. It holds nothing of its own but the
// open sheet; every figure is read from the sources when the view asks.
class ServicesScreenController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by ProfileFeature")
  Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY changed)
  Q_PROPERTY(QString title READ title NOTIFY changed)
  // {title, count, active, pill}.
  Q_PROPERTY(QVariantMap overview READ overview NOTIFY changed)
  // Each {id ("vpn", "dns", "ai", "mesh"), icon, tone ("accent", "success"), title, subtitle,
  // status, statusTone ("success", "muted", "accent"), features [3], button, badge, tappable}.
  Q_PROPERTY(QVariantList cards READ cards NOTIFY changed)
  Q_PROPERTY(QString quickActionsTitle READ quickActionsTitle NOTIFY changed)
  // Each {icon, label}.
  Q_PROPERTY(QVariantList quickActions READ quickActions NOTIFY changed)
  Q_PROPERTY(bool refreshing READ refreshing NOTIFY changed)

 public:
  struct Sources {
    std::function<bool()> vpnConnected;
    // Empty without a server.
    std::function<QString()> serverName;
    std::function<void()> disconnect;
    std::function<bool()> dnsProtected;
    // 0 while not loaded.
    std::function<qint64()> dnsQueries;
    std::function<QCoro::Task<void>()> loadDnsStats;
    ServicesAi ai;
    ServicesMesh mesh;
    std::function<void(const QString&)> push;
    // Pops this page.
    std::function<void()> leave;
    // The main shell's wallet page on its first sub-tab.
    std::function<void()> goToWallet;
  };

  static constexpr int kServices = 4;

  explicit ServicesScreenController(Sources sources, QObject* parent = nullptr);
  ~ServicesScreenController() override;

  const QString& language() const { return m_language.name(); }
  void setLanguage(const QString& language);
  QString title() const;
  int activeCount() const;
  QVariantMap overview() const;
  QVariantList cards() const;
  QString quickActionsTitle() const;
  QVariantList quickActions() const;
  bool refreshing() const { return m_refreshes > 0; }
  const ServicesAi& ai() const { return m_sources.ai; }

  // The first loading as the page opens; none of it is awaited.
  Q_INVOKABLE void start();
  // The AI, DNS and mesh data again, side by side; the header's button and the pull both start
  // a new set, even while one runs.
  Q_INVOKABLE void refresh();
  QCoro::Task<void> refreshAll();
  Q_INVOKABLE void back();
  Q_INVOKABLE void buttonTapped(const QString& id);
  Q_INVOKABLE void cardTapped(const QString& id);
  Q_INVOKABLE void quickActionTapped(int index);
  // A new, empty conversation each time; this controller's until closeChat or the next opening.
  Q_INVOKABLE QObject* openChat();
  Q_INVOKABLE void closeChat();

 signals:
  void changed();

 private:
  QVariantMap vpnCard() const;
  QVariantMap dnsCard() const;
  QVariantMap aiCard() const;
  QVariantMap meshCard() const;

  Sources m_sources;
  ScreenLanguage m_language;
  int m_refreshes = 0;
  QPointer<ServicesChatSheet> m_chat;
  Lifetime m_lifetime;
};

// The chat sheet's own conversation with the assistant: empty when it opens, dropped when it
// closes. Only the send button sends.
class ServicesChatSheet : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY changed)
  Q_PROPERTY(QString title READ title NOTIFY changed)
  Q_PROPERTY(QString credits READ credits NOTIFY changed)
  // {title, body} while the conversation is empty.
  Q_PROPERTY(QVariantMap empty READ empty NOTIFY changed)
  // Each {user, text}, oldest first.
  Q_PROPERTY(QVariantList messages READ messages NOTIFY changed)
  Q_PROPERTY(QString hint READ hint NOTIFY changed)
  Q_PROPERTY(bool sending READ sending NOTIFY changed)
  Q_PROPERTY(QString draft READ draft WRITE setDraft NOTIFY draftChanged)

 public:
  explicit ServicesChatSheet(const ServicesAi& ai, const QString& language, QObject* parent = nullptr);
  ~ServicesChatSheet() override;

  const QString& language() const { return m_language.name(); }
  void setLanguage(const QString& language);
  QString title() const;
  QString credits() const;
  QVariantMap empty() const;
  QVariantList messages() const { return m_messages; }
  QString hint() const;
  bool sending() const;
  const QString& draft() const { return m_draft; }
  void setDraft(const QString& text);

  // Blanks send nothing and stay in the field; while a message is under way nothing is sent.
  Q_INVOKABLE void send();

 signals:
  void changed();
  void draftChanged();

 private:
  QCoro::Task<void> sendText(QString text);
  void append(bool user, const QString& text);

  const ServicesAi& m_ai;
  ScreenLanguage m_language;
  QVariantList m_messages;
  QString m_draft;
  Lifetime m_lifetime;
};

}  // namespace brelmx

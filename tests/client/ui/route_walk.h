#pragma once

// The places a walk over the signed-in program opens, one after the other: the home page, the
// main pages through the bar, every route of the route table (with an argument of the backend's
// data where the route needs one) and the sheets that show backend lists.
#include <QQuickItem>
#include <QQuickWindow>
#include <QStringList>
#include <QVariantMap>
#include <QTest>

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "app.h"
#include "presentation/navigation/app_navigator.h"
#include "presentation/navigation/app_routes.h"
#include "presentation/navigation/app_shell.h"
#include "qml_view_harness.h"

namespace brelmx::testing {

struct WalkStop {
  QString name;
  std::function<void()> open;
  // Back to the page the stop started from.
  std::function<void()> close;
};

class RouteWalk {
 public:
  // The body of the backend's answer to a GET of `path` as the signed-in user; empty unless 200.
  using Fetch = std::function<std::string(const std::string& path)>;

  RouteWalk(App& app, Fetch fetch) : m_app(app), m_fetch(std::move(fetch)) {}

  // The id of the first item the backend lists at `path`, found as `data`, `data.<list>` or
  // `<list>`; empty when there is none.
  std::string firstId(const std::string& path, const std::string& list) const {
    const nlohmann::json body = nlohmann::json::parse(m_fetch(path), nullptr, false);
    if (!body.is_object()) return {};
    const nlohmann::json& data = body.contains("data") ? body.at("data") : body;
    const nlohmann::json items = data.is_array() ? data : data.value(list, nlohmann::json::array());
    if (!items.is_array() || items.empty() || !items.at(0).contains("id")) return {};
    const nlohmann::json& id = items.at(0).at("id");
    return id.is_string() ? id.get<std::string>() : std::to_string(id.get<long long>());
  }

  // Routes no walk opens, and why.
  static const QStringList& notWalked() {
    static const QStringList routes{
        QStringLiteral("/"),                // the gate: signed in, the home page the walk starts on
        QStringLiteral("/login"),           // shows no outside text
        QStringLiteral("/qr-scanner"),      // needs a camera
        QStringLiteral("/scanner/device"),  // built from a device the LAN scan found, not from the backend
    };
    return routes;
  }

  QQuickItem* root() const { return m_app.window()->contentItem(); }
  QQuickItem* find(const char* name) const { return findItemInTree(root(), QString::fromLatin1(name)); }
  AppShell& shell() const { return *m_app.shell(); }

  void pushRoute(const QString& route, const QVariant& argument = {}) { shell().navigator()->pushNamed(route, argument); }
  // Back from `route`, unless its page already left on its own (one hands over to a tab); a page
  // that stays is kept in stuck().
  void popRoute(const QString& route) {
    const QStringList routes = shell().navigator()->routes();
    if (routes.isEmpty() || routes.last() != route) return;
    shell().navigator()->pop();
    if (!QTest::qWaitFor([&] { return shell().navigator()->routes().size() < routes.size(); }, 5000)) m_stuck << route;
  }
  const QStringList& stuck() const { return m_stuck; }
  QObject* mainShellController() const {
    QQuickItem* main = find("mainShell");
    return main ? main->property("controller").value<QObject*>() : nullptr;
  }
  void selectTab(int tab) { QMetaObject::invokeMethod(mainShellController(), "selectTab", Q_ARG(int, tab)); }
  // The home page, as a back action brings it: the mesh page's bar shows its own sub-pages, so
  // the main pages are chosen from home.
  void goHome() {
    for (int step = 0; step < 3; ++step) {
      bool home = false;
      QMetaObject::invokeMethod(mainShellController(), "backRequested", Q_RETURN_ARG(bool, home));
      if (home) return;
      QTest::qWait(300);
    }
  }
  // The main page at bar position `tab`, chosen from home.
  void showTab(int tab) {
    goHome();
    selectTab(tab);
  }
  // Closes whatever sheets and dialogs lie over the window.
  void closeSheets() {
    QQuickItem* host = find("feedbackHost");
    for (QQuickItem* sheet : host ? host->childItems() : QList<QQuickItem*>{}) {
      if (sheet->metaObject()->indexOfMethod("close(QVariant)") >= 0) {
        QMetaObject::invokeMethod(sheet, "close", Q_ARG(QVariant, QVariant()));
      }
    }
    QTest::qWait(400);
  }
  // The main page that holds the wallet, shown through the bar.
  QQuickItem* showWalletPage() {
    const int pages = mainShellController()->property("tabs").toList().size();
    for (int tab = 0; tab < pages; ++tab) {
      showTab(tab);
      QTest::qWait(600);
      QQuickItem* wallet = find("walletScreen");
      if (wallet && wallet->isVisible()) return wallet;
    }
    return nullptr;
  }

  QList<WalkStop> stops() {
    QList<WalkStop> list;
    list << WalkStop{QStringLiteral("home"), [this] { goHome(); }, [] {}};
    // The main pages, through the bar.
    goHome();
    const int pages = mainShellController() ? mainShellController()->property("tabs").toList().size() : 0;
    for (int tab = 1; tab < pages; ++tab) {
      list << WalkStop{QStringLiteral("tab %1").arg(tab), [this, tab] { showTab(tab); }, [this] { goHome(); }};
    }
    // The fixed routes, and the generated ones with an argument of the seeded data.
    const QVariantMap arguments{
        {QStringLiteral("/support/category"), QStringLiteral("connection")},
        {QStringLiteral("/support/article"), QStringLiteral("fixing-connection-problems")},
        {QStringLiteral("/support/docs-article"), QStringLiteral("connection-keeps-failing")},
        {QStringLiteral("/support/docs-category"), QStringLiteral("troubleshoot")},
        {QStringLiteral("/support/tickets/detail"),
         QString::fromStdString(firstId("/api/v1/support/tickets", "tickets")).toInt()},
        {QStringLiteral("/support/community/post"),
         QString::fromStdString(firstId("/api/v1/community/posts", "posts"))},
        {QStringLiteral("/support/tutorial"),
         QString::fromStdString(firstId("/api/v1/community/tutorials", "tutorials"))},
        {QStringLiteral("/static-ip/allocation"),
         QString::fromStdString(firstId("/api/v1/staticip/dashboard", "allocations")).toInt()},
    };
    for (const QString& route : AppRoutes::names()) {
      if (notWalked().contains(route)) continue;
      const QVariant argument = arguments.value(route);
      list << WalkStop{route, [this, route, argument] { pushRoute(route, argument); }, [this, route] { popRoute(route); }};
    }
    // The sheets: the wallet's gift and history, the referral history, a chat with a reply.
    for (const char* sheet : {"openGift", "openHistory"}) {
      list << WalkStop{QStringLiteral("wallet %1").arg(QString::fromLatin1(sheet)),
                       [this, sheet] {
                         QQuickItem* wallet = showWalletPage();
                         if (wallet) QMetaObject::invokeMethod(wallet, sheet);
                       },
                       [this] {
                         closeSheets();
                         goHome();
                       }};
    }
    list << WalkStop{QStringLiteral("referral history sheet"),
                     [this] {
                       pushRoute(QStringLiteral("/referrals"));
                       QTest::qWait(1200);
                       QQuickItem* screen = find("referralScreen");
                       if (screen) QMetaObject::invokeMethod(screen->property("controller").value<QObject*>(), "openHistory");
                     },
                     [this] {
                       closeSheets();
                       popRoute(QStringLiteral("/referrals"));
                     }};
    list << WalkStop{QStringLiteral("chat with a reply"),
                     [this] {
                       pushRoute(QStringLiteral("/support/chat"));
                       QTest::qWait(1200);
                       QQuickItem* screen = find("assistantChatScreen");
                       if (screen) QMetaObject::invokeMethod(screen->property("controller").value<QObject*>(), "sendStarter", Q_ARG(int, 0));
                       QTest::qWait(1500);
                     },
                     [this] { popRoute(QStringLiteral("/support/chat")); }};
    return list;
  }

  // A stop's name as part of a file name: "/support/tickets" is "support-tickets".
  static QString fileName(const QString& stop) {
    QString name = stop.startsWith(QLatin1Char('/')) ? stop.mid(1) : stop;
    return name.replace(QLatin1Char('/'), QLatin1Char('-')).replace(QLatin1Char(' '), QLatin1Char('-'));
  }

 private:
  App& m_app;
  Fetch m_fetch;
  QStringList m_stuck;
};

}  // namespace brelmx::testing

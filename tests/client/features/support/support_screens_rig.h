/*
 * Builds the support features' services over one devserver, so a test can make screen controllers
 * from ready parts. The API clients reach `server`, `provider` joins them with diagnostics and
 * stored conversations, and `navigator` starts at `/home`.
 */
#pragma once

#include <QList>
#include <QUrl>

#include "core/services/diagnostics_service.h"
#include "core/services/preferences_store.h"
#include "features/support/chat/ai_conversation_storage.h"
#include "features/support/diagnostics/diagnostics_collector.h"
#include "features/support/screens/support_hub_controller.h"
#include "features/support/status/status_service.h"
#include "features/support/support_provider.h"
#include "presentation/navigation/app_navigator.h"
#include "support_devserver_rig.h"

namespace brelmx::testing {

// The support screens over the devserver's seeded content, with the controllers built here.
struct SupportScreensRig {
  SupportScreensRig() { navigator.pushNamed(QStringLiteral("/home")); }

  // Members are initialised in this order and destroyed in reverse: `server` comes first because
  // later members take its client and origin, and `provider` follows the parts it is built from.
  SupportDevserverRig server;
  DiagnosticsService errors;
  DiagnosticsCollector diagnostics{errors, [] { return DiagnosticsCollector::Package{"1.0.0", "7"}; },
                                   [] { return QList<ConnectivityResult>{ConnectivityResult::ethernet}; }};
  AIConversationStorage conversations{PreferencesStore::instance()};
  SupportApi support{server.stack.client};
  DocsHelpApi docs{server.docsOrigin()};
  SupportProvider provider{SupportProvider::Parts{support, docs, diagnostics, conversations, {}, {}}};
  StatusService status{server.stack.client};
  AppNavigator navigator;
  QList<QUrl> opened;
  // The first callback captures `this`, so the rig must outlive any copy of it.
  SupportHubController::Host host() {
    return {[this](const QUrl& url) {
              opened << url;
              return true;
            },
            [](const QString&) {}, [](const QString&, const QString&) { return false; }};
  }
};

}  // namespace brelmx::testing

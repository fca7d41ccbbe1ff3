#pragma once

// The client's static QML modules, registered before the first engine is made: the app, the UI
// kit, the messages and every add-on feature. Each program includes it in one file only (the program
// and the end-to-end tests in their main's, the batched screen tests through
// tests/client/app_qml_plugins.cpp): each include registers them again.
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(BrelmXPlugin)
Q_IMPORT_QML_PLUGIN(BrelmXAppPlugin)
Q_IMPORT_QML_PLUGIN(BrelmXUiPlugin)
Q_IMPORT_QML_PLUGIN(BrelmXStylePlugin)
Q_IMPORT_QML_PLUGIN(BrelmXL10nPlugin)
Q_IMPORT_QML_PLUGIN(BrelmXMeshPlugin)
Q_IMPORT_QML_PLUGIN(BrelmXSecurityPlugin)
Q_IMPORT_QML_PLUGIN(BrelmXSecurityToolsPlugin)
Q_IMPORT_QML_PLUGIN(BrelmXProfilePlugin)
Q_IMPORT_QML_PLUGIN(BrelmXAdsPlugin)
Q_IMPORT_QML_PLUGIN(BrelmXReferralPlugin)
Q_IMPORT_QML_PLUGIN(BrelmXSettingsPlugin)
Q_IMPORT_QML_PLUGIN(BrelmXScannerPlugin)
Q_IMPORT_QML_PLUGIN(BrelmXSmartDnsPlugin)
Q_IMPORT_QML_PLUGIN(BrelmXStaticIpPlugin)
Q_IMPORT_QML_PLUGIN(BrelmXUsagePlugin)
Q_IMPORT_QML_PLUGIN(BrelmXSupportPlugin)
Q_IMPORT_QML_PLUGIN(BrelmXWalletPlugin)
Q_IMPORT_QML_PLUGIN(BrelmXLedgerPlugin)
Q_IMPORT_QML_PLUGIN(BrelmXCommunityPlugin)
Q_IMPORT_QML_PLUGIN(BrelmXAssistantPlugin)

// The features that add to the start-up (singletons, a part of the root view) join it here,
// before main runs.
#include "features/ads/ads_feature.h"
#include "features/assistant/assistant_feature.h"
#include "features/community/community_feature.h"
#include "features/ledger/ledger_feature.h"
#include "features/mesh/mesh_feature.h"
#include "features/profile/profile_feature.h"
#include "features/referral/referral_feature.h"
#include "features/scanner/scanner_feature.h"
#include "features/security/security_feature.h"
#include "features/smart_dns/smart_dns_feature.h"
#include "features/static_ip/static_ip_feature.h"
#include "features/usage/usage_feature.h"
#include "features/wallet/wallet_feature.h"

inline const bool kBrelmxFeaturesJoined =
    (brelmx::ProfileFeature::joinStartup(), brelmx::SmartDnsFeature::joinStartup(), brelmx::StaticIpFeature::joinStartup(),
     brelmx::UsageFeature::joinStartup(), brelmx::ScannerFeature::joinStartup(), brelmx::MeshFeature::joinStartup(),
     brelmx::WalletFeature::joinStartup(), brelmx::SecurityFeature::joinStartup(),
     brelmx::AdsFeature::joinStartup(), brelmx::ledger::LedgerFeature::joinStartup(),
     brelmx::community::CommunityFeature::joinStartup(), brelmx::AssistantFeature::joinStartup(),
     brelmx::ReferralFeature::joinStartup(), true);


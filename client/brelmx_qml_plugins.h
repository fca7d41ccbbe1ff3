#pragma once

// The client's static QML modules, registered before the first engine is made: the app, the UI
// kit, the messages and every add-on feature. The program and the screen tests include it once,
// in the file that holds their main: each include registers them again.
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(BrelmXPlugin)
Q_IMPORT_QML_PLUGIN(BrelmXUiPlugin)
Q_IMPORT_QML_PLUGIN(BrelmXStylePlugin)
Q_IMPORT_QML_PLUGIN(BrelmXL10nPlugin)
Q_IMPORT_QML_PLUGIN(BrelmXAdsPlugin)
Q_IMPORT_QML_PLUGIN(BrelmXReferralPlugin)
Q_IMPORT_QML_PLUGIN(BrelmXSettingsPlugin)
Q_IMPORT_QML_PLUGIN(BrelmXSmartDnsPlugin)
Q_IMPORT_QML_PLUGIN(BrelmXSupportPlugin)

// The features that add to the start-up (singletons, a part of the root view) join it here,
// before main runs.
#include "features/smart_dns/smart_dns_feature.h"

inline const bool kBrelmxFeaturesJoined = (brelmx::SmartDnsFeature::joinStartup(), true);


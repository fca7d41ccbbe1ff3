/*
 * Returns strings fixed at build time: the version, build number and device id key come from
 * macros, with fallbacks here for a build that does not define them.
 */
#include "core/config/app_info.h"

#ifndef BRELMX_APP_VERSION
#define BRELMX_APP_VERSION "0.0.0"
#endif
#ifndef BRELMX_DEVICE_ID_KEY
#define BRELMX_DEVICE_ID_KEY "brelmvpn-device-id-v1"
#endif
#ifndef BRELMX_APP_BUILD
#define BRELMX_APP_BUILD "0"
#endif

namespace brelmx {

QString AppInfo::version() { return QStringLiteral(BRELMX_APP_VERSION); }

QString AppInfo::buildNumber() { return QStringLiteral(BRELMX_APP_BUILD); }

QString AppInfo::packageIdentifier() { return QStringLiteral("com.brelm.vpn"); }

QString AppInfo::deviceIdKey() { return QStringLiteral(BRELMX_DEVICE_ID_KEY); }

}  // namespace brelmx

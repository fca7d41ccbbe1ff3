/*
 * Puts the routes of each API area on one router, giving all of them the same context. Most areas
 * stand alone, but the assistant's usage object goes on to support and the usage area's ledger
 * goes on to two later areas, so those calls depend on order.
 */
#include "api/routes.h"

namespace brelmvpn::devserver {

void registerAllRoutes(Router& router, ApiContext& ctx) {
  registerHealthRoutes(router, ctx);
  registerGeoRoutes(router, ctx);
  registerAuthRoutes(router, ctx);
  registerUsersRoutes(router, ctx);
  registerAppReportsRoutes(router, ctx);
  registerSmartConnectRoutes(router, ctx);
  registerDevRoutes(router, ctx);
  registerServersRoutes(router, ctx);
  registerBridgesRoutes(router, ctx);
  registerConnectionsRoutes(router, ctx);
  registerWireGuardRoutes(router, ctx);
  registerBrelmConnectRoutes(router, ctx);
  registerSshRoutes(router, ctx);
  registerVlessRoutes(router, ctx);
  registerOAuthRoutes(router, ctx);
  registerQrLoginRoutes(router, ctx);
  registerSecurityRoutes(router, ctx);
  registerSettingsRoutes(router, ctx);
  registerSmartDnsRoutes(router, ctx);
  // The inner call runs first, as an argument, so the assistant's routes are registered before the
  // support ones.
  registerSupportRoutes(router, ctx, registerAssistantRoutes(router, ctx));
  registerScannerRoutes(router, ctx);
  registerMeshRoutes(router, ctx);
  registerBrelmGuardRoutes(router, ctx);
  registerModelServerRoutes(router, ctx);
  registerStaticIpRoutes(router, ctx);
  // This must stay above the ledger and wallet calls, which both take this same ledger.
  const auto credits = registerUsageRoutes(router, ctx);
  registerLedgerRoutes(router, ctx, credits);
  registerProfileRoutes(router, ctx);
  registerAdsRoutes(router, ctx);
  registerReferralRoutes(router, ctx);
  registerWalletRoutes(router, ctx, credits);
  registerCommunityRoutes(router, ctx);
}

}  // namespace brelmvpn::devserver

/*
 * Declares one registration function per API area, each adding its handlers to the router it is
 * given. Two of them also return a shared object that other areas take as a parameter, which fixes
 * the order in which a caller can run them. A new area needs its declaration here and its call in
 * the function that registers them all.
 */
#pragma once

#include "api/api_context.h"
#include "core/router.h"

#include <memory>

namespace brelmvpn::devserver {

// Forward declarations are enough here because the signatures just pass shared pointers; code that
// creates or uses these objects needs the full class.
class AssistantUsage;
class CreditLedger;

void registerHealthRoutes(Router& router, ApiContext& ctx);
void registerGeoRoutes(Router& router, ApiContext& ctx);
void registerAuthRoutes(Router& router, ApiContext& ctx);
void registerUsersRoutes(Router& router, ApiContext& ctx);
void registerDevRoutes(Router& router, ApiContext& ctx);
void registerServersRoutes(Router& router, ApiContext& ctx);
// The servers GET /api/v1/servers lists.
Json listedServers(const ApiContext& ctx);
void registerBridgesRoutes(Router& router, ApiContext& ctx);
void registerConnectionsRoutes(Router& router, ApiContext& ctx);
void registerAppReportsRoutes(Router& router, ApiContext& ctx);
void registerSmartConnectRoutes(Router& router, ApiContext& ctx);
void registerWireGuardRoutes(Router& router, ApiContext& ctx);
void registerBrelmConnectRoutes(Router& router, ApiContext& ctx);
void registerSshRoutes(Router& router, ApiContext& ctx);
void registerOAuthRoutes(Router& router, ApiContext& ctx);
void registerQrLoginRoutes(Router& router, ApiContext& ctx);
void registerSecurityRoutes(Router& router, ApiContext& ctx);
void registerSettingsRoutes(Router& router, ApiContext& ctx);
void registerVlessRoutes(Router& router, ApiContext& ctx);
void registerSmartDnsRoutes(Router& router, ApiContext& ctx);
// The support chat books its answers' credits on the AI service's balances.
void registerSupportRoutes(Router& router, ApiContext& ctx, std::shared_ptr<AssistantUsage> assistantUsage);
// Returns the usage object that registerSupportRoutes takes, so this one has to run first.
std::shared_ptr<AssistantUsage> registerAssistantRoutes(Router& router, ApiContext& ctx);
void registerScannerRoutes(Router& router, ApiContext& ctx);
void registerMeshRoutes(Router& router, ApiContext& ctx);
void registerBrelmGuardRoutes(Router& router, ApiContext& ctx);
void registerModelServerRoutes(Router& router, ApiContext& ctx);
void registerStaticIpRoutes(Router& router, ApiContext& ctx);
// Returns the ledger for registerLedgerRoutes and registerWalletRoutes; passing the same pointer
// to both keeps them on one object.
std::shared_ptr<CreditLedger> registerUsageRoutes(Router& router, ApiContext& ctx);
void registerLedgerRoutes(Router& router, ApiContext& ctx, std::shared_ptr<CreditLedger> credits);
void registerProfileRoutes(Router& router, ApiContext& ctx);
void registerAdsRoutes(Router& router, ApiContext& ctx);
void registerReferralRoutes(Router& router, ApiContext& ctx);
// Shares ownership of the ledger, so handlers that keep the pointer keep the ledger alive.
void registerWalletRoutes(Router& router, ApiContext& ctx, std::shared_ptr<CreditLedger> credits);
void registerCommunityRoutes(Router& router, ApiContext& ctx);

// Every area of the API, in one list.
void registerAllRoutes(Router& router, ApiContext& ctx);

}  // namespace brelmvpn::devserver

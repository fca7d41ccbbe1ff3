#include "features/support/troubleshooter/troubleshoot_flow.h"

#include "app_localizations.h"

namespace brelmx {

namespace {

using T = TroubleshootStepType;

TroubleshootStep info(QString id, QString title, QString text, QString next) {
  return {std::move(id), std::move(title), std::move(text), T::info, {}, {}, {}, std::move(next)};
}

TroubleshootStep terminal(QString id, T type, QString title, QString text) {
  return {std::move(id), std::move(title), std::move(text), type, {}, {}, {}, {}};
}

TroubleshootStep check(QString id, QString title, QString text, DiagnosticCheck check) {
  return {std::move(id), std::move(title), std::move(text), T::diagnostic, {}, {}, std::move(check), {}};
}

TroubleshootStep fix(QString id, QString title, QString text, OneTapFix fix) {
  return {std::move(id), std::move(title), std::move(text), T::autoFix, {}, std::move(fix), {}, {}};
}

QVariantMap protocol(const char* name) { return {{QStringLiteral("protocol"), QString::fromLatin1(name)}}; }

}  // namespace

const TroubleshootStep* TroubleshootFlow::getStep(const QString& id) const {
  for (const TroubleshootStep& step : steps) {
    if (step.id == id) return &step;
  }
  return nullptr;
}

QStringList TroubleshootFlow::targetStepIds() const {
  QStringList ids;
  for (const TroubleshootStep& step : steps) {
    if (step.nextStepId) ids << *step.nextStepId;
    for (const TroubleshootOption& option : step.options.value_or(QList<TroubleshootOption>{})) ids << option.nextStepId;
    if (step.diagnosticCheck) ids << step.diagnosticCheck->successStepId << step.diagnosticCheck->failureStepId;
    if (step.oneTapFix) {
      if (step.oneTapFix->successStepId) ids << *step.oneTapFix->successStepId;
      ids << step.oneTapFix->failureStepId;
    }
  }
  return ids;
}

QList<TroubleshootFlow> localizedTroubleshootFlows(const l10n::AppLocalizations& t) {
  const QString success = QStringLiteral("success");
  const QString escalate = QStringLiteral("escalate");
  QList<TroubleshootFlow> flows;

  flows << TroubleshootFlow{
      QStringLiteral("cant_connect"),
      t.troubleshootCantConnect(),
      // Fixed English in every language.
      QStringLiteral("Troubleshoot connection issues"),
      TroubleshootCategory::connectionFailed,
      {info(QStringLiteral("start"), t.troubleshootLetsFixConnection(), t.troubleshootWeWillRunChecks(),
            QStringLiteral("check_internet")),
       check(QStringLiteral("check_internet"), t.troubleshootCheckingInternet(), t.troubleshootVerifyingInternet(),
             {t.troubleshootInternetConnectivity(), DiagnosticCheckType::internetConnectivity,
              QStringLiteral("check_dns"), QStringLiteral("no_internet")}),
       fix(QStringLiteral("no_internet"), t.troubleshootNoInternet(), t.troubleshootDeviceNotConnected(),
           {t.troubleshootOpenNetworkSettings(), t.troubleshootCheckWifiMobile(), OneTapFixType::openNetworkSettings, {},
            {}, escalate}),
       check(QStringLiteral("check_dns"), t.troubleshootCheckingDns(), t.troubleshootVerifyingDns(),
             {t.troubleshootDnsResolution(), DiagnosticCheckType::dnsResolution, QStringLiteral("try_reconnect"),
              QStringLiteral("dns_issue")}),
       fix(QStringLiteral("dns_issue"), t.troubleshootDnsIssue(), t.troubleshootDnsResolutionFailing(),
           {t.troubleshootResetDns(), t.troubleshootSwitchSecureDns(), OneTapFixType::resetDns, {},
            QStringLiteral("try_reconnect"), QStringLiteral("try_protocol")}),
       fix(QStringLiteral("try_reconnect"), t.troubleshootTryingToConnect(), t.troubleshootAttemptingVpn(),
           {t.troubleshootRetryConnection(), t.troubleshootRetryEstablishing(), OneTapFixType::retryConnection, {},
            success, QStringLiteral("try_server")}),
       fix(QStringLiteral("try_server"), t.troubleshootTryDifferentServer(), t.troubleshootServerIssues(),
           {t.troubleshootSwitchServer(), t.troubleshootConnectDifferent(), OneTapFixType::switchServer, {}, success,
            QStringLiteral("try_protocol")}),
       fix(QStringLiteral("try_protocol"), t.troubleshootTryDifferentProtocol(), t.troubleshootProtocolBlocked(),
           {t.troubleshootSwitchProtocol(), t.troubleshootTryDifferentVpn(), OneTapFixType::switchProtocol,
            protocol("vless"), success, escalate}),
       terminal(success, T::success, t.troubleshootConnected(), t.troubleshootVpnWorking()),
       terminal(escalate, T::escalate, t.troubleshootNeedMoreHelp(), t.troubleshootCouldntFixAuto())},
      3,
      0.85};

  TroubleshootStep choose{QStringLiteral("choose_issue"),
                          t.troubleshootWhatsHappening(),
                          t.troubleshootSelectIssue(),
                          T::choice,
                          QList<TroubleshootOption>{{t.troubleshootSlowBrowsing(), QStringLiteral("try_server")},
                                                    {t.troubleshootSlowStreaming(), QStringLiteral("try_server")},
                                                    {t.troubleshootHighLatency(), QStringLiteral("try_closer_server")}},
                          {},
                          {},
                          {}};
  flows << TroubleshootFlow{
      QStringLiteral("slow_connection"),
      t.troubleshootSlowConnection(),
      t.troubleshootImproveSpeed(),
      TroubleshootCategory::slowConnection,
      {info(QStringLiteral("start"), t.troubleshootLetsSpeedUp(), t.troubleshootHelpBetterPerformance(),
            QStringLiteral("choose_issue")),
       choose,
       fix(QStringLiteral("try_closer_server"), t.troubleshootTryCloserServer(), t.troubleshootCloserLowerLatency(),
           {t.troubleshootFindFasterServer(), t.troubleshootConnectFastest(), OneTapFixType::switchServer, {}, success,
            QStringLiteral("try_protocol")}),
       fix(QStringLiteral("try_server"), t.troubleshootTryLessLoadedServer(), t.troubleshootServerOverloaded(),
           {t.troubleshootSwitchServer(), t.troubleshootConnectDifferent(), OneTapFixType::switchServer, {}, success,
            QStringLiteral("try_protocol")}),
       fix(QStringLiteral("try_protocol"), t.troubleshootTryWireGuard(), t.troubleshootWireGuardFastest(),
           {t.troubleshootSwitchToWireGuard(), t.troubleshootWireGuardBetterPerformance(), OneTapFixType::switchProtocol,
            protocol("wireguard"), success, escalate}),
       // Nothing here measures speed, stability or a site, so the end says what was changed.
       terminal(success, T::success, t.troubleshootConnectionChanged(), t.troubleshootSpeedNotMeasured()),
       terminal(escalate, T::escalate, t.troubleshootNeedMoreHelp(), t.troubleshootContactAdvanced())},
      2,
      0.8};

  TroubleshootStep unstable{QStringLiteral("network_issue"),
                            t.troubleshootNetworkInstability(),
                            t.troubleshootNetworkUnstable(),
                            T::manual,
                            {},
                            {},
                            {},
                            QStringLiteral("try_protocol")};
  flows << TroubleshootFlow{
      QStringLiteral("frequent_disconnects"),
      t.troubleshootKeepsDisconnecting(),
      t.troubleshootFixStability(),
      TroubleshootCategory::frequentDisconnects,
      {info(QStringLiteral("start"), t.troubleshootLetsStabilize(), t.troubleshootFindWhyDropping(),
            QStringLiteral("check_network")),
       check(QStringLiteral("check_network"), t.troubleshootCheckingNetwork(), t.troubleshootVerifyingNetworkStability(),
             {t.troubleshootNetworkStability(), DiagnosticCheckType::networkTypeCheck, QStringLiteral("try_protocol"),
              QStringLiteral("network_issue")}),
       unstable,
       fix(QStringLiteral("try_protocol"), t.troubleshootTryStableProtocol(), t.troubleshootProtocolHandlesBetter(),
           {t.troubleshootSwitchProtocol(), t.troubleshootTryDifferentVpn(), OneTapFixType::switchProtocol,
            protocol("vless"), success, QStringLiteral("try_server")}),
       fix(QStringLiteral("try_server"), t.troubleshootTryDifferentServer(), t.troubleshootServerCausesDisconnects(),
           {t.troubleshootSwitchServer(), t.troubleshootConnectMoreStable(), OneTapFixType::switchServer, {}, success,
            escalate}),
       terminal(success, T::success, t.troubleshootConnectionChanged(), t.troubleshootWatchStability()),
       terminal(escalate, T::escalate, t.troubleshootNeedMoreHelp(), t.troubleshootContactAdvancedTroubleshooting())},
      3,
      0.75};

  flows << TroubleshootFlow{
      QStringLiteral("cant_access_sites"),
      t.troubleshootCantAccessSites(),
      t.troubleshootTroubleshootBlocked(),
      TroubleshootCategory::cantAccessSites,
      {info(QStringLiteral("start"), t.troubleshootLetsUnblock(), t.troubleshootHelpAccessBlocked(),
            QStringLiteral("check_tunnel")),
       check(QStringLiteral("check_tunnel"), t.troubleshootCheckingVpnTunnel(), t.troubleshootVerifyingVpnWorking(),
             {t.troubleshootVpnTunnel(), DiagnosticCheckType::tunnelEstablishment, QStringLiteral("try_server"),
              QStringLiteral("reconnect")}),
       fix(QStringLiteral("reconnect"), t.troubleshootVpnNotConnected(), t.troubleshootLetsReconnect(),
           {t.troubleshootConnectVpn(), t.troubleshootEstablishVpnConnection(), OneTapFixType::retryConnection, {},
            success, escalate}),
       fix(QStringLiteral("try_server"), t.troubleshootTryDifferentLocation(), t.troubleshootGeoRestricted(),
           {t.troubleshootChangeLocation(), t.troubleshootConnectDifferentCountry(), OneTapFixType::switchServer, {},
            success, QStringLiteral("try_dns")}),
       fix(QStringLiteral("try_dns"), t.troubleshootTrySecureDns(), t.troubleshootDnsBlockingPreventing(),
           {t.troubleshootUseSecureDns(), t.troubleshootSwitchEncryptedDns(), OneTapFixType::resetDns, {}, success,
            escalate}),
       terminal(success, T::success, t.troubleshootConnectionChanged(), t.troubleshootOpenSiteAgain()),
       terminal(escalate, T::escalate, t.troubleshootNeedMoreHelp(), t.troubleshootContactAdvancedAssistance())},
      2,
      0.8};
  return flows;
}

}  // namespace brelmx

#include "presentation/screens/settings/bridge_help/bridge_help_content.h"

#include <iterator>

#include "app_localizations.h"

namespace brelmx {

namespace {

struct Titled {
  const char* title;
  const char* description;
};

constexpr const char* kUseCaseIcons[] = {"blocked.svg", "speedometer.svg", "shield_check.svg", "globe_off.svg"};
constexpr Titled kUseCases[] = {{"bridgeHelpDirectVpnBlocked", "bridgeHelpDirectVpnBlockedDesc"},
                                {"bridgeHelpSlowRoutes", "bridgeHelpSlowRoutesDesc"},
                                {"bridgeHelpEnhancedPrivacy", "bridgeHelpEnhancedPrivacyDesc"},
                                {"bridgeHelpNetworkRestrictions", "bridgeHelpNetworkRestrictionsDesc"}};
static_assert(std::size(kUseCaseIcons) == std::size(kUseCases));

constexpr Titled kSteps[] = {{"bridgeHelpStepLocalConnection", "bridgeHelpStepLocalConnectionDesc"},
                             {"bridgeHelpStepSecureTunnel", "bridgeHelpStepSecureTunnelDesc"},
                             {"bridgeHelpStepTrafficRelay", "bridgeHelpStepTrafficRelayDesc"},
                             {"bridgeHelpStepInternetAccess", "bridgeHelpStepInternetAccessDesc"}};

constexpr Titled kQuestions[] = {{"bridgeHelpFaqSlowerQ", "bridgeHelpFaqSlowerA"},
                                 {"bridgeHelpFaqMoreDataQ", "bridgeHelpFaqMoreDataA"},
                                 {"bridgeHelpFaqChooseServerQ", "bridgeHelpFaqChooseServerA"},
                                 {"bridgeHelpFaqProtocolsQ", "bridgeHelpFaqProtocolsA"},
                                 {"bridgeHelpFaqAlwaysNeedQ", "bridgeHelpFaqAlwaysNeedA"},
                                 {"bridgeHelpFaqDataSafeQ", "bridgeHelpFaqDataSafeA"}};

struct Problem {
  const char* problem;
  const char* solutions[4];
};
constexpr Problem kProblems[] = {
    {"bridgeHelpTroubleshootConnectionFails",
     {"bridgeHelpTroubleshootTryDifferent", "bridgeHelpTroubleshootCheckInternet",
      "bridgeHelpTroubleshootSwitchNetwork", "bridgeHelpTroubleshootRestartApp"}},
    {"bridgeHelpTroubleshootSlowSpeeds",
     {"bridgeHelpTroubleshootSelectLowLatency", "bridgeHelpTroubleshootChooseLessLoaded",
      "bridgeHelpTroubleshootOffPeak", "bridgeHelpTroubleshootEnableAuto"}},
    {"bridgeHelpTroubleshootFrequentDisconnects",
     {"bridgeHelpTroubleshootAutoSwitch", "bridgeHelpTroubleshootCheckNetwork", "bridgeHelpTroubleshootTryProtocol",
      "bridgeHelpTroubleshootUpdateApp"}}};

constexpr const char* kTips[] = {"bridgeHelpTipAutoSelect", "bridgeHelpTipLowLatency", "bridgeHelpTipServerLoad",
                                 "bridgeHelpTipProtocolFallback", "bridgeHelpTipDisableWhenTraveling"};

}  // namespace

void BridgeHelpContent::setLanguage(const QString& language) {
  if (m_language.set(language)) emit changed();
}

QString BridgeHelpContent::text(const char* key) const { return m_language.texts().byName(QString::fromLatin1(key)); }

QVariantList BridgeHelpContent::useCases() const {
  QVariantList rows;
  for (std::size_t i = 0; i < std::size(kUseCases); ++i) {
    rows.append(QVariantMap{{QStringLiteral("icon"), QStringLiteral("assets/icons/") + QLatin1String(kUseCaseIcons[i])},
                            {QStringLiteral("title"), text(kUseCases[i].title)},
                            {QStringLiteral("description"), text(kUseCases[i].description)}});
  }
  return rows;
}

QVariantList BridgeHelpContent::steps() const {
  QVariantList rows;
  int number = 0;
  for (const Titled& step : kSteps) {
    rows.append(QVariantMap{{QStringLiteral("number"), ++number},
                            {QStringLiteral("title"), text(step.title)},
                            {QStringLiteral("description"), text(step.description)}});
  }
  return rows;
}

QVariantList BridgeHelpContent::questions() const {
  QVariantList rows;
  for (const Titled& q : kQuestions) {
    rows.append(QVariantMap{{QStringLiteral("question"), text(q.title)}, {QStringLiteral("answer"), text(q.description)}});
  }
  return rows;
}

QVariantList BridgeHelpContent::problems() const {
  QVariantList rows;
  for (const Problem& p : kProblems) {
    QStringList solutions;
    for (const char* solution : p.solutions) solutions.append(QStringLiteral("• ") + text(solution));
    rows.append(QVariantMap{{QStringLiteral("problem"), text(p.problem)}, {QStringLiteral("solutions"), solutions}});
  }
  return rows;
}

QStringList BridgeHelpContent::tips() const {
  QStringList lines;
  for (const char* tip : kTips) lines.append(text(tip));
  return lines;
}

}  // namespace brelmx

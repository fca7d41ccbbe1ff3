#include "core/utils/backend_l10n.h"

#include <QRegularExpression>
#include <utility>
#include <vector>

#include "core/utils/docs_translations.h"

namespace brelmx {

namespace {

using Table = std::vector<std::pair<const char*, const char*>>;

QString norm(const QString& text) { return text.trimmed().toLower(); }

QString lookupName(const Table& table, const QString& name, const MessageLookup& localizations) {
  const QString n = norm(name);
  for (const auto& [english, key] : table) {
    if (n == QLatin1String(english)) return localizations.message(QString::fromUtf8(key)).value_or(name);
  }
  return name;
}

const Table kSupportCategories = {
    {"billing", "billingCategory"},
    {"bug", "bugReportCategory"},
    {"connection", "connection"},
};

const Table kDnsCategories = {
    {"app stores", "dnsCatAppStores"},
    {"banking", "dnsCatBanking"},
    {"banking & payment", "dnsCatBankingPayment"},
    {"banking and payment", "dnsCatBankingPayment"},
    {"classifieds", "dnsCatClassifieds"},
    {"food delivery", "dnsCatFoodDelivery"},
    {"government", "dnsCatGovernment"},
    {"payment", "dnsCatPayment"},
    {"streaming", "dnsCatStreaming"},
    {"tech & social", "dnsCatTechSocial"},
    {"tech and social", "dnsCatTechSocial"},
    {"telecom", "dnsCatTelecom"},
    {"trading & crypto", "dnsCatTradingCrypto"},
    {"trading and crypto", "dnsCatTradingCrypto"},
    {"transportation", "dnsCatTransportation"},
};

const Table kAchievements = {
    {"getting started", "achGettingStarted"},
    {"ad explorer", "achAdExplorer"},
    {"ad enthusiast", "achAdEnthusiast"},
    {"century club", "achCenturyClub"},
    {"ad champion", "achAdChampion"},
    {"ad master", "achAdMaster"},
    {"ad legend", "achAdLegend"},
    {"consistent viewer", "achConsistentViewer"},
    {"weekly warrior", "achWeeklyWarrior"},
    {"week warrior", "achWeeklyWarrior"},
    {"first steps", "achFirstSteps"},
    {"three's company", "achThreesCompany"},
    {"fortnight fighter", "achFortnightFighter"},
    {"monthly marvel", "achMonthlyMaster"},
    {"monthly master", "achMonthlyMaster"},
    {"bi-monthly beast", "achBiMonthlyBeast"},
    {"dedication", "achDedication"},
    {"daily champion", "achDailyChampion"},
    {"time investor", "achTimeInvestor"},
    {"time collector", "achTimeCollector"},
    {"time tycoon", "achTimeTycoon"},
};

const Table kTiers = {
    {"bronze", "bronzeLabel"}, {"silver", "silverLabel"},     {"gold", "goldLabel"},
    {"platinum", "platinumLabel"}, {"diamond", "diamondLabel"},
};

}  // namespace

QString BackendL10n::dnsCategory(const QString& name, const MessageLookup& localizations) {
  return lookupName(kDnsCategories, name, localizations);
}

QString BackendL10n::achievementName(const QString& name, const MessageLookup& localizations) {
  return lookupName(kAchievements, name, localizations);
}

QString BackendL10n::tierName(const QString& name, const MessageLookup& localizations) {
  return lookupName(kTiers, name, localizations);
}

QString BackendL10n::achievementDescription(const QString& description, const MessageLookup& localizations,
                                            const QString& localeName) {
  struct Pattern {
    QRegularExpression regex;
    const char* key;
  };
  constexpr auto ci = QRegularExpression::CaseInsensitiveOption;
  static const std::vector<Pattern> patterns = {
      {QRegularExpression(QStringLiteral("^Watch (\\d+) ads?$"), ci), "achWatchNAds"},
      {QRegularExpression(QStringLiteral("^Watch ads (\\d+) days? in a row$"), ci), "achWatchAdsDaysRow"},
      {QRegularExpression(QStringLiteral("^(\\d+)-day watching streak$"), ci), "achDayWatchingStreak"},
      {QRegularExpression(QStringLiteral("^Earn (\\d+) hours? of VPN time"), ci), "achEarnVpnHours"},
      {QRegularExpression(QStringLiteral("^Watch your first ad$"), ci), "achWatchFirstAd"},
      {QRegularExpression(QStringLiteral("^Watch maximum ads in one day$"), ci), "achWatchMaxAdsDay"},
  };
  const QString trimmed = description.trimmed();
  for (const Pattern& pattern : patterns) {
    const QRegularExpressionMatch match = pattern.regex.match(trimmed);
    // "$" would also accept a final newline; the trimmed text has none left.
    if (!match.hasMatch()) continue;
    QStringList args;
    if (pattern.regex.captureCount() > 0) {
      args << localizations.formatNumberForLocale(localeName, match.captured(1));
    }
    return localizations.message(QString::fromUtf8(pattern.key), args).value_or(description);
  }
  return description;
}

QString BackendL10n::docsTitle(const QString& title, const QString& languageCode) {
  const std::optional<DocsTranslation> found = findDocsTranslation(languageCode, norm(title));
  return found && !found->title.isEmpty() ? found->title : title;
}

QString BackendL10n::supportCategoryName(const QString& name, const QString& slug, const MessageLookup& localizations) {
  const QString localized = lookupName(kSupportCategories, slug, localizations);
  return localized == slug ? name : localized;
}

QString BackendL10n::docsCategoryName(const QString& name, const MessageLookup& localizations,
                                      const QString& languageCode) {
  if (norm(name) == QLatin1String("guides")) return localizations.message(QStringLiteral("docsCatGuides")).value_or(name);
  return languageCode.isEmpty() ? name : docsTitle(name, languageCode);
}

QString BackendL10n::docsCategoryDescription(const QString& name, const QString& description,
                                             const MessageLookup& localizations, const QString& languageCode) {
  if (norm(name) == QLatin1String("guides") || norm(description).startsWith(QLatin1String("get started with brelmvpn"))) {
    return localizations.message(QStringLiteral("docsCatGuidesDesc")).value_or(description);
  }
  const std::optional<DocsTranslation> found = findDocsTranslation(languageCode, norm(name));
  return found ? found->description : description;
}

}  // namespace brelmx

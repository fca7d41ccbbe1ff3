/*
 * Pins down how the security records are read from JSON and what is worked out from them, with no
 * server or screen. Each fromJson takes an ordered JSON object and either gives a record, with
 * defaults for absent and null keys, or throws JsonTypeError. The later tests build their records
 * the same way and pass them on to the scores, advice, colours and the app scanner's filtered
 * lists. No test leaves state for another, so they can run in any order.
 */
#include <gtest/gtest.h>

#include "core/utils/json_reader.h"
#include "features/security/app_security_provider.h"
#include "features/security/records/app_scan_result.h"
#include "features/security/records/pegasus_check_result.h"
#include "features/security/records/scam_stats.h"
#include "features/security/records/sms_analysis_result.h"
#include "features/security/records/threat_item.h"
#include "features/security/records/threat_lookup_result.h"
#include "features/security/records/threat_stats.h"
#include "features/security/records/url_analysis_result.h"
#include "features/security/screens/app_scanner_controller.h"
#include "features/security/threat_intel_provider.h"

namespace brelmx {
namespace BRELM_TEST_FILE {

using Json = nlohmann::ordered_json;

TEST(SecurityRecords, DefaultsForAbsentAndNullKeys) {
  // An explicit null and an absent key end alike: severity is null here, type and source are left
  // out, and each gets its default. A missing created_at still gives a valid time.
  const ThreatItem item = ThreatItem::fromJson(Json{{"id", "a"}, {"severity", nullptr}});
  EXPECT_EQ(item.severity, "medium");
  EXPECT_EQ(item.type, "unknown");
  EXPECT_EQ(item.source, "unknown");
  EXPECT_TRUE(item.createdAt.isValid());

  const AppScanResult app = AppScanResult::fromJson(Json{{"package_name", "com.x"}, {"is_malicious", nullptr}});
  // The missing name stays unset instead of being filled with the package name; that fallback
  // belongs to displayName.
  EXPECT_FALSE(app.appName.has_value());
  EXPECT_EQ(app.riskLevel, "low");
  EXPECT_FALSE(app.isMalicious);
  EXPECT_FALSE(app.hasThreats());

  const ThreatLookupResult lookup = ThreatLookupResult::fromJson(Json::object());
  // Unlike a feed item, whose severity falls back to medium, a lookup keeps a missing severity
  // unset, so the two cases stay distinguishable.
  EXPECT_FALSE(lookup.severity.has_value());
  EXPECT_TRUE(lookup.details.is_object());

  const SMSAnalysisResult sms = SMSAnalysisResult::fromJson(Json::object());
  EXPECT_FALSE(sms.isScam);
  EXPECT_EQ(sms.riskScore(), 0);
  EXPECT_TRUE(sms.recommendation.isEmpty());

  const ThreatStats stats = ThreatStats::fromJson(Json{{"by_severity", {{"critical", 3}, {"info", 9}}}});
  // ASSERT stops the test here, because the next lines index entry 1 and would read past the end
  // of a shorter list.
  ASSERT_EQ(stats.bySeverity.size(), 2u);
  EXPECT_EQ(stats.bySeverity[1].first, "info");
  EXPECT_EQ(stats.bySeverity[1].second, 9);
}

// A value of another JSON kind fails the whole record; nothing is parsed out of a text.
TEST(SecurityRecords, WrongKindsFailTheRecord) {
  // The parses are wrapped in lambdas so that each throws inside EXPECT_THROW and not while the
  // list is built. Each record holds a single wrong value, so a failure points at one key. A score
  // of 42.5 is refused, not cut to 42.
  const std::vector<std::function<void()>> parses = {
      [] { AppScanResult::fromJson(Json{{"risk_score", "42"}}); },
      [] { AppScanResult::fromJson(Json{{"risk_score", 42.5}}); },
      [] { AppScanResult::fromJson(Json{{"threats", Json::array({1})}}); },
      [] { ThreatStats::fromJson(Json{{"by_type", {{"ip", "3"}}}}); },
      [] { ThreatItem::fromJson(Json{{"created_at", "yesterday"}}); },
      [] { PegasusCheckResult::fromJson(Json{{"checked_at", 5}}); },
      [] { ScamStats::fromJson(Json{{"last_updated", "16/12/2026"}}); },
      [] { URLAnalysisResult::fromJson(Json{{"risk_score", 42.5}}); },
      [] { URLAnalysisResult::fromJson(Json{{"details", "none"}}); },
      [] { SMSAnalysisResult::fromJson(Json{{"is_scam", "yes"}}); },
  };
  for (std::size_t i = 0; i < parses.size(); ++i) {
    // The index counts from 0, so "case 4" is the ThreatItem whose date cannot be read. EXPECT
    // lets the remaining cases run after a failure.
    EXPECT_THROW(parses[i](), JsonTypeError) << "case " << i;
  }
}

TEST(SecurityRecords, ScoresAndAdvice) {
  struct SmsCase {
    double confidence;
    int score;
  };
  // The score is cut, not rounded: 0.876 gives 87 and 0.999 gives 99, so 100 needs a confidence of
  // 1. Values outside 0 to 1 are clamped: 3.5 gives 100 and -0.2 gives 0.
  for (const SmsCase c : {SmsCase{0.876, 87}, SmsCase{0.999, 99}, SmsCase{1, 100}, SmsCase{3.5, 100},
                          SmsCase{-0.2, 0}}) {
    EXPECT_EQ(SMSAnalysisResult::fromJson(Json{{"confidence_score", c.confidence}}).riskScore(), c.score)
        << c.confidence;
  }
  struct UrlCase {
    bool malicious;
    int score;
    const char* advice;
  };
  // 50 is the last score called safe and 51 the first that warns. The malicious flag outranks the
  // score, so even a 3 gets the strongest advice.
  for (const UrlCase c : {UrlCase{false, 50, "This URL appears to be safe."},
                          UrlCase{false, 51, "This URL has some risk indicators. Proceed with caution."},
                          UrlCase{true, 3, "This URL appears to be malicious. Do not visit this website."},
                          UrlCase{false, 250, "This URL has some risk indicators. Proceed with caution."}}) {
    const URLAnalysisResult url = URLAnalysisResult::fromJson(Json{{"is_malicious", c.malicious}, {"risk_score", c.score}});
    EXPECT_EQ(url.recommendation(), QString::fromUtf8(c.advice)) << c.score;
    // A score of 250 passes the parse; the cap applies only when it is read through
    // boundedRiskScore.
    EXPECT_LE(url.boundedRiskScore(), 100);
  }
}

TEST(SecurityRecords, ThreatsAndColours) {
  // One flag or one entry in threats is enough to count as a threat.
  EXPECT_TRUE(AppScanResult::fromJson(Json{{"is_spyware", true}}).hasThreats());
  EXPECT_TRUE(AppScanResult::fromJson(Json{{"threats", {"Adware"}}}).hasThreats());
  EXPECT_EQ(ThreatIntelProvider::getSeverityColor("CRITICAL"), ThreatIntelProvider::getSeverityColor("critical"));
  // The two palettes know different words. "safe" is green as an app risk but grey as a threat
  // severity, while "info" is blue as a severity and grey as a risk; grey is the answer for a word
  // the palette lacks.
  EXPECT_EQ(ThreatIntelProvider::getSeverityColor("safe").rgba(), 0xFF9E9E9Eu);
  EXPECT_EQ(AppSecurityProvider::getRiskColor("safe").rgba(), 0xFF4CAF50u);
  EXPECT_EQ(AppSecurityProvider::getRiskColor("info").rgba(), 0xFF9E9E9Eu);
  EXPECT_EQ(ThreatIntelProvider::getSeverityColor("info").rgba(), 0xFF42A5F5u);
}

TEST(AppScannerList, FiltersSortsAndInitials) {
  // The input order, 70 then 90 then 5, matches neither sort, so a list that was left unsorted
  // would show.
  const std::vector<AppScanResult> results = {
      AppScanResult::fromJson(Json{{"package_name", "b.spy"}, {"app_name", "beta"}, {"is_spyware", true}, {"risk_score", 70}}),
      AppScanResult::fromJson(Json{{"package_name", "a.mal"}, {"app_name", "Alpha"}, {"is_malicious", true}, {"risk_score", 90}}),
      AppScanResult::fromJson(Json{{"package_name", "c.safe"}, {"risk_score", 5}}),
  };
  const auto names = [](const std::vector<AppScanResult>& list) {
    QStringList out;
    for (const AppScanResult& r : list) out << AppScannerController::displayName(r);
    return out;
  };
  EXPECT_EQ(names(AppScannerController::filteredResults(results, "all", "risk")), QStringList({"Alpha", "beta", "c.safe"}));
  EXPECT_EQ(names(AppScannerController::filteredResults(results, "all", "name")), QStringList({"Alpha", "beta", "c.safe"}));
  // A sort key of "none" keeps the input order, so beta stays before Alpha. The threats filter
  // takes both the spyware and the malicious app.
  EXPECT_EQ(names(AppScannerController::filteredResults(results, "threats", "none")), QStringList({"beta", "Alpha"}));
  EXPECT_EQ(names(AppScannerController::filteredResults(results, "malware", "risk")), QStringList({"Alpha"}));
  EXPECT_EQ(names(AppScannerController::filteredResults(results, "spyware", "risk")), QStringList({"beta"}));
  EXPECT_EQ(names(AppScannerController::filteredResults(results, "safe", "risk")), QStringList({"c.safe"}));
  EXPECT_EQ(AppScannerController::initial("beta"), "B");
  // An empty name gives a question mark, and a record with neither app name nor package name ends
  // there too.
  EXPECT_EQ(AppScannerController::initial(""), "?");
  EXPECT_EQ(AppScannerController::initial(AppScannerController::displayName(AppScanResult::fromJson(Json::object()))), "?");
}

}  // namespace BRELM_TEST_FILE
}  // namespace brelmx

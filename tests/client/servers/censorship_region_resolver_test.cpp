#include "core/network/censorship_region_resolver.h"

#include <gtest/gtest.h>

namespace brelmx {
namespace BRELM_TEST_FILE {

using Text = std::optional<QString>;

Text t(const char* s) { return s ? Text(QString::fromUtf8(s)) : std::nullopt; }

struct Row {
  const char* name;
  std::optional<qint64> asn;
  const char* ip;
  const char* isp;
  const char* locale;
  const char* sim;
  const char* tz;
  const char* expected;
};

TEST(CensorshipRegionResolverTest, Table) {
  const Row rows[] = {
      {"sim wins", 4134, "US", "China Telecom", "CN", " ir ", "Asia/Shanghai", "IR"},
      {"placeholder sim XX", std::nullopt, "DE", nullptr, nullptr, "XX", nullptr, "DE"},
      {"placeholder sim zz", std::nullopt, "DE", nullptr, nullptr, "zz", nullptr, "DE"},
      {"placeholder sim T1", std::nullopt, "DE", nullptr, nullptr, "T1", nullptr, "DE"},
      {"deciding time zone", std::nullopt, "DE", nullptr, nullptr, nullptr, " Asia/Tehran ", "IR"},
      {"zone in other case", std::nullopt, "DE", nullptr, nullptr, nullptr, "asia/tehran", "DE"},
      {"zone not listed", std::nullopt, "HK", nullptr, nullptr, nullptr, "Asia/Hong_Kong", "HK"},
      {"minsk", std::nullopt, nullptr, nullptr, nullptr, nullptr, "Europe/Minsk", "BY"},
      {"mainland asn behind hk", 4134, "hk", nullptr, nullptr, nullptr, nullptr, "CN"},
      {"mainland isp behind hk", 13335, "HK", "China Unicom Beijing", nullptr, nullptr, nullptr, "CN"},
      {"cmi without china", std::nullopt, "HK", "CMI Limited", nullptr, nullptr, nullptr, "HK"},
      {"cmi with china", std::nullopt, "SG", "China CMI Net", nullptr, nullptr, nullptr, "CN"},
      {"correction only for five", std::nullopt, "DE", "China Telecom", nullptr, nullptr, nullptr, "DE"},
      {"locale when no ip", std::nullopt, nullptr, "China Telecom", "IR", nullptr, nullptr, "IR"},
      {"placeholder ip", std::nullopt, "XX", nullptr, "fr", nullptr, nullptr, "FR"},
      {"nothing", std::nullopt, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(CensorshipRegionResolver::resolve(r.asn, t(r.ip), t(r.isp), t(r.locale), t(r.sim), t(r.tz)), t(r.expected))
        << r.name;
  }
}

TEST(CensorshipRegionResolverTest, LocaleCountry) {
  const std::pair<const char*, const char*> rows[] = {
      {"fa_IR", "IR"}, {"zh-Hans-CN", "CN"}, {"en", nullptr}, {"zh_Hans", nullptr}, {"de_de", "DE"}};
  for (const auto& [locale, code] : rows) {
    EXPECT_EQ(CensorshipRegionResolver::localeCountry(QString::fromUtf8(locale)), t(code)) << locale;
  }
}

}  // namespace BRELM_TEST_FILE
}  // namespace brelmx

/*
 * Pins down the decisions behind the DNS screen as plain function calls, with no QML and no
 * server. Small builders make services and servers, tables pair them with the expected result, and
 * one loop per table runs the rows. The tables cover how services are grouped into region
 * sections, which two addresses are shown, and what stands in for a logo. The last test covers
 * which strings pass as IP addresses. Most expectations are about order, so the order of values
 * inside a row matters.
 */
#include <gtest/gtest.h>

#include "app_localizations.h"
#include "core/utils/validators.h"
#include "features/smart_dns/screens/dns_address_choice.h"
#include "features/smart_dns/screens/service_logo.h"
#include "features/smart_dns/screens/streaming_regions.h"
#include "presentation/localization/screen_language.h"

namespace brelmx {
namespace BRELM_TEST_FILE {

// The name repeats the id, so a row needs only the id and the regions, given in the order the
// service lists them.
DnsService service(const char* id, QStringList regions) {
  DnsService s;
  s.id = QString::fromLatin1(id);
  s.name = s.id;
  s.regions = std::move(regions);
  return s;
}

// A latency of nullopt stands for a server not yet measured. The location is the same for every
// server, so rows differ only in address, latency, priority and health.
DnsRegionalServer server(const char* ipv4, std::optional<qint64> latency, qint64 priority, bool healthy = true) {
  DnsRegionalServer s;
  s.ipv4 = QString::fromLatin1(ipv4);
  s.latency = latency;
  s.priority = priority;
  s.healthy = healthy;
  s.location = QStringLiteral("Frankfurt");
  return s;
}

// Flattens sections to strings such as "US:a,b". Section order, service order and repeats all
// survive, so a single list comparison checks the three together.
QStringList describe(const std::vector<StreamingRegions::Section>& sections) {
  QStringList out;
  for (const auto& section : sections) {
    QStringList ids;
    for (const DnsService& s : section.services) ids << s.id;
    out << section.code + ":" + ids.join(",");
  }
  return out;
}

TEST(StreamingRegions, GroupingTable) {
  struct Case {
    const char* name;
    std::vector<DnsService> services;
    QStringList sections;
  };
  // Each service lands in one section, chosen by the fixed order of codes and not by its own list:
  // {"DE", "US"} goes to US. Codes outside that order follow, sorted as if in capitals but shown
  // as spelled, so "ru" falls between IR and TR, where a case-sensitive sort would put it last.
  const std::vector<Case> cases{
      {"US before DE", {service("a", {"DE", "US"})}, {"US:a"}},
      {"a listed code before an unlisted one", {service("a", {"BE", "DE"})}, {"DE:a"}},
      {"UK and GB are two sections, UK first",
       {service("a", {"GB"}), service("b", {"UK"})},
       {"UK:b", "GB:a"}},
      {"a service twice in one category list stays twice in its first section",
       {service("n", {"US", "DE"}), service("d", {"DE"}), service("n", {"US", "DE"})},
       {"US:n,n", "DE:d"}},
      {"unlisted codes by their capitals", {service("a", {"TR"}), service("b", {"IR"}), service("c", {"ru"})},
       {"IR:b", "ru:c", "TR:a"}},
      {"a region without services gets no section", {service("a", {"US", "CA"}), service("b", {"US"})}, {"US:a,b"}},
      {"nothing", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(describe(StreamingRegions::sections(c.services)), c.sections);
  }
  // Codes differing only in case both stay, in input order, while ZZ moves from first to last
  // because it is unlisted.
  EXPECT_EQ(StreamingRegions::uniqueRegions({service("a", {"ZZ", "us", "US", "GB", "UK"})}),
            (QStringList{"us", "US", "UK", "GB", "ZZ"}));
}

TEST(StreamingRegions, NamesAndFlags) {
  ScreenLanguage language;
  // Names and flags treat UK and GB as one country in either case, although the grouping keeps
  // them as two sections.
  EXPECT_EQ(StreamingRegions::countryName(QStringLiteral("uk"), language.texts()),
            StreamingRegions::countryName(QStringLiteral("GB"), language.texts()));
  EXPECT_EQ(StreamingRegions::countryName(QStringLiteral("GB"), language.texts()), QStringLiteral("United Kingdom"));
  EXPECT_EQ(StreamingRegions::countryName(QStringLiteral("xyz"), language.texts()), QStringLiteral("XYZ"));
  EXPECT_EQ(StreamingRegions::flag(QStringLiteral("uk")), QStringLiteral("🇬🇧"));
  EXPECT_EQ(StreamingRegions::flag(QStringLiteral("LATAM")), QStringLiteral("LATAM"));
}

TEST(DnsAddressChoice, Table) {
  DnsConfig config;
  config.primaryDns = QStringLiteral("198.51.100.53");
  config.secondaryDns = QStringLiteral("198.51.100.54");
  DnsConfig noSecondary;
  noSecondary.primaryDns = QStringLiteral("198.51.100.53");
  // Read from the code under test, so the rows check when a fallback is used, not which address it
  // is.
  const QString fp = DnsAddressChoice::fallbackPrimary();
  const QString fs = DnsAddressChoice::fallbackSecondary();
  struct Case {
    const char* name;
    std::vector<DnsRegionalServer> servers;
    std::optional<DnsConfig> config;
    QStringList card;        // primary, secondary
    QStringList statusLine;  // primary, secondary
    bool primaryFromServer;
  };
  const std::vector<Case> cases{
      {"one usable server and a configuration", {server("10.0.0.1", 20, 1)}, config,
       {"10.0.0.1", "198.51.100.54"}, {"10.0.0.1", fs}, true},
      {"equal latency: priority orders the card, list order the status line",
       {server("10.0.0.2", 15, 2), server("10.0.0.1", 15, 1)}, config,
       {"10.0.0.1", "10.0.0.2"}, {"10.0.0.2", "10.0.0.1"}, true},
      {"latency before priority", {server("10.0.0.1", 40, 1), server("10.0.0.2", 10, 9)}, config,
       {"10.0.0.2", "10.0.0.1"}, {"10.0.0.2", "10.0.0.1"}, true},
      {"unmeasured after measured", {server("10.0.0.1", std::nullopt, 1), server("10.0.0.2", 9000, 2)}, config,
       {"10.0.0.2", "10.0.0.1"}, {"10.0.0.2", "10.0.0.1"}, true},
      {"no usable server: unhealthy or without IPv4", {server("10.0.0.1", 5, 1, false), server("", 5, 1)}, config,
       {"198.51.100.53", "198.51.100.54"}, {fp, fs}, false},
      {"configuration without a secondary", {}, noSecondary, {"198.51.100.53", fs}, {fp, fs}, false},
      {"nothing at all", {}, std::nullopt, {fp, fs}, {fp, fs}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto [primary, secondary] = DnsAddressChoice::forCard(c.servers, c.config);
    EXPECT_EQ((QStringList{primary.address, secondary.address}), c.card);
    EXPECT_EQ(primary.server.has_value(), c.primaryFromServer);
    const auto [first, second] = DnsAddressChoice::forStatusLine(c.servers);
    EXPECT_EQ((QStringList{first, second}), c.statusLine);
  }
}

TEST(ServiceLogo, AddressesAndPlaceholders) {
  const QString origin = QStringLiteral("https://api.example");
  struct Case {
    std::optional<QString> icon;
    const char* name;
    ServiceLogo::Kind kind;
    const char* url;
    bool svg;
    const char* letter;
  };
  // Relative addresses get the origin with exactly one slash between, whether or not they start
  // with one. The svg flag follows the ending in any case. The letter is filled in even when there
  // is a picture, and nullopt and an engaged QString() give different kinds.
  const std::vector<Case> cases{
      {QStringLiteral("http://127.0.0.1:8080/dns-logos/a.svg"), "netflix", ServiceLogo::Kind::image,
       "http://127.0.0.1:8080/dns-logos/a.svg", true, "N"},
      {QStringLiteral("/logos/b.PNG"), "bbc", ServiceLogo::Kind::image, "https://api.example/logos/b.PNG", false, "B"},
      {QStringLiteral("logos/c.SVG"), "", ServiceLogo::Kind::image, "https://api.example/logos/c.SVG", true, "?"},
      {std::nullopt, "kbc", ServiceLogo::Kind::letter, "", false, "K"},
      {QString(), "zdf", ServiceLogo::Kind::empty, "", false, "Z"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ServiceLogo logo = ServiceLogo::of(c.icon, QString::fromUtf8(c.name), origin);
    EXPECT_EQ(logo.kind, c.kind);
    EXPECT_EQ(logo.url, QString::fromLatin1(c.url));
    EXPECT_EQ(logo.svg, c.svg);
    EXPECT_EQ(logo.letter, QString::fromLatin1(c.letter));
  }
  // A lone "false" or "true" is hidden, and so is text with "false" twice in a row, but one
  // "false" within a sentence must not hide it.
  for (const auto& [text, shown] : std::vector<std::pair<std::optional<QString>, bool>>{
           {std::nullopt, false}, {QString(), false}, {"false", false}, {"true", false},
           {"a false false b", false}, {"not false at all", true}}) {
    EXPECT_EQ(ServiceLogo::showsDescription(text), shown) << text.value_or("none").toStdString();
  }
}

TEST(Validators, IpAddresses) {
  for (const char* good : {"192.168.1.100", "0.0.0.0", "255.255.255.255", "2001:db8::1", "::1", "::ffff:10.0.0.1"}) {
    EXPECT_TRUE(Validators::isIpAddress(QString::fromLatin1(good))) << good;
  }
  // The check takes bare, complete literals. Short forms such as "10.1", which lenient parsers
  // expand, are refused, as are zone suffixes and a leading space, so callers must trim first.
  for (const char* bad : {"", " ", "256.1.1.1", "10.1", "1.2.3.4.5", " 1.2.3.4", "fe80::1%eth0", "router.local",
                          "1.2.3.-4", "12345::", "١٩٢.١.١.١"}) {
    // fromUtf8 is needed for the row in Arabic-Indic digits: fromLatin1 would turn its bytes into
    // unrelated characters and the digits would go untested.
    EXPECT_FALSE(Validators::isIpAddress(QString::fromUtf8(bad))) << bad;
  }
}

}  // namespace BRELM_TEST_FILE
}  // namespace brelmx

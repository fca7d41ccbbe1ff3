#include "core/network/doh_service.h"

#include <QHostAddress>
#include <QRegularExpression>
#include <QUrlQuery>
#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>

#include "core/network/host_resolver.h"
#include "core/utils/json_reader.h"
#include "core/utils/shared_completion.h"

namespace brelmx {

namespace {

constexpr std::chrono::seconds kProviderTimeout{5};
constexpr std::chrono::seconds kSystemTimeout{5};
constexpr int kARecord = 1;

void dohConsole(const QString& line) { std::printf("DoH: %s\n", line.toUtf8().constData()); }

bool isIpv4Literal(const QString& text) {
  QHostAddress address;
  return address.setAddress(text) && address.protocol() == QAbstractSocket::IPv4Protocol;
}

}  // namespace

DohService::DohService(Clock& clock, HostResolver* resolver, QList<DohProvider> providers)
    : m_clock(clock), m_resolver(resolver ? *resolver : HostResolver::system()), m_providers(std::move(providers)) {}

DohService& DohService::instance() {
  static DohService service;
  return service;
}

const QList<DohProvider>& DohService::defaultProviders() {
  static const QList<DohProvider> providers = {
      {QStringLiteral("cloudflare"), QStringLiteral("1.1.1.1")},  {QStringLiteral("cloudflare2"), QStringLiteral("1.0.0.1")},
      {QStringLiteral("alidns"), QStringLiteral("223.5.5.5")},    {QStringLiteral("alidns2"), QStringLiteral("223.6.6.6")},
      {QStringLiteral("dohpub"), QStringLiteral("1.12.12.12")},   {QStringLiteral("dohpub2"), QStringLiteral("120.53.53.53")},
      {QStringLiteral("google"), QStringLiteral("8.8.8.8")},
  };
  return providers;
}

const QStringList& DohService::serverNameZones() {
  static const QStringList zones = {QStringLiteral("srv.brelmvpn.com"), QStringLiteral("srv.brelmvpn.net"),
                                    QStringLiteral("srv.brelm.io")};
  return zones;
}

bool DohService::isValidHostName(const QString& host) {
  static const QRegularExpression label(QStringLiteral("^[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?$"));
  QString name = host.endsWith(u'.') ? host.chopped(1) : host;
  if (name.isEmpty() || name.size() > 253) return false;
  for (const QString& part : name.split(u'.')) {
    if (!label.match(part).hasMatch()) return false;
  }
  return true;
}

std::optional<QString> DohService::getDnsCode(const QString& region) {
  static const QHash<QString, QString> codes = {
      {"eastus", "us1"},         {"eastus2", "us2"},          {"westus", "usw"},
      {"westus2", "usw2"},       {"westus3", "usw3"},         {"centralus", "usc"},
      {"northcentralus", "usn"}, {"southcentralus", "uss"},   {"northeurope", "eun"},
      {"westeurope", "euw"},     {"francecentral", "fra"},    {"germanywestcentral", "de"},
      {"switzerlandnorth", "ch"}, {"uksouth", "uk"},          {"norwayeast", "no"},
      {"swedencentral", "se"},   {"polandcentral", "pl"},     {"italynorth", "it"},
      {"spaincentral", "es"},    {"israelcentral", "il"},     {"eastasia", "hk"},
      {"southeastasia", "sg"},   {"japaneast", "jp"},         {"koreacentral", "kr"},
      {"australiaeast", "au"},   {"centralindia", "in"},      {"brazilsouth", "br"},
      {"canadacentral", "ca"},   {"southafricanorth", "za"},  {"uaenorth", "ae"},
      {"mexicocentral", "mx"},   {"newzealandnorth", "nz"},   {"chilecentral", "cl"},
  };
  const auto it = codes.constFind(region.toLower());
  if (it == codes.constEnd()) return std::nullopt;
  return *it;
}

QStringList DohService::buildAllDomains(const QString& region) {
  const std::optional<QString> code = getDnsCode(region);
  if (!code) return {};
  QStringList names;
  for (const QString& zone : serverNameZones()) names << *code + u'.' + zone;
  return names;
}

void DohService::store(const QString& host, const QString& address) { m_cache.insert(host, {address, m_clock.now()}); }

QCoro::Task<std::optional<QString>> DohService::resolve(QString host, std::optional<QString> fallbackIp) {
  if (!isValidHostName(host)) {
    // Never put an arbitrary text into a resolver query.
    dohConsole(QStringLiteral("refusing to resolve an invalid host name"));
  } else {
    const auto cached = m_cache.constFind(host);
    if (cached != m_cache.constEnd() &&
        cached->storedAt.msecsTo(m_clock.now()) <= std::chrono::milliseconds(kCacheLifetime).count()) {
      dohConsole(QStringLiteral("cache hit %1 → %2").arg(host, cached->address));
      QString address = cached->address;  // QCoro moves from an lvalue given to co_return
      co_return address;
    }
    std::optional<QString> raced = co_await raceProviders(host);
    if (raced) {
      dohConsole(QStringLiteral("resolved %1 → %2").arg(host, *raced));
      store(host, *raced);
      co_return raced;
    }
    std::optional<QString> system = co_await resolveViaSystem(host);
    if (system) {
      dohConsole(QStringLiteral("system resolver %1 → %2").arg(host, *system));
      store(host, *system);
      co_return system;
    }
  }
  if (fallbackIp) {
    dohConsole(QStringLiteral("using fallback address %1 for %2").arg(*fallbackIp, host));
    co_return fallbackIp;
  }
  dohConsole(QStringLiteral("could not resolve %1").arg(host));
  co_return std::nullopt;
}

QCoro::Task<std::optional<QString>> DohService::raceProviders(const QString& host) {
  struct Race {
    SharedCompletion done;
    std::optional<QString> address;
    qsizetype pending = 0;
  };
  auto race = std::make_shared<Race>();
  race->pending = m_providers.size();
  if (race->pending == 0) co_return std::nullopt;
  for (const DohProvider& provider : std::as_const(m_providers)) {
    [](DohService* self, DohProvider p, QString name, std::shared_ptr<Race> r) -> QCoro::Task<void> {
      std::optional<QString> answer;
      try {
        answer = co_await self->resolveViaDoH(p, name);
      } catch (const std::exception& e) {
        dohConsole(QStringLiteral("provider %1 (%2) failed: %3").arg(p.label, p.address, QString::fromUtf8(e.what())));
      }
      if (answer && !r->done.isDone()) {
        dohConsole(QStringLiteral("provider %1 won for %2").arg(p.label, name));
        r->address = answer;
        r->done.complete();
      }
      if (--r->pending == 0) r->done.complete();
    }(this, provider, host, race);
  }
  co_await race->done.wait();
  co_return race->address;
}

QCoro::Task<std::optional<QString>> DohService::resolveViaDoH(const DohProvider& provider, const QString& host) {
  QUrl url(QStringLiteral("https://%1/dns-query").arg(provider.address));
  QUrlQuery query;
  query.addQueryItem(QStringLiteral("name"), host);
  query.addQueryItem(QStringLiteral("type"), QStringLiteral("A"));
  url.setQuery(query.query(QUrl::FullyEncoded), QUrl::StrictMode);
  HttpClient client(HttpTimeouts{kProviderTimeout, kProviderTimeout, kProviderTimeout}, m_clock);
  // Named, not braced in the call: GCC 12 mishandles braced temporaries in coroutines.
  QList<QPair<QByteArray, QByteArray>> headers;
  headers.append({QByteArray("Accept"), QByteArray("application/dns-json")});
  const HttpClient::Result result = co_await client.get(url, std::move(headers));
  if (result.timedOut) throw std::runtime_error("no answer within 5 s");
  if (result.pinRejected || result.status == 0) throw std::runtime_error(result.errorString.toStdString());
  if (result.status != 200) co_return std::nullopt;
  // Throws on bad JSON or a member of the wrong type; the race counts that as a failure.
  const nlohmann::ordered_json body = nlohmann::ordered_json::parse(result.body.begin(), result.body.end());
  const auto answers = body.find("Answer");
  if (answers == body.end() || !answers->is_array()) co_return std::nullopt;
  for (const nlohmann::ordered_json& record : *answers) {
    // A type beyond int (4294967297) or with a fraction (1.5) is no A record.
    if (JsonReader::signedInteger(record.at("type")) != kARecord) continue;
    const QString data = QString::fromStdString(record.at("data").get<std::string>());
    // Only an address may be cached or dialled.
    if (isIpv4Literal(data)) co_return data;
  }
  co_return std::nullopt;
}

QCoro::Task<std::optional<QString>> DohService::resolveViaSystem(const QString& host) {
  const std::optional<QList<QHostAddress>> answer = co_await m_resolver.lookup(host, kSystemTimeout);
  if (!answer || answer->isEmpty()) {
    dohConsole(QStringLiteral("system resolver failed for %1").arg(host));
    co_return std::nullopt;
  }
  for (const QHostAddress& address : *answer) {
    if (address.protocol() == QAbstractSocket::IPv4Protocol) co_return address.toString();
  }
  co_return answer->front().toString();
}

}  // namespace brelmx

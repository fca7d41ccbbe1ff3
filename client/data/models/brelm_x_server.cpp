#include "data/models/brelm_x_server.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

#include "core/utils/json_reader.h"

namespace brelmx {

namespace {

MimicryProtocol profileOfWord(const QString& word) {
  static const QHash<QString, MimicryProtocol> known = {
      {QStringLiteral("teams"), MimicryProtocol::teams},     {QStringLiteral("shaparak"), MimicryProtocol::shaparak},
      {QStringLiteral("doh"), MimicryProtocol::doh},         {QStringLiteral("https"), MimicryProtocol::https},
      {QStringLiteral("google"), MimicryProtocol::google},   {QStringLiteral("zoom"), MimicryProtocol::zoom},
      {QStringLiteral("facetime"), MimicryProtocol::facetime}, {QStringLiteral("vk"), MimicryProtocol::vk},
      {QStringLiteral("yandex"), MimicryProtocol::yandex},   {QStringLiteral("wechat"), MimicryProtocol::wechat},
  };
  return known.value(word.toLower(), MimicryProtocol::https);
}

QList<MimicryProtocol> readProtocols(const nlohmann::ordered_json& json) {
  const auto it = json.find("protocols");
  if (it == json.end() || !it->is_array() || it->empty()) return {MimicryProtocol::https, MimicryProtocol::teams};
  QList<MimicryProtocol> protocols;
  for (const auto& element : *it) {
    if (!element.is_string()) {
      throw JsonTypeError(std::string("type error: \"protocols\" holds ") + element.type_name() +
                          ", expected a list of strings");
    }
    protocols.append(profileOfWord(QString::fromStdString(element.get<std::string>())));
  }
  return protocols;
}

DeploymentType parseDeploymentType(const std::optional<QString>& text) {
  if (!text) return DeploymentType::brelmDc;
  const QString word = text->toLower();
  if (word == QLatin1String("partner_dc") || word == QLatin1String("partner")) return DeploymentType::partnerDc;
  if (word == QLatin1String("home") || word == QLatin1String("community") || word == QLatin1String("other")) {
    return DeploymentType::community;
  }
  return DeploymentType::brelmDc;
}

QString extractCountryCode(const QString& country) {
  if (country.size() == 2) return country.toUpper();
  static const QHash<QString, QString> names = {
      {"united states", "US"}, {"usa", "US"},         {"united kingdom", "GB"}, {"uk", "GB"},
      {"germany", "DE"},       {"france", "FR"},      {"netherlands", "NL"},    {"canada", "CA"},
      {"australia", "AU"},     {"japan", "JP"},       {"singapore", "SG"},      {"india", "IN"},
      {"iran", "IR"},          {"brazil", "BR"},      {"russia", "RU"},         {"china", "CN"},
      {"uae", "AE"},           {"united arab emirates", "AE"}, {"switzerland", "CH"}, {"sweden", "SE"},
      {"norway", "NO"},        {"ireland", "IE"},     {"hong kong", "HK"},      {"south korea", "KR"},
      {"korea", "KR"},         {"italy", "IT"},       {"spain", "ES"},          {"poland", "PL"},
      {"chile", "CL"},         {"argentina", "AR"},   {"colombia", "CO"},       {"peru", "PE"},
      {"mexico", "MX"},        {"venezuela", "VE"},   {"south africa", "ZA"},   {"israel", "IL"},
      {"qatar", "QA"},         {"new zealand", "NZ"}, {"indonesia", "ID"},      {"malaysia", "MY"},
      {"thailand", "TH"},      {"vietnam", "VN"},     {"philippines", "PH"},    {"taiwan", "TW"},
      {"turkey", "TR"},        {"austria", "AT"},     {"belgium", "BE"},        {"finland", "FI"},
      {"denmark", "DK"},       {"portugal", "PT"},    {"greece", "GR"},         {"czech republic", "CZ"},
      {"czechia", "CZ"},       {"hungary", "HU"},     {"romania", "RO"},        {"ukraine", "UA"},
      {"pakistan", "PK"},      {"bangladesh", "BD"},  {"saudi arabia", "SA"},   {"egypt", "EG"},
      {"nigeria", "NG"},       {"kenya", "KE"},
  };
  const auto it = names.constFind(country.toLower().trimmed());
  // A name we do not know gives no code: its first letters would name another country.
  return it != names.constEnd() ? *it : QString();
}

bool looksLikeIpAddress(const QString& text) {
  static const QRegularExpression dottedQuad(QStringLiteral("^\\d{1,3}\\.\\d{1,3}\\.\\d{1,3}\\.\\d{1,3}$"));
  if (dottedQuad.match(text).hasMatch()) return true;
  return text.contains(QLatin1Char(':')) && !text.contains(QLatin1Char('.'));
}

// An empty key text counts as no key.
std::optional<QString> nonEmptyText(std::optional<QString> text) {
  if (text && text->isEmpty()) return std::nullopt;
  return text;
}

int intOr(std::optional<qint64> value, int fallback) { return value ? static_cast<int>(*value) : fallback; }

}  // namespace

BrelmXServer BrelmXServer::fromJson(const nlohmann::ordered_json& json) {
  const JsonReader r(json);
  BrelmXServer s;
  s.id = r.textOrInteger({"id"}).value_or(QStringLiteral("0"));
  s.name = r.text({"name", "host_name", "hostname"}).value_or(QStringLiteral("Unknown Server"));
  s.ipAddress = r.text({"ipAddress", "ip_address", "public_ip"}).value_or(QString());
  s.port = intOr(r.integer({"port"}), 443);
  s.location = r.text({"location", "city", "region"}).value_or(QString());
  s.country = r.text({"country"}).value_or(QString());
  const std::optional<QString> code = r.text({"countryCode", "country_code"});
  s.countryCode = code ? *code : extractCountryCode(s.country);
  s.hostname = r.text({"hostname", "host_name", "ddns_hostname"});
  s.region = r.text({"region"});
  s.protocols = readProtocols(json);
  s.quantumSafe = r.flag({"quantumSafe", "quantum_safe", "crypto_friendly"}).value_or(false);
  s.currentConnections = intOr(r.integer({"currentConnections", "current_connections", "active_connections"}), 0);
  s.maxConnections = intOr(r.integer({"maxConnections", "max_connections"}), 100);
  if (const auto latency = r.integer({"latencyMs", "latency_ms"})) s.latencyMs = static_cast<int>(*latency);
  s.hidden = r.flag({"hidden"}).value_or(false);
  s.enabled = r.flag({"enabled"}).value_or(!s.hidden);
  s.isOnline = r.flag({"online", "is_online"}).value_or(true);
  s.deploymentType = parseDeploymentType(r.text({"deployment_type", "type"}));
  s.realityPublicKey = nonEmptyText(r.text({"reality_public_key", "realityPublicKey"}));
  s.wireguardPublicKey = nonEmptyText(r.text({"wireguard_public_key", "wireguardPublicKey"}));
  s.certSpkiSha256 = nonEmptyText(r.text({"cert_spki_sha256", "certSpkiSha256"}));
  return s;
}

BrelmXServer BrelmXServer::copyWith(int newLatencyMs) const {
  BrelmXServer copy = *this;
  copy.latencyMs = newLatencyMs;
  return copy;
}

double BrelmXServer::loadPercentage() const {
  if (maxConnections == 0) return 100.0;
  const double load = static_cast<double>(currentConnections) / maxConnections * 100.0;
  return std::clamp(load, 0.0, 100.0);
}

QString BrelmXServer::endpointForRegion(const std::optional<QString>& userCountryCode) const {
  if (userCountryCode && userCountryCode->toUpper() == QLatin1String("IR")) return ipAddress;
  if (hostname && !hostname->isEmpty() && !looksLikeIpAddress(*hostname)) return *hostname;
  return ipAddress;
}

bool operator==(const BrelmXServer& a, const BrelmXServer& b) {
  return a.id == b.id && a.name == b.name && a.ipAddress == b.ipAddress && a.port == b.port &&
         a.location == b.location && a.country == b.country && a.hostname == b.hostname && a.region == b.region &&
         a.protocols == b.protocols && a.latencyMs == b.latencyMs && a.deploymentType == b.deploymentType &&
         a.realityPublicKey == b.realityPublicKey && a.wireguardPublicKey == b.wireguardPublicKey &&
         a.certSpkiSha256 == b.certSpkiSha256;
}

size_t qHash(const BrelmXServer& s, size_t seed) {
  QtPrivate::QHashCombine combine;
  seed = combine(seed, s.id);
  seed = combine(seed, s.name);
  seed = combine(seed, s.ipAddress);
  seed = combine(seed, s.port);
  seed = combine(seed, s.location);
  seed = combine(seed, s.country);
  seed = combine(seed, s.hostname.value_or(QString()));
  seed = combine(seed, s.region.value_or(QString()));
  for (MimicryProtocol p : s.protocols) seed = combine(seed, static_cast<int>(p));
  seed = combine(seed, s.latencyMs.value_or(-1));
  seed = combine(seed, static_cast<int>(s.deploymentType));
  seed = combine(seed, s.realityPublicKey.value_or(QString()));
  seed = combine(seed, s.wireguardPublicKey.value_or(QString()));
  seed = combine(seed, s.certSpkiSha256.value_or(QString()));
  return seed;
}

}  // namespace brelmx

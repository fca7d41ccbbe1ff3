/*
 * Turns a server's WebAuthn options into the request the platform authenticator takes, then passes
 * that authenticator's answer back unchanged. Registration and authentication each build a fresh
 * JSON object first, so options lacking a required text fail before the authenticator is asked.
 * Optional members are either given a default or left out, and malformed list entries are dropped
 * without an error.
 */
#include "core/security/passkey_web_authn_service.h"

#include "core/config/environment_config.h"
#include "core/security/linux_passkey_authenticator.h"
#include "core/utils/json_reader.h"

namespace brelmx {

namespace {

using Json = PasskeyWebAuthnService::Json;

const char* const kDefaultRpId = "brelmvpn.com";
const char* const kDefaultRpName = "BrelmNet VPN";
const char* const kPublicKey = "public-key";

// A static object, so that asMap() can return a reference to it when there is nothing to point at
// in the options.
const Json& emptyObject() {
  static const Json empty = Json::object();
  return empty;
}

// The member as an object, else an empty one.
const Json& asMap(const Json& options, const char* key) {
  auto it = options.find(key);
  // The result points into options or to the static empty object, so options must outlive it. A
  // member of the wrong type, such as "rp": "x", reads as empty instead of failing.
  return it != options.end() && it->is_object() ? *it : emptyObject();
}

std::string required(const JsonReader& read, const char* key) {
  const std::optional<QString> value = read.text({key});
  // The key is named in the error, because several members are read this way and the caller could
  // not tell them apart.
  if (!value) throw JsonTypeError(std::string("type error: \"") + key + "\" is missing");
  return value->toStdString();
}

std::string textOr(const JsonReader& read, JsonReader::Keys keys, const char* fallback) {
  return read.text(keys).value_or(QString::fromUtf8(fallback)).toStdString();
}

// The credential descriptors of a list: elements that are objects with a text "id".
Json credentials(const Json& options, const char* key) {
  Json list = Json::array();
  auto it = options.find(key);
  if (it == options.end() || !it->is_array()) return list;
  // A bad entry is skipped and the rest kept. {"id": "a", "transports": ["usb", 1]} becomes type
  // "public-key", id "a" and transports ["usb"]; an entry without a text id disappears.
  for (const Json& element : *it) {
    if (!element.is_object()) continue;
    auto id = element.find("id");
    if (id == element.end() || !id->is_string()) continue;
    Json transports = Json::array();
    if (auto given = element.find("transports"); given != element.end() && given->is_array()) {
      for (const Json& transport : *given) {
        if (transport.is_string()) transports.push_back(transport);
      }
    }
    auto type = element.find("type");
    // A list of pairs that each start with a text makes a JSON object, not an array. transports is
    // present even when empty.
    list.push_back(Json{{"type", type != element.end() && type->is_string() ? *type : Json(kPublicKey)},
                        {"id", *id},
                        {"transports", transports}});
  }
  return list;
}

Json pubKeyCredParams(const Json& options) {
  Json params = Json::array();
  auto it = options.find("pubKeyCredParams");
  if (it == options.end() || !it->is_array()) return params;
  for (const Json& element : *it) {
    if (!element.is_object()) continue;
    auto alg = element.find("alg");
    // Only whole numbers pass: -7 is kept, while "-7" and -7.5 drop the entry.
    if (alg == element.end() || !alg->is_number_integer()) continue;
    auto type = element.find("type");
    params.push_back(
        Json{{"type", type != element.end() && type->is_string() ? *type : Json(kPublicKey)}, {"alg", *alg}});
  }
  return params;
}

void copyIfPresent(Json& request, const char* key, std::optional<qint64> value) {
  // Without a value the key is left out entirely; it is not sent as null.
  if (value) request[key] = *value;
}

}  // namespace

// A null authenticator is replaced by the Linux one, so m_authenticator is set from the start and
// the methods use it without a check.
PasskeyWebAuthnService::PasskeyWebAuthnService(std::unique_ptr<PlatformPasskeyAuthenticator> authenticator,
                                               QString defaultRpId)
    : m_authenticator(authenticator ? std::move(authenticator) : std::make_unique<LinuxPasskeyAuthenticator>()),
      m_defaultRpId(std::move(defaultRpId)) {}

QString PasskeyWebAuthnService::defaultRelyingPartyId() {
  const QString configured = EnvironmentConfig::developmentOverride("BRELMX_PASSKEY_RP_ID");
  // An empty override counts as none and gives the built-in id.
  return configured.isEmpty() ? QString::fromLatin1(kDefaultRpId) : configured;
}

QCoro::Task<bool> PasskeyWebAuthnService::isAvailable() {
  try {
    // An authenticator that throws counts as unavailable, so callers get false and need not handle
    // an exception.
    co_return co_await m_authenticator->canAuthenticate();
  } catch (...) {
  }
  co_return false;
}

QCoro::Task<Json> PasskeyWebAuthnService::register_(Json options) {
  // Built from the options and the default id before anything is awaited; an exception from here
  // reaches whoever awaits the task.
  Json request = buildRegisterRequest(options, m_defaultRpId);
  co_return co_await m_authenticator->createCredential(std::move(request));
}

QCoro::Task<Json> PasskeyWebAuthnService::authenticate(Json options) {
  Json request = buildAuthenticateRequest(options);
  co_return co_await m_authenticator->getAssertion(std::move(request));
}

Json PasskeyWebAuthnService::buildRegisterRequest(const Json& options, const QString& defaultRpId) {
  const JsonReader read(options);
  // The three nested readers work on empty objects when their member is absent. That is harmless
  // for rp and authenticatorSelection, which have defaults, but user then fails on its required
  // id.
  const JsonReader rp(asMap(options, "rp"));
  const JsonReader user(asMap(options, "user"));
  const JsonReader selection(asMap(options, "authenticatorSelection"));

  Json request = Json::object();
  request["challenge"] = required(read, "challenge");
  const std::optional<QString> rpId = rp.text({"id"});
  // Name and id have separate fallbacks: without "rp" the name is kDefaultRpName and the id is
  // defaultRpId.
  request["rp"] = Json{{"name", textOr(rp, {"name", "id"}, kDefaultRpName)},
                       {"id", rpId.value_or(defaultRpId).toStdString()}};
  request["user"] = Json{{"id", required(user, "id")},
                         {"name", textOr(user, {"name"}, "")},
                         {"displayName", textOr(user, {"displayName", "name"}, "")}};
  Json chosen = Json::object();
  // The attachment has no default and is left out when not given, while the three members below
  // are filled in. An empty selection gives requireResidentKey false and "preferred" for the other
  // two.
  if (std::optional<QString> attachment = selection.text({"authenticatorAttachment"})) {
    chosen["authenticatorAttachment"] = attachment->toStdString();
  }
  chosen["requireResidentKey"] = selection.flag({"requireResidentKey"}).value_or(false);
  chosen["residentKey"] = textOr(selection, {"residentKey"}, "preferred");
  chosen["userVerification"] = textOr(selection, {"userVerification"}, "preferred");
  request["authenticatorSelection"] = chosen;
  // Left out when no entry survives the filter, whereas excludeCredentials below is sent even as
  // an empty list.
  if (Json params = pubKeyCredParams(options); !params.empty()) request["pubKeyCredParams"] = params;
  request["excludeCredentials"] = credentials(options, "excludeCredentials");
  copyIfPresent(request, "timeout", read.integer({"timeout"}));
  if (std::optional<QString> attestation = read.text({"attestation"})) request["attestation"] = attestation->toStdString();
  return request;
}

Json PasskeyWebAuthnService::buildAuthenticateRequest(const Json& options) {
  const JsonReader read(options);
  Json request = Json::object();
  request["rpId"] = textOr(read, {"rpId"}, "");
  request["challenge"] = required(read, "challenge");
  copyIfPresent(request, "timeout", read.integer({"timeout"}));
  // Uses the same default as registration, so options that say nothing about user verification are
  // treated alike in both ceremonies.
  request["userVerification"] = textOr(read, {"userVerification"}, "preferred");
  // Without a list the authenticator may offer any passkey it holds for the relying party.
  if (Json allowed = credentials(options, "allowCredentials"); !allowed.empty()) request["allowCredentials"] = allowed;
  return request;
}

}  // namespace brelmx

#pragma once

#include <QHashFunctions>
#include <QList>
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

#include "data/models/deployment_type.h"
#include "data/models/mimicry_protocol.h"

namespace brelmx {

// One VPN server as the backend describes it. An immutable value; equality and the hash take
// the identity, address, location, protocols, latency, kind and keys, not the load or flags.
struct BrelmXServer {
  QString id = QStringLiteral("0");
  QString name = QStringLiteral("Unknown Server");
  QString ipAddress;
  int port = 443;
  QString location;
  QString country;
  QString countryCode;
  std::optional<QString> hostname;
  std::optional<QString> region;
  QList<MimicryProtocol> protocols{MimicryProtocol::https, MimicryProtocol::teams};
  bool quantumSafe = false;
  int currentConnections = 0;
  int maxConnections = 100;
  std::optional<int> latencyMs;
  bool enabled = true;
  bool isOnline = true;
  bool hidden = false;
  DeploymentType deploymentType = DeploymentType::brelmDc;
  std::optional<QString> realityPublicKey;
  std::optional<QString> wireguardPublicKey;
  std::optional<QString> certSpkiSha256;

  // Throws JsonTypeError when a key it reads holds a value of the wrong type.
  static BrelmXServer fromJson(const nlohmann::ordered_json& json);

  BrelmXServer copyWith(int newLatencyMs) const;
  // 0 to 100; a capacity of 0 counts as full.
  double loadPercentage() const;
  // The host to dial: users in Iran always dial the address; others the DNS name when it is one.
  QString endpointForRegion(const std::optional<QString>& userCountryCode) const;
  QString endpoint() const { return endpointForRegion(std::nullopt); }

  friend bool operator==(const BrelmXServer& a, const BrelmXServer& b);
};

size_t qHash(const BrelmXServer& server, size_t seed = 0);

}  // namespace brelmx

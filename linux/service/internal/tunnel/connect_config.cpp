#include "internal/tunnel/connect_config.h"

#include "internal/core/json_wire.h"
#include "internal/core/logger.h"

namespace brelmvpn::tunnel {
namespace {

using core::JsonWire;

bool nonEmptyText(const nlohmann::json& table, const char* key) {
  auto it = table.find(key);
  return it != table.end() && it->is_string() && !it->get_ref<const std::string&>().empty();
}

bool isFree(const nlohmann::json& table, const char* key) {
  auto it = table.find(key);
  return it == table.end() || (it->is_string() && it->get_ref<const std::string&>().empty());
}

void copyAlias(nlohmann::json& table, const char* from, const char* to) {
  if (nonEmptyText(table, from) && isFree(table, to)) table[to] = table[from];
}

std::vector<JsonWire::Field> fieldsOf(ConnectConfig& c) {
  return {
      JsonWire::string("protocol", c.Protocol),
      JsonWire::string("serverAddress", c.ServerAddress),
      JsonWire::integer("serverPort", c.ServerPort),
      JsonWire::string("mimicryProfile", c.MimicryProfile),
      JsonWire::string("accessToken", c.AccessToken),
      JsonWire::string("password", c.Password),
      JsonWire::string("refreshToken", c.RefreshToken),
      JsonWire::string("privateKey", c.PrivateKey),
      JsonWire::string("publicKey", c.PublicKey),
      JsonWire::string("serverPublicKey", c.ServerPublicKey),
      JsonWire::string("allocatedIP", c.AllocatedIP),
      JsonWire::stringList("dns", c.DNS),
      JsonWire::integer("mtu", c.MTU),
      JsonWire::integer("mtuOverride", c.MtuOverride),
      JsonWire::string("uuid", c.UUID),
      JsonWire::boolean("realityEnabled", c.RealityEnabled),
      JsonWire::string("realityPublicKey", c.RealityPublicKey),
      JsonWire::string("realitySNI", c.RealitySNI),
      JsonWire::string("realityShortId", c.RealityShortID),
      JsonWire::string("flow", c.Flow),
      JsonWire::string("fingerprint", c.Fingerprint),
      JsonWire::string("transport", c.Transport),
      JsonWire::string("wsPath", c.WSPath),
      JsonWire::string("wsHost", c.WSHost),
      JsonWire::string("grpcServiceName", c.GRPCServiceName),
      JsonWire::boolean("mimicryEnabled", c.MimicryEnabled),
      JsonWire::boolean("useMimicryTunnel", c.UseMimicryTunnel),
      JsonWire::integer("tunnelPort", c.TunnelPort),
      JsonWire::integer("cstpPort", c.CstpPort),
      JsonWire::integer("dtlsPort", c.DtlsPort),
      JsonWire::boolean("useDtls", c.UseDTLS),
      JsonWire::boolean("fipsEnabled", c.FIPSEnabled),
      JsonWire::boolean("ipv6Enabled", c.IPv6Enabled),
      JsonWire::boolean("enablePadding", c.EnablePadding),
      JsonWire::boolean("useHttpsTunnel", c.UseHttpsTunnel),
      JsonWire::integer("httpsPort", c.HttpsPort),
      JsonWire::boolean("bridgeMode", c.BridgeMode),
      JsonWire::string("bridgeServer", c.BridgeServer),
      JsonWire::string("exitServerId", c.ExitServerID),
      JsonWire::boolean("killSwitch", c.KillSwitch),
      JsonWire::boolean("splitTunnel", c.SplitTunnel),
      JsonWire::boolean("allowLan", c.AllowLAN),
      JsonWire::boolean("cdnFronting", c.CdnFronting),
      JsonWire::string("cdnHost", c.CdnHost),
      JsonWire::string("cdnPath", c.CdnPath),
      JsonWire::string("certSpkiSha256", c.CertSpkiSha256),
      JsonWire::integer("sshPort", c.SSHPort),
      JsonWire::integer("osshPort", c.OSSHPort),
      JsonWire::boolean("osshEnabled", c.OSSHEnabled),
      JsonWire::string("osshKeyword", c.OSSHKeyword),
      JsonWire::string("sshTransport", c.SSHTransport),
      JsonWire::boolean("fragmentEnabled", c.FragmentEnabled),
      JsonWire::string("fragmentMode", c.FragmentMode),
      JsonWire::integer("fragmentFirstChunk", c.FragmentFirstChunk),
      JsonWire::integer("fragmentMinChunk", c.FragmentMinChunk),
      JsonWire::integer("fragmentMaxChunk", c.FragmentMaxChunk),
      JsonWire::integer("fragmentMinDelay", c.FragmentMinDelay),
      JsonWire::integer("fragmentMaxDelay", c.FragmentMaxDelay),
      JsonWire::boolean("tcpSplitEnabled", c.TcpSplitEnabled),
      JsonWire::integer("tcpSegmentSize", c.TcpSegmentSize),
  };
}

}  // namespace

core::Result<ConnectConfig> ParseConnectConfig(nlohmann::json& table) {
  if (!table.is_object()) return core::Error("failed to unmarshal config: cannot unmarshal " +
                                             JsonWire::kindOf(JsonWire::Json(table)) + " into an object");
  copyAlias(table, "serverEndpoint", "serverAddress");
  copyAlias(table, "host", "serverAddress");
  copyAlias(table, "allocatedIp", "allocatedIP");
  copyAlias(table, "allocatedIPv4", "allocatedIP");
  copyAlias(table, "vlessUuid", "uuid");
  if (isFree(table, "accessToken")) {
    if (nonEmptyText(table, "authToken")) {
      table["accessToken"] = table["authToken"];
    } else if (nonEmptyText(table, "password")) {
      table["accessToken"] = table["password"];
    }
  }
  if (table.contains("serverPort") && !table.contains("cstpPort")) table["cstpPort"] = table["serverPort"];
  copyAlias(table, "transport", "sshTransport");

  // nlohmann::json keeps its keys in byte order, so reading it in order lets the last of
  // several keys matching one field decide, capital letters first.
  const JsonWire::Json ordered(table);
  ConnectConfig config;
  auto decoded = JsonWire::decodeObject(ordered, fieldsOf(config));
  if (!decoded) return decoded.error().wrap("failed to unmarshal config");

  BRELM_LOG("ParseConnectConfig: protocol=%s, password_len=%zu, accessToken_len=%zu, allocatedIP=%s",
            config.Protocol.c_str(), config.Password.size(), config.AccessToken.size(), config.AllocatedIP.c_str());

  if (config.MTU == 0) config.MTU = 1420;
  if (config.MtuOverride > 0) {
    BRELM_LOG("Applying MTU override: %lld (was %lld)", static_cast<long long>(config.MtuOverride),
              static_cast<long long>(config.MTU));
    config.MTU = config.MtuOverride;
  }
  for (std::int64_t* port : {&config.ServerPort, &config.HttpsPort, &config.CstpPort, &config.DtlsPort}) {
    if (*port == 0) *port = 8443;
  }
  return config;
}

FragmentConfig ConnectConfig::GetFragmentConfig() const {
  if (!FragmentEnabled || CdnFronting) return {};
  FragmentConfig f = FragmentConfigForMode(FragmentMode);
  if (FragmentFirstChunk > 0) f.FirstChunkSize = FragmentFirstChunk;
  if (FragmentMinChunk > 0) f.MinChunkSize = FragmentMinChunk;
  if (FragmentMaxChunk > 0) f.MaxChunkSize = FragmentMaxChunk;
  if (FragmentMinDelay > 0) f.MinDelayMs = FragmentMinDelay;
  if (FragmentMaxDelay > 0) f.MaxDelayMs = FragmentMaxDelay;
  if (TcpSplitEnabled) {
    f.TcpSplitEnabled = true;
    f.TcpSegmentSize = TcpSegmentSize == 0 ? 512 : TcpSegmentSize;
  }
  return f;
}

}  // namespace brelmvpn::tunnel

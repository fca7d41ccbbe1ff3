#include "core/constants/mimicry_protocols.h"

#include <array>

namespace brelmx {

namespace {

struct Profile {
  MimicryProtocol value;
  const char* wire;
  const char* name;
  const char* regions;  // comma-separated
};

constexpr std::array<Profile, 11> kProfiles{{
    {MimicryProtocol::none, "none", "None", ""},
    {MimicryProtocol::teams, "teams", "Microsoft Teams", "*"},
    {MimicryProtocol::shaparak, "shaparak", "Shaparak Banking", "IR"},
    {MimicryProtocol::doh, "doh", "DNS over HTTPS", "*"},
    {MimicryProtocol::https, "https", "HTTPS", "*"},
    {MimicryProtocol::google, "google", "Google Workspace", "*"},
    {MimicryProtocol::zoom, "zoom", "Zoom", "*"},
    {MimicryProtocol::facetime, "facetime", "FaceTime", "*"},
    {MimicryProtocol::vk, "vk", "VK", "RU,BY,KZ"},
    {MimicryProtocol::yandex, "yandex", "Yandex", "RU,BY,KZ"},
    {MimicryProtocol::wechat, "wechat", "WeChat", "CN"},
}};

constexpr std::array<MimicryProtocol, 11> kValues{
    MimicryProtocol::none,   MimicryProtocol::teams, MimicryProtocol::shaparak, MimicryProtocol::doh,
    MimicryProtocol::https,  MimicryProtocol::google, MimicryProtocol::zoom,    MimicryProtocol::facetime,
    MimicryProtocol::vk,     MimicryProtocol::yandex, MimicryProtocol::wechat};

const Profile& profileOf(MimicryProtocol value) {
  for (const Profile& p : kProfiles) {
    if (p.value == value) return p;
  }
  return kProfiles.front();  // unreachable: every value has its row
}

}  // namespace

std::span<const MimicryProtocol> allMimicryProtocols() { return kValues; }
QString name(MimicryProtocol profile) { return QString::fromUtf8(profileOf(profile).name); }
QString wireName(MimicryProtocol profile) { return QString::fromUtf8(profileOf(profile).wire); }

QStringList recommendedRegions(MimicryProtocol profile) {
  const QString regions = QString::fromUtf8(profileOf(profile).regions);
  return regions.isEmpty() ? QStringList() : regions.split(QLatin1Char(','));
}

QString textForm(MimicryProtocol profile) { return QStringLiteral("MimicryProtocol.") + wireName(profile); }

std::optional<MimicryProtocol> mimicryFromWireName(const QString& word) {
  for (const Profile& p : kProfiles) {
    if (word == QLatin1String(p.wire)) return p.value;
  }
  return std::nullopt;
}

QString name(MimicryMode mode) {
  return mode == MimicryMode::auto_ ? QStringLiteral("Auto (Recommended)") : QStringLiteral("Manual Selection");
}

QString textForm(MimicryMode mode) {
  return mode == MimicryMode::auto_ ? QStringLiteral("MimicryMode.auto") : QStringLiteral("MimicryMode.manual");
}

}  // namespace brelmx

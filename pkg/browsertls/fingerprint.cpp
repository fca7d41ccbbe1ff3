#include "browsertls/fingerprint.h"

#include <algorithm>
#include <cctype>

namespace browsertls {

std::string fingerprintName(Fingerprint fp) {
  switch (fp) {
    case Fingerprint::Chrome100: return "Chrome 100";
    case Fingerprint::Chrome120: return "Chrome 120";
    case Fingerprint::Chrome133: return "Chrome 133";
    case Fingerprint::Firefox120: return "Firefox 120";
    case Fingerprint::Safari16: return "Safari 16.0";
    case Fingerprint::IOS14: return "iOS 14";
    case Fingerprint::Android11: return "Android 11";
    case Fingerprint::Edge85: return "Edge 85";
    case Fingerprint::Browser360: return "360 Browser 7.5";
    case Fingerprint::QQ11: return "QQ Browser 11.1";
    case Fingerprint::Randomized: return "Randomized";
  }
  return "Chrome 120";
}

Fingerprint MimicryFingerprint(std::string_view profileName) {
  if (profileName == "wechat") return Fingerprint::Chrome100;
  if (profileName == "facetime") return Fingerprint::Safari16;
  if (profileName == "shaparak") return Fingerprint::Firefox120;
  return Fingerprint::Chrome120;
}

Fingerprint getClientHelloID(std::string_view name) {
  if (name == "firefox") return Fingerprint::Firefox120;
  if (name == "safari") return Fingerprint::Safari16;
  if (name == "ios") return Fingerprint::IOS14;
  if (name == "android") return Fingerprint::Android11;
  if (name == "edge") return Fingerprint::Edge85;
  if (name == "360") return Fingerprint::Browser360;
  if (name == "qq") return Fingerprint::QQ11;
  if (name == "random") return Fingerprint::Randomized;
  return Fingerprint::Chrome133;
}

Fingerprint pickTLSFingerprint(std::string_view name) {
  std::string lower(name);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (lower == "ios") return Fingerprint::IOS14;
  if (lower == "edge") return Fingerprint::Edge85;
  if (lower == "random") return Fingerprint::Randomized;
  if (lower == "safari") return Fingerprint::Safari16;
  if (lower == "firefox") return Fingerprint::Firefox120;
  return Fingerprint::Chrome133;
}

}  // namespace browsertls

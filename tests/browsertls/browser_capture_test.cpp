#include <gtest/gtest.h>

#include "browser_capture.h"

// The templates against the hellos of Chromium 156 and Firefox ESR 153 stored under
// data/captures (made on loopback by the lab check with BROWSERTLS_CAPTURE_OUT set), so that
// every build holds them field by field without a browser.
namespace browsertls {
namespace BRELM_TEST_FILE {

using namespace test;

Browser stored(const std::string& name) {
  Browser b = loadCapture(std::string(BROWSERTLS_TEST_DATA) + "/captures/" + name + ".hex");
  EXPECT_FALSE(b.hellos.empty()) << name;
  return b;
}

TEST(StoredBrowserCapture, ChromeTemplatesMatchChromiumButForVersionDrift) {
  const Browser chromium = stored("chromium");
  compareWithTemplate(chromium, Fingerprint::Chrome133, kChromeDriftSince133);
  compareWithTemplate(chromium, Fingerprint::Chrome120, chromeDriftSince120());
}

TEST(StoredBrowserCapture, FirefoxTemplateMatchesFirefoxButForVersionDrift) {
  compareWithTemplate(stored("firefox"), Fingerprint::Firefox120, kFirefoxDriftSince120);
}

}  // namespace BRELM_TEST_FILE
}  // namespace browsertls

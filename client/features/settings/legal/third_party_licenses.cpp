/*
 * Holds a fixed table of third-party components grouped into categories and offers it in two
 * forms. The table is built once, on the first request, and handed out by reference; the second
 * form converts it into nested variant lists and maps for display. Versions come from build
 * macros, while names, descriptions and licences are written by hand. The library name prefixes
 * exist only in the typed form.
 */
#include "features/settings/legal/third_party_licenses.h"

#include <QVariantMap>

#include "third_party_versions.h"

namespace brelmx {

namespace {

// Decodes UTF-8, so names and descriptions may hold non-ASCII characters.
QString text(const char* value) { return QString::fromUtf8(value); }

// The first four parameters share one type, so swapped arguments compile without complaint and
// show up only as wrong text. Leaving out the last one gives an empty list, as for Boost or the
// fonts.
ThirdPartyLicenses::License row(const char* name, const char* version, const char* description, const char* license,
                                QStringList libraries = {}) {
  return {text(name), text(version), text(description), text(license), std::move(libraries)};
}

// The library lists rely on the implicit conversion from char pointer to QString, so this function
// does not compile with QT_NO_CAST_FROM_ASCII.
QList<ThirdPartyLicenses::Category> build() {
  using Category = ThirdPartyLicenses::Category;
  // Categories and rows are shown in the order written. Prefixes have to be narrow enough to fit
  // one component: "libc." ends in a dot because "libc" alone would also fit libcrypto, and
  // "libz." keeps out libzstd. Case matters as well, since "libQt6" and "libqt6keychain" belong to
  // different rows. Five of the fonts share one version macro, so a new value there changes five
  // rows at once; the Noto fonts have their own.
  return {
      Category{
          QStringLiteral("Core Framework"),
          QStringLiteral("programming.svg"),
          QStringLiteral("lime"),
          {row("Qt", BRELMX_VERSION_QT, "The application framework: windows, Qt Quick, networking and TLS.",
               "LGPL-3.0-only", {"libQt6"}),
           row("QCoro", BRELMX_VERSION_QCORO, "C++20 coroutines on the Qt event loop.", "MIT", {"libQCoro6"}),
           row("Boost", BRELMX_VERSION_BOOST, "Asio and Beast, the service's sockets, timers and HTTP.", "BSL-1.0"),
           row("JSON for Modern C++", BRELMX_VERSION_NLOHMANN_JSON, "JSON reading and writing.", "MIT"),
           row("GNU C Library", BRELMX_VERSION_GLIBC, "The system's C library that both programs run on.",
               "LGPL-2.1-or-later", {"libc.", "libm.", "ld-linux"}),
           row("GCC runtime libraries", BRELMX_VERSION_GCC_RUNTIME, "The C++ standard library and its runtime support.",
               "GPL-3.0-or-later WITH GCC-exception-3.1", {"libstdc++", "libgcc_s"})}},
      Category{
          QStringLiteral("VPN & Network"),
          QStringLiteral("shield.svg"),
          QStringLiteral("lime"),
          {row("wireguard-go", BRELMX_VERSION_WIREGUARD_GO, "The WireGuard engine the service runs.", "MIT"),
           row("OpenSSL", BRELMX_VERSION_OPENSSL, "TLS and the cryptographic primitives of the tunnels.", "Apache-2.0",
               {"libcrypto", "libssl"}),
           row("libsodium", BRELMX_VERSION_SODIUM, "WireGuard keys and random numbers.", "ISC", {"libsodium"}),
           row("libssh", BRELMX_VERSION_LIBSSH, "The SSH tunnel's protocol.", "LGPL-2.1-or-later", {"libssh"}),
           row("Argon2", BRELMX_VERSION_ARGON2, "Key derivation of the obfuscated SSH transport.",
               "CC0-1.0 OR Apache-2.0", {"libargon2"}),
           row("nghttp2", BRELMX_VERSION_NGHTTP2, "HTTP/2 framing of the gRPC transport.", "MIT", {"libnghttp2"}),
           row("Brotli", BRELMX_VERSION_BROTLI, "Compressed server certificates of the browser-like TLS.", "MIT",
               {"libbrotli"}),
           row("zlib", BRELMX_VERSION_ZLIB, "Compressed server certificates of the browser-like TLS.", "Zlib", {"libz."}),
           row("Avahi", BRELMX_VERSION_AVAHI, "Finding devices on the local network (mDNS and DNS-SD).",
               "LGPL-2.1-or-later", {"libavahi-client", "libavahi-common"})}},
      Category{QStringLiteral("UI Components"),
               QStringLiteral("widget.svg"),
               QStringLiteral("danger"),
               {row("IBM Plex Sans", BRELMX_VERSION_FONTSOURCE, "The interface's Latin text face.", "OFL-1.1"),
                row("IBM Plex Sans Arabic", BRELMX_VERSION_FONTSOURCE, "The text face of Arabic script.", "OFL-1.1"),
                row("IBM Plex Mono", BRELMX_VERSION_FONTSOURCE, "Figures and logs.", "OFL-1.1"),
                row("Archivo", BRELMX_VERSION_FONTSOURCE, "The display face of headings.", "OFL-1.1"),
                row("Vazirmatn", BRELMX_VERSION_FONTSOURCE, "The Persian and Urdu face.", "OFL-1.1"),
                row("Noto fonts", BRELMX_VERSION_NOTO, "Every other script and the emoji.", "OFL-1.1")}},
      Category{QStringLiteral("Storage & Database"),
               QStringLiteral("database.svg"),
               QStringLiteral("pink"),
               {row("QtKeychain", BRELMX_VERSION_QTKEYCHAIN, "The session's secrets in the desktop's secret service.",
                    "BSD-3-Clause", {"libqt6keychain"})}},
      Category{
          QStringLiteral("Utilities"),
          QStringLiteral("settings.svg"),
          QStringLiteral("blueGrey"),
          {row("libqrencode", BRELMX_VERSION_QRENCODE, "QR codes for sign-in and set-up.", "LGPL-2.1-or-later",
               {"libqrencode"}),
           row("ZXing-C++", BRELMX_VERSION_ZXING, "Reading QR codes from the camera.", "Apache-2.0", {"libZXing"}),
           row("ICU", BRELMX_VERSION_ICU, "Plural rules, dates and digits of the 21 languages.", "Unicode-DFS-2016",
               {"libicu"}),
           row("libsecp256k1", BRELMX_VERSION_SECP256K1, "Signatures of the token wallet.", "MIT", {"libsecp256k1"})}},
  };
}

}  // namespace

// The reference stays valid for the rest of the program, so callers need not copy the list.
const QList<ThirdPartyLicenses::Category>& ThirdPartyLicenses::categories() {
  // A function-local static is initialised on the first call, and C++ guarantees that this happens
  // once even when several threads arrive together.
  static const QList<Category> list = build();
  return list;
}

// Builds a new list on each call, so a caller may change the result without affecting the shared
// table.
QVariantList ThirdPartyLicenses::toVariant() {
  QVariantList out;
  for (const Category& category : categories()) {
    QVariantList rows;
    for (const License& license : category.rows) {
      // The keys are what the reader of the result looks up, so renaming one breaks that reader
      // without a compile error. The libraries field is left out.
      rows.append(QVariantMap{{QStringLiteral("name"), license.name},
                              {QStringLiteral("version"), license.version},
                              {QStringLiteral("description"), license.description},
                              {QStringLiteral("license"), license.license}});
    }
    // The heading is upper-cased here and not in the table, so "VPN & Network" becomes "VPN &
    // NETWORK" only in this form. QString::toUpper ignores the user's locale, so an "i" does not
    // turn into a dotted capital under Turkish settings. The icon gains its folder here too:
    // "shield.svg" becomes "assets/icons/shield.svg". The colour is passed on as a name.
    out.append(QVariantMap{{QStringLiteral("heading"), category.heading.toUpper()},
                           {QStringLiteral("icon"), QStringLiteral("assets/icons/") + category.icon},
                           {QStringLiteral("color"), category.color},
                           {QStringLiteral("rows"), rows}});
  }
  return out;
}

}  // namespace brelmx

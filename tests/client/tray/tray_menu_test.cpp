/*
 * Checks the tray menu as text, with no tray host: TrayMenu::build makes a model from state,
 * server and settings, describe turns it into lines, and the cases compare those with literal
 * ones. The icon path and the tooltip are checked beside it for the same states. Before each case
 * a preferences store is installed and emptied, so the settings written by one case do not reach
 * the next.
 */
#include "presentation/tray/tray_menu.h"

#include <QTemporaryDir>
#include <QtTest>

#include "../servers/loopback_fixtures.h"
#include "app_localizations.h"
#include "core/constants/connection_modes.h"
#include "core/services/network_analyzer.h"
#include "core/services/preferences_store.h"
#include "presentation/providers/connection_settings_provider.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmx::ConnectionState;
using brelmx::TrayMenu;

class TrayMenuTest : public QObject {
  Q_OBJECT

  QTemporaryDir m_dir;

  // Builds a fresh menu on every call, so a change in the settings shows in the next call without
  // any signal. Left out, `l` is null and the labels are the English ones.
  QStringList menu(std::optional<ConnectionState> state, std::optional<QString> server,
                   const brelmx::ConnectionSettingsProvider* settings, const brelmx::l10n::AppLocalizations* l = nullptr) {
    return TrayMenu::describe(TrayMenu::build({state, server, settings}, l));
  }

 private slots:
  void init() {
    brelmx::PreferencesStore::setInstance(
        std::make_unique<brelmx::PreferencesStore>(m_dir.filePath(QStringLiteral("prefs.json"))));
    // The store's file has the same path for every case and data row; the clear drops whatever an
    // earlier one saved there.
    brelmx::PreferencesStore::instance().clear();
  }

  // The whole menu, without a settings store: Smart Connect is ticked and the kill switch is not.
  void goldenMenuWithoutSettings() {
    // A line reads key, label, kind, then its flags; entries of a submenu are indented by two
    // spaces. With no server there is no server line, and the separator follows the status at
    // once.
    const QStringList expected = {
        "status | ○ Not Connected | normal disabled",
        "---",
        "connect | Connect | normal",
        "---",
        "protocols | Protocol | submenu",
        "  proto:auto | Smart Connect | checkbox ticked",
        "  proto:wg_direct | WireGuard | checkbox",
        "  proto:wg_cdn | WireGuard · CDN | checkbox",
        "  proto:vless_cdn | VLESS · CDN Front | checkbox",
        "  proto:vless_reality | VLESS · Reality | checkbox",
        "  proto:vless_direct | VLESS · Direct TCP | checkbox",
        "  proto:vless_ws | VLESS · WebSocket | checkbox",
        "  proto:vless_grpc | VLESS · gRPC | checkbox",
        "  proto:oc_direct | BrelmConnect | checkbox",
        "  proto:oc_cdn | BrelmConnect · CDN | checkbox",
        "  proto:ssh_direct | SSH Tunnel | checkbox",
        "  proto:ssh_ossh | SSH · Obfuscated | checkbox",
        "  proto:ssh_ws | SSH · WebSocket | checkbox",
        "  proto:ssh_cdn | SSH · CDN | checkbox",
        "---",
        "killswitch | Kill Switch | checkbox",
        "---",
        "show | Open BrelmVPN | normal",
        "quit | Quit BrelmVPN | normal",
    };
    // A state not known yet reads as disconnected, in the status line as in the icon.
    QCOMPARE(menu(std::nullopt, std::nullopt, nullptr), expected);
    QCOMPARE(TrayMenu::iconForState(std::nullopt), QStringLiteral("assets/tray/brelm_disconnected.png"));
  }

  // The head of the menu, the icon and the tooltip in every state.
  void perState_data() {
    // Each row below must stream its values in the order of these columns. Qt Test turns a plain
    // literal into a QString, which is why the icon and the tooltip need no wrapping.
    QTest::addColumn<ConnectionState>("state");
    QTest::addColumn<QStringList>("head");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<QString>("tooltip");
    const QString server = "   de-1";
    QTest::newRow("disconnected") << ConnectionState::disconnected
                                  << QStringList{"status | ○ Not Connected | normal disabled", "server | " + server + " | normal disabled", "---", "connect | Connect | normal"}
                                  << "disconnected" << "BrelmVPN";
    QTest::newRow("connecting") << ConnectionState::connecting
                                << QStringList{"status | ● Connecting… | normal disabled", "server | " + server + " | normal disabled", "---", "connect | Connect | normal"}
                                << "connecting" << "BrelmVPN";
    // Connected is the one row that expects a disconnect entry and a tooltip with a status after
    // the name; the other five expect connect and the bare name.
    QTest::newRow("connected") << ConnectionState::connected
                               << QStringList{"status | ● Protected | normal disabled", "server | " + server + " | normal disabled", "---", "disconnect | Disconnect | normal"}
                               << "connected" << "BrelmVPN — Protected";
    // Six states share four icons: this one takes that of connecting, and reconnecting takes that
    // of disconnected.
    QTest::newRow("disconnecting") << ConnectionState::disconnecting
                                   << QStringList{"status | ● Disconnecting… | normal disabled", "server | " + server + " | normal disabled", "---", "connect | Connect | normal"}
                                   << "connecting" << "BrelmVPN";
    QTest::newRow("reconnecting") << ConnectionState::reconnecting
                                  << QStringList{"status | ○ Not Connected | normal disabled", "server | " + server + " | normal disabled", "---", "connect | Connect | normal"}
                                  << "disconnected" << "BrelmVPN";
    QTest::newRow("error") << ConnectionState::error
                           << QStringList{"status | ● Connection Error | normal disabled", "server | " + server + " | normal disabled", "---", "connect | Connect | normal"}
                           << "error" << "BrelmVPN";
  }
  void perState() {
    QFETCH(ConnectionState, state);
    QFETCH(QStringList, head);
    QFETCH(QString, icon);
    QFETCH(QString, tooltip);
    // With a server the head is four lines: status, server, separator, action. The golden case
    // above covers what follows.
    QCOMPARE(menu(state, QStringLiteral("de-1"), nullptr).mid(0, 4), head);
    // The column holds just the part that varies: "error" stands for assets/tray/brelm_error.png.
    QCOMPARE(TrayMenu::iconForState(state), "assets/tray/brelm_" + icon + ".png");
    QCOMPARE(TrayMenu::tooltip(state, nullptr), tooltip);
  }

  // The ticks follow the store: a mode once it is applied, the kill switch, and an SSH mode the
  // store refuses changes only the SSH transport.
  void ticksFollowTheSettings() {
    // Each of these three is built on the one before it, so this order also destroys the provider
    // first and the monitor last.
    brelmx::testing::FakeConnectivityMonitor monitor;
    brelmx::NetworkAnalyzer analyzer(monitor, {});
    brelmx::ConnectionSettingsProvider settings(analyzer);
    const auto ticked = [&] {
      QStringList keys;
      for (const QString& line : menu(ConnectionState::connected, std::nullopt, &settings)) {
        // For "  proto:wg_cdn | WireGuard · CDN | checkbox ticked" the trim drops the indent and
        // the first field up to a space is "proto:wg_cdn". The leading space in " ticked" makes it
        // match the flag as a word of its own.
        if (line.endsWith(" ticked")) keys << line.trimmed().section(' ', 0, 0);
      }
      return keys;
    };
    // The emptied store gives the same tick as no settings at all.
    QCOMPARE(ticked(), QStringList{"proto:auto"});
    const auto mode = [](const char* id) {
      for (const brelmx::ConnectionMode& m : brelmx::connectionModes()) {
        if (m.id == QLatin1String(id)) return m;
      }
      // An id not in the list gives a default-built mode rather than a failure here; a mistyped
      // one would show up in the tick comparisons.
      return brelmx::ConnectionMode{};
    };
    settings.applyMode(mode("wg_cdn"));
    settings.setKillSwitchEnabled(true);
    // The keys come in menu order, so the mode stands before the kill switch whichever was set
    // first.
    QCOMPARE(ticked(), (QStringList{"proto:wg_cdn", "killswitch"}));
    settings.applyMode(mode("ssh_ws"));
    QCOMPARE(settings.vpnProtocol(), brelmx::VPNProtocol::wireguard);
    // The refused mode neither gains a tick nor takes the one from wg_cdn, so the list equals the
    // one before it.
    QCOMPARE(ticked(), (QStringList{"proto:wg_cdn", "killswitch"}));
  }

  // The labels come from the localisation; the mode labels stay as they are.
  void labelsInTheLanguage() {
    const brelmx::l10n::AppLocalizationsFa fa;
    const QStringList lines = menu(ConnectionState::connected, std::nullopt, nullptr, &fa);
    // The expected text is put together from the localisation itself, so rewording a translation
    // does not break the case; the key, the bullet and the flags must stay the same in every
    // language.
    QCOMPARE(lines.first(), "status | ● " + fa.protected_() + " | normal disabled");
    QVERIFY(lines.contains("disconnect | " + fa.disconnect() + " | normal"));
    QVERIFY(lines.contains("  proto:auto | " + fa.smartConnect() + " | checkbox ticked"));
    QVERIFY(lines.contains("  proto:wg_cdn | WireGuard · CDN | checkbox"));
    QVERIFY(lines.contains("quit | " + fa.quitBrelmVpn() + " | normal"));
    // Guards the checks above: if the Persian text were the English one, they would pass even for
    // a menu that ignored `l`.
    QVERIFY(fa.quitBrelmVpn() != QStringLiteral("Quit BrelmVPN"));
    // The name and the dash stay, and just the status word is translated.
    QCOMPARE(TrayMenu::tooltip(ConnectionState::connected, &fa), QStringLiteral("BrelmVPN — ") + fa.protected_());
  }
};

BRELM_QTEST_MAIN(TrayMenuTest)

#include "tray_menu_test.moc"

}  // namespace BRELM_TEST_FILE

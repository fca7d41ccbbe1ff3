#include <QGlyphRun>
#include <QTextDocumentFragment>
#include <QTextLayout>
#include <QtTest>
#include <optional>

#include "../features/ledger/wallet_screen_rig.h"
#include "../features/mesh/mesh_screen_rig.h"
#include "../features/profile/profile_screen_rig.h"
#include "../features/referral/referral_screen_rig.h"
#include "../features/settings/settings_hub_rig.h"
#include "../features/static_ip/static_ip_screen_rig.h"
#include "../features/support/support_screens_rig.h"
#include "../home/home_rig.h"
#include "../servers/connection_settings_rig.h"
#include "../servers/server_list_rig.h"
#include "../ui_kit/screen_rig_case.h"
#include "../ui_kit/text_placement.h"
#include "features/support/screens/help_center/help_category_controller.h"
#include "features/support/screens/support_hub_controller.h"
#include "features/support/screens/tickets/ticket_detail_controller.h"
#include "features/support/screens/tickets/ticket_list_controller.h"
#include "persian_text_faults.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using namespace brelmx::testing;

namespace {

struct Language {
  const char* code;
  bool rightToLeft;
};
// English first, as the measure the others are read against.
const Language kLanguages[] = {{"en", false}, {"ar", true},  {"bn", false}, {"de", false}, {"es", false}, {"fa", true},
                               {"fr", false}, {"hi", false}, {"id", false}, {"it", false}, {"ja", false}, {"ko", false},
                               {"my", false}, {"nl", false}, {"pl", false}, {"pt", false}, {"ru", false}, {"tr", false},
                               {"ur", true},  {"zh", false}, {"zh_TW", false}};

// One screen over the rig that feeds it; only the named one is built.
struct ScreensRig {
  explicit ScreensRig(const QString& screen) {
    if (screen == QLatin1String("home")) home.emplace();
    if (screen == QLatin1String("servers")) servers.emplace();
    if (screen == QLatin1String("connection")) connection.emplace();
    if (screen == QLatin1String("hub")) hub.emplace();
    if (screen == QLatin1String("profile") || screen == QLatin1String("statistics")) profile.emplace();
    if (screen.startsWith(QLatin1String("referral-"))) referral.emplace();
    if (screen == QLatin1String("mesh")) mesh.emplace();
    if (screen == QLatin1String("static-ip")) staticIp.emplace();
    if (screen.startsWith(QLatin1String("support-"))) support.emplace();
    if (screen.startsWith(QLatin1String("wallet-"))) wallet.emplace();
  }
  std::optional<HomeRig> home;
  std::optional<ServerListRig> servers;
  std::optional<SettingsRig> connection;
  std::optional<SettingsHubRig> hub;
  std::optional<ProfileScreenRig> profile;
  std::optional<ReferralScreenRig> referral;
  std::optional<MeshScreenRig> mesh;
  std::optional<StaticIpScreenRig> staticIp;
  std::optional<SupportScreensRig> support;
  std::optional<WalletScreenRig> wallet;
  // The support page on show, over the support rig.
  std::unique_ptr<QObject> supportPage;
};

// The text as drawn: rich and styled text without its tags, lines split as the item splits them.
QString drawnText(QQuickItem* text) {
  QString shown = text->property("text").toString();
  if (text->property("textFormat").toInt() != Qt::PlainText && Qt::mightBeRichText(shown))
    shown = QTextDocumentFragment::fromHtml(shown).toPlainText();
  return shown.replace(QLatin1Char('\n'), QChar::LineSeparator);
}

// Whether a glyph of `piece` comes out as the missing-glyph box. Laid out as a Text item lays it
// out, so Qt's font fallback is the one on screen.
bool drawsABox(const QString& piece, const QFont& font) {
  QTextLayout layout(piece, font);
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) line.setLineWidth(1e6);
  layout.endLayout();
  for (const QGlyphRun& run : layout.glyphRuns()) {
    if (run.glyphIndexes().contains(0)) return true;
  }
  return false;
}

// The characters of `text` that neither `font` nor any font Qt falls back to can draw.
QStringList undrawnCharacters(const QString& text, const QFont& font) {
  QStringList missing;
  if (!drawsABox(text, font)) return missing;
  for (const char32_t c : text.toUcs4()) {
    if (QChar::isSpace(c) || QChar::category(c) == QChar::Other_Format) continue;
    if (drawsABox(QString::fromUcs4(&c, 1), font))
      missing << QStringLiteral("U+%1").arg(uint(c), 4, 16, QLatin1Char('0')).toUpper();
  }
  missing.removeDuplicates();
  return missing;
}

// The fonts the glyphs of `piece` are drawn from.
QStringList drawingFonts(const QString& piece, const QFont& font) {
  QTextLayout layout(piece, font);
  layout.beginLayout();
  layout.createLine().setLineWidth(1e6);
  layout.endLayout();
  QStringList families;
  for (const QGlyphRun& run : layout.glyphRuns()) families << run.rawFont().familyName();
  families.removeDuplicates();
  return families;
}

// The words of one script whose letters Qt's fallback takes from more than one font: letters do
// not join or combine across the seam, so the word is drawn broken. Only letters and marks count:
// digits and signs beside them may come from another font.
QStringList wordsSplitAcrossFonts(const QString& text, const QFont& font) {
  QStringList split;
  static const QRegularExpression gaps(QStringLiteral("[\\s\\x{200C}\\x{2028}]+"));
  for (const QString& word : text.split(gaps, Qt::SkipEmptyParts)) {
    QSet<QChar::Script> scripts;
    std::u32string letters;
    for (const char32_t c : word.toUcs4()) {
      if (QChar::isLetter(c)) scripts.insert(QChar::script(c));
      if (QChar::isLetter(c) || QChar::isMark(c)) letters += c;
    }
    if (scripts.size() != 1) continue;
    const QStringList families = drawingFonts(QString::fromStdU32String(letters), font);
    if (families.size() > 1) split << QStringLiteral("\"%1\" (%2)").arg(word, families.join(QStringLiteral(" + ")));
  }
  return split;
}

bool inHorizontalScroller(QQuickItem* item) {
  for (QQuickItem* up = item->parentItem(); up; up = up->parentItem()) {
    if (up->inherits("QQuickFlickable") && up->property("contentWidth").toReal() > up->width() + 1) return true;
  }
  return false;
}

bool shownOnScreen(QQuickItem* item) {
  for (QQuickItem* up = item; up; up = up->parentItem()) {
    if (!up->isVisible() || up->opacity() <= 0) return false;
  }
  return true;
}

}  // namespace

// Every language on the main screens: each visible text drawn with real glyphs, fitting its
// place and the window, and the layout mirrored in the right-to-left languages. One screenshot
// per screen and language, dark; English and Persian light too.
class LocalizedScreensTest : public ScreenRigCase<ScreensRig> {
  Q_OBJECT

  // The screens load from a devserver of their own, which a loaded machine makes slow.
  static constexpr int kBackendWaitMs = 30000;

  // Brings the screen up with real content and waits until it is loaded.
  void showScreen(const QString& screen) {
    ScreensRig& rig = *m_rig;
    if (rig.home) {
      QCOMPARE(rig.home->show(*m_harness), QString());
      QTRY_VERIFY_WITH_TIMEOUT(rig.home->servers.provider.selectedServer().has_value(), kBackendWaitMs);
      QTRY_VERIFY_WITH_TIMEOUT(!rig.home->servers.provider.isMeasuringLatency(), kBackendWaitMs);
    } else if (rig.servers) {
      QCOMPARE(rig.servers->show(*m_harness), QString());
      QTRY_VERIFY_WITH_TIMEOUT(item("serverCard2"), kBackendWaitMs);
      QTRY_VERIFY_WITH_TIMEOUT(!rig.servers->servers.provider.isMeasuringLatency(), kBackendWaitMs);
    } else if (rig.connection) {
      // Manual set-up shows the most rows.
      rig.connection->store.setVpnProtocol(brelmx::VPNProtocol::wireguard);
      QCOMPARE(rig.connection->show(*m_harness), QString());
      QTRY_VERIFY_WITH_TIMEOUT(showing("protocolRow"), kBackendWaitMs);
    } else if (rig.profile && screen == QLatin1String("profile")) {
      QVERIFY(showInFrame(QStringLiteral("Profile/ProfileScreen"), &rig.profile->controller, QSize(420, 2000)));
      QTRY_VERIFY_WITH_TIMEOUT(!rig.profile->dev.provider.devices().empty(), kBackendWaitMs);
    } else if (rig.profile) {
      rig.profile->connectToAshburn();
      QVERIFY(showInFrame(QStringLiteral("Profile/StatisticsScreen"), &rig.profile->statistics, QSize(420, 1620)));
      rig.profile->sampleTheSpeeds();
      QTRY_VERIFY_WITH_TIMEOUT(!rig.profile->statistics.map().value("loading").toBool(), kBackendWaitMs);
    } else if (rig.referral) {
      QVERIFY(showPage(QStringLiteral("Referral/ReferralScreen.qml"), &rig.referral->controller));
      QTRY_VERIFY_WITH_TIMEOUT(rig.referral->provider.downlineLoaded && rig.referral->provider.leaderboardLoaded &&
                                   rig.referral->provider.earningsLoaded,
                               kBackendWaitMs);
      const int tab = QStringList{"referral-invite", "referral-network", "referral-leaders"}.indexOf(screen);
      QVERIFY(click(item(QStringLiteral("referralTab%1").arg(tab).toLatin1().constData())));
      QTRY_VERIFY_WITH_TIMEOUT(item("referralPager")->property("currentIndex").toInt() == tab &&
                                   !item("referralPager")->property("moving").toBool(),
                               kBackendWaitMs);
    } else if (rig.mesh) {
      QVERIFY(showPage(QStringLiteral("Mesh/BrelmMeshScreen.qml"), &rig.mesh->standalone));
      QTRY_VERIFY_WITH_TIMEOUT(rig.mesh->provider.nodes().size() == 3 && rig.mesh->provider.networks().size() == 2 &&
                                   !rig.mesh->provider.isLoading(),
                               kBackendWaitMs);
    } else if (rig.staticIp) {
      QVERIFY(showPage(QStringLiteral("StaticIp/StaticIpScreen.qml"), &rig.staticIp->controller));
      QTRY_COMPARE_WITH_TIMEOUT(rig.staticIp->provider.loadingState(), brelmx::StaticIpLoadingState::loaded, kBackendWaitMs);
    } else if (rig.support) {
      showSupportPage(screen);
    } else if (rig.wallet) {
      QVERIFY(showPage(QStringLiteral("Ledger/WalletScreen.qml"), &rig.wallet->controller));
      QTRY_VERIFY_WITH_TIMEOUT(!rig.wallet->controller.refreshing() && rig.wallet->wallet.balance(), kBackendWaitMs);
      const int page = QStringList{"wallet-balance", "wallet-stake", "", "", "", "wallet-rewards"}.indexOf(screen);
      rig.wallet->controller.switchToTab(page);
      QTRY_COMPARE_WITH_TIMEOUT(item("walletPager")->property("currentIndex").toInt(), page, kBackendWaitMs);
      QTRY_VERIFY_WITH_TIMEOUT(!item("walletPager")->property("moving").toBool(), kBackendWaitMs);
    } else {
      rig.hub->signIn();
      QCOMPARE(rig.hub->showHub(*m_harness), QString());
      QTRY_COMPARE_WITH_TIMEOUT(text("profileRowSubtitle"), QStringLiteral("demo@brelm.test"), kBackendWaitMs);
    }
    QVERIFY2(m_harness->root(), qPrintable(screen));
  }

  // Tall enough for a page's whole content, so that none of it lies under the floating bars.
  static constexpr QSize kTallWindow{420, 2800};

  // A feature's screen alone in the window, over its controller.
  bool showPage(const QString& page, QObject* controller) {
    m_harness->view().setInitialProperties({{QStringLiteral("controller"), QVariant::fromValue(controller)}});
    return m_harness->show(QUrl(QStringLiteral("qrc:/qt/qml/BrelmX/") + page), kTallWindow).isEmpty();
  }

  // The support home, a help category or the tickets, read in Persian as the app reads them
  // once the language changed.
  void showSupportPage(const QString& screen) {
    SupportScreensRig& support = *m_rig->support;
    support.provider.setHelpLocale(QStringLiteral("fa"));
    if (screen == QLatin1String("support-home")) {
      auto* hub = new brelmx::SupportHubController(support.provider, support.diagnostics, support.navigator, support.host());
      m_rig->supportPage.reset(hub);
      QVERIFY(showInFrame(QStringLiteral("Support/SupportScreen"), hub, kTallWindow));
      QTRY_VERIFY_WITH_TIMEOUT(item("hubCategoryName0"), kBackendWaitMs);
    } else if (screen == QLatin1String("support-category")) {
      runToEnd(support.provider.loadCategories());
      auto* category = new brelmx::HelpCategoryController(support.provider, support.navigator, QStringLiteral("connection"));
      m_rig->supportPage.reset(category);
      QVERIFY(showInFrame(QStringLiteral("Support/CategoryDetailScreen"), category, kTallWindow));
      QTRY_VERIFY_WITH_TIMEOUT(showing("helpCategoryArticle1"), kBackendWaitMs);
    } else if (screen == QLatin1String("support-tickets")) {
      runToEnd(support.provider.loadTickets());
      auto* list = new brelmx::TicketListController(support.provider, support.navigator);
      m_rig->supportPage.reset(list);
      QVERIFY(showInFrame(QStringLiteral("Support/TicketListScreen"), list, kTallWindow));
      QTRY_VERIFY_WITH_TIMEOUT(showing("ticketCard1"), kBackendWaitMs);
    } else {
      runToEnd(support.provider.loadTickets());
      auto* detail = new brelmx::TicketDetailController(support.provider, support.navigator,
                                                        support.provider.tickets().first().id);
      m_rig->supportPage.reset(detail);
      QVERIFY(showInFrame(QStringLiteral("Support/TicketDetailScreen"), detail, kTallWindow));
      detail->start();
      QTRY_VERIFY_WITH_TIMEOUT(showing("ticketMessage1"), kBackendWaitMs);
    }
  }

  // A page as the window holds it: under the sheet and snackbar host.
  bool showInFrame(const QString& page, QObject* controller, QSize size) {
    m_harness->view().setInitialProperties(
        {{QStringLiteral("screen"), QUrl(QStringLiteral("qrc:/qt/qml/BrelmX/%1.qml").arg(page))},
         {QStringLiteral("screenProperties"),
          QVariantMap{{QStringLiteral("controller"), QVariant::fromValue(controller)}}}});
    return m_harness->show(QUrl::fromLocalFile(QStringLiteral(BRELMX_SETTINGS_TEST_DIR "/ScreenFrame.qml")), size)
        .isEmpty();
  }

  // The pill or badge a label sits in: a drawn box at most 32 px tall, the label's parent or the
  // parent of the row it is in.
  static const QQuickItem* smallBoxAround(const QQuickItem* text) {
    const QQuickItem* up = text->parentItem();
    for (int level = 0; up && level < 2; ++level, up = up->parentItem()) {
      if (up->inherits("QQuickRectangle") && up->height() > 0 && up->height() <= 32) return up;
    }
    return nullptr;
  }

  // The visible texts of the screen, as drawn.
  QList<QQuickItem*> visibleTexts() {
    QList<QQuickItem*> texts;
    QList<QQuickItem*> pending{m_harness->root()};
    while (!pending.isEmpty()) {
      QQuickItem* at = pending.takeLast();
      pending << at->childItems();
      if (at->inherits("QQuickText") && shownOnScreen(at) && !drawnText(at).trimmed().isEmpty()) texts << at;
    }
    return texts;
  }

  // The forward chevrons of a right-to-left screen that do not point its way: screens name them
  // in their left-to-right form, and each is drawn flipped exactly once.
  QStringList unflippedDirectionIcons(const QString& language, const QString& screen) {
    static const QStringList directionIcons = {QStringLiteral("assets/icons/chevron_right.svg"),
                                               QStringLiteral("assets/icons/alt_arrow_right.svg")};
    QStringList faults;
    QList<QQuickItem*> pending{m_harness->root()};
    while (!pending.isEmpty()) {
      QQuickItem* at = pending.takeLast();
      pending << at->childItems();
      const QVariant source = at->property("source");
      if (source.typeId() != QMetaType::QString || !directionIcons.contains(source.toString()) || !shownOnScreen(at))
        continue;
      if (!drawnFlipped(at))
        faults << QStringLiteral("%1 %2 %3: %4 points left to right")
                      .arg(language, screen, at->objectName().isEmpty() ? QStringLiteral("an icon") : at->objectName(),
                           source.toString());
    }
    return faults;
  }

  // What is wrong with the visible texts, as "<language> <screen> <text>: <fault>".
  QStringList textFaults(const QString& language, const QString& screen) {
    QStringList faults;
    const qreal windowWidth = m_harness->view().width();
    QList<QPair<QString, QRectF>> drawnTexts;
    QList<QQuickItem*> pending{m_harness->root()};
    while (!pending.isEmpty()) {
      QQuickItem* at = pending.takeLast();
      pending << at->childItems();
      if (!at->inherits("QQuickText") || !shownOnScreen(at)) continue;
      const QString shown = drawnText(at);
      if (shown.trimmed().isEmpty()) continue;
      const QString name = at->objectName().isEmpty() ? QLatin1Char('"') + shown.left(40) + QLatin1Char('"') : at->objectName();
      const QString where = QStringLiteral("%1 %2 %3: ").arg(language, screen, name);
      const QFont font = at->property("font").value<QFont>();
      const QStringList missing = undrawnCharacters(shown, font);
      if (!missing.isEmpty())
        faults << where + QStringLiteral("%1 has no glyph for %2").arg(QFontInfo(font).family(), missing.join(QLatin1Char(' ')));
      if (missing.isEmpty()) {
        const QStringList broken = wordsSplitAcrossFonts(shown, font);
        if (!broken.isEmpty()) faults << where + QStringLiteral("letters drawn from two fonts in ") + broken.join(QStringLiteral(", "));
      }
      const qreal painted = at->property("contentWidth").toReal();
      if (at->property("elide").toInt() == 0 && at->property("wrapMode").toInt() == 0 && painted > at->width() + 1)
        faults << where + QStringLiteral("drawn %1 px wide in %2 px").arg(qRound(painted)).arg(qRound(at->width()));
      const QRectF drawn = paintedInScene(at);
      // Lines may touch where a line's height holds no ink: only a real overlap counts.
      for (const auto& [other, rect] : drawnTexts) {
        const QRectF both = drawn.intersected(rect);
        if (both.width() > 4 && both.height() > 4) faults << where + QStringLiteral("drawn over ") + other;
      }
      drawnTexts.append({name, drawn});
      if (!inHorizontalScroller(at) && (drawn.left() < -1 || drawn.right() > windowWidth + 1))
        faults << where + QStringLiteral("drawn from x %1 to %2, outside the %3 px window")
                              .arg(qRound(drawn.left()))
                              .arg(qRound(drawn.right()))
                              .arg(qRound(windowWidth));
    }
    for (const QString& fault : textsOutOfPlace(m_harness->root()))
      faults << QStringLiteral("%1 %2 %3").arg(language, screen, fault);
    return faults;
  }

 private slots:
  void initTestCase() { registerFonts(); }
  void cleanup() { stopRig(); }

  void everyLanguageDrawsFitsAndMirrors_data() {
    // Pairs of items of the screen, "first second", the first before the second in the reading direction.
    QTest::addColumn<QStringList>("order");
    QTest::newRow("home") << QStringList{"homeProfileButton homeServerCard", "homeQuickScannerIcon homeQuickScanner"};
    QTest::newRow("servers") << QStringList{"serverCardFlag serverCardCountry"};
    QTest::newRow("connection") << QStringList{"connectionSettingsBack powerButton"};
    QTest::newRow("hub") << QStringList{"pillHeaderBack pillHeaderTitle"};
  }
  void everyLanguageDrawsFitsAndMirrors() {
    QFETCH(QStringList, order);
    const QString screen = QString::fromLatin1(QTest::currentDataTag());
    startRig(screen);
    showScreen(screen);
    if (QTest::currentTestFailed()) return;
    QStringList faults;
    for (const Language& language : kLanguages) {
      const QString code = QString::fromLatin1(language.code);
      setLook(language.code, true);
      // Lists rebuild their delegates on a language change; colours and slides settle.
      QTest::qWait(300);
      QVERIFY(nextFrame());
      for (const QString& pair : order) {
        const QByteArray first = pair.section(QLatin1Char(' '), 0, 0).toLatin1();
        const QByteArray second = pair.section(QLatin1Char(' '), 1, 1).toLatin1();
        const auto firstOnTheRight = [&] {
          QQuickItem* a = item(first);
          QQuickItem* b = item(second);
          return a && b && paintedInScene(a).center().x() > paintedInScene(b).center().x();
        };
        if (!QTest::qWaitFor([&] { return firstOnTheRight() == language.rightToLeft; }, 2000))
          faults << QStringLiteral("%1 %2 %3: %4 of %5")
                        .arg(code, screen, QLatin1String(first),
                             language.rightToLeft ? QStringLiteral("left") : QStringLiteral("right"), QLatin1String(second));
      }
      faults << textFaults(code, screen);
      if (language.rightToLeft) faults << unflippedDirectionIcons(code, screen);
      const QString shot = QStringLiteral("l10n-%1-%2").arg(screen, code);
      m_harness->screenshot(shot + QLatin1String("-dark"));
      if (code == QLatin1String("en") || code == QLatin1String("fa")) {
        setLook(language.code, false);
        QTest::qWait(350);
        m_harness->screenshot(shot + QLatin1String("-light"));
      }
    }
    setLook("en", true);
    QVERIFY2(faults.isEmpty(), qPrintable(QLatin1Char('\n') + faults.join(QLatin1Char('\n'))));
  }

  // The screens in Persian speak Persian: every word from the catalogue or the screen's own data,
  // numbers in one kind of digits and apart from their units, Persian commas, no letter spacing
  // on Persian letters. One screenshot per screen, dark and light.
  void persianScreensSpeakPersian_data() {
    // Texts shown as they came: the account's data, addresses and names, and the few words kept
    // in English in every language.
    QTest::addColumn<QStringList>("shownAsGiven");
    // Texts (by the start of their object name) whose figures stay in plain digits in every language.
    QTest::addColumn<QStringList>("plainDigits");
    QTest::newRow("profile") << QStringList{"Dana Brelm", "DB", "dana_brelm", "Berlin", "10115", "English",
                                            // The country as stored, its two-letter code.
                                            "DE",
                                            // The role badge as the backend wrote it; the section
                                            // names are the same English words in every language.
                                            "USER", "CONTACT & NOTIFICATIONS", "PREFERENCES", "LOCATION", "ACCOUNT"}
                             << QStringList{};
    QTest::newRow("statistics") << QStringList{"Ashburn"} << QStringList{};
    // The members' names and the leaderboard's entry for the user as the backend sends them; the
    // level and percentile labels and the projection rows are the same English in every language,
    // and the calculator's sliders and the offer's percentage show plain digits.
    const QStringList referralData{"Crypto Nomad", "Darya S.", "Elif K.", "Mina J.", "farid", "hamed", "jonas", "kian",
                                   "mehdi77", "nadia", "nilou", "tomas", "yara", "You", "Direct", "Top ", " people)"};
    for (const char* tab : {"referral-invite", "referral-network", "referral-leaders"})
      QTest::newRow(tab) << referralData << QStringList{"referralSliderValue", "referralHeadline", "referralSubtitle"};
    // The fixed English of the mesh overview: its badges, the pending card and the traffic unit;
    // the node count in plain digits.
    QTest::newRow("mesh") << QStringList{"Live", "NEW", "AI Contributions", "Pending Earnings", "Processing...", " GB"}
                          << QStringList{"meshMyMeshCardValue"};
    // Region names from the backend, the subscription's status as sent, and the plan and status
    // words that read the same in every language.
    QTest::newRow("static-ip") << QStringList{"Los Angeles", "New York", "Frankfurt", "Toronto", "Tokyo", "ACTIVE",
                                              "Multi-Region", "Active", "Released"} << QStringList{};
    // The help site's and the tickets' content as the backend wrote it.
    const QStringList helpContent{"Get started", "Tutorials", "Installing on Linux", "Services", "Choosing a protocol",
                                  "Troubleshooting", "Connection keeps failing", "Fix connection problems",
                                  "Step-by-step guides", "Block traffic outside the tunnel", "Using the kill switch",
                                  "What to try when the VPN does not connect", "Fixing connection problems"};
    const QStringList tickets{"Cannot connect from the office network", "Refund for a double payment", "TKT-1000",
                              "TKT-1001", "Sara", "Please try the VLESS protocol and tell us.",
                              "WireGuard times out at work; at home it connects."};
    QTest::newRow("support-home") << helpContent << QStringList{};
    QTest::newRow("support-category") << helpContent << QStringList{};
    QTest::newRow("support-tickets") << tickets << QStringList{};
    QTest::newRow("support-ticket") << tickets << QStringList{};
    // The claim button and the daily streak's word are fixed English; the staking sections count
    // and the rewards' all-time statistics are written in plain digits.
    for (const char* page : {"wallet-balance", "wallet-stake", "wallet-rewards"})
      QTest::newRow(page) << QStringList{"Claim (", "Daily"} << QStringList{"stakingSectionCount", "rewardsStatValue"};
  }
  void persianScreensSpeakPersian() {
    QFETCH(QStringList, shownAsGiven);
    QFETCH(QStringList, plainDigits);
    const QString screen = QString::fromLatin1(QTest::currentDataTag());
    startRig(screen);
    showScreen(screen);
    if (QTest::currentTestFailed()) return;
    // The user's referral code, made by the backend.
    if (m_rig->referral) shownAsGiven << m_rig->referral->provider.referralCode->code;
    const PersianTextFaults persian(QStringLiteral(BRELMX_L10N_DIR), shownAsGiven);
    QVERIFY2(persian.error().isEmpty(), qPrintable(persian.error()));
    setLook("fa", true);
    QTest::qWait(300);
    QVERIFY(nextFrame());
    QStringList faults;
    for (QQuickItem* text : visibleTexts()) {
      const QString shown = drawnText(text);
      const QString name =
          text->objectName().isEmpty() ? QLatin1Char('"') + shown.left(40) + QLatin1Char('"') : text->objectName();
      const bool plain = std::any_of(plainDigits.begin(), plainDigits.end(),
                                     [&](const QString& prefix) { return text->objectName().startsWith(prefix); });
      for (const QString& fault : persian.of(shown, text->property("font").value<QFont>().letterSpacing())) {
        if (!plain || !fault.contains(QLatin1String("Latin digits")))
          faults << QStringLiteral("fa %1 %2: %3").arg(screen, name, fault);
      }
      // A label squeezed to nothing by its anchors is not drawn at all.
      if (text->width() < 1) faults << QStringLiteral("fa %1 %2: left no width to be drawn in").arg(screen, name);
      // Persian's taller line spacing puts its room below the letters: in a pill the label sits high.
      if (const QQuickItem* pill = smallBoxAround(text)) {
        const qreal letters = QFontMetricsF(text->property("font").value<QFont>()).height();
        if (text->property("lineCount").toInt() == 1 && text->height() > letters + 2)
          faults << QStringLiteral("fa %1 %2: a line %3 px tall for %4 px letters sits high in its %5 px pill")
                        .arg(screen, name)
                        .arg(qRound(text->height()))
                        .arg(qRound(letters))
                        .arg(qRound(pill->height()));
      }
    }
    faults << textFaults(QStringLiteral("fa"), screen) << unflippedDirectionIcons(QStringLiteral("fa"), screen);
    m_harness->screenshot(QStringLiteral("l10n-persian-%1-dark").arg(screen));
    setLook("fa", false);
    QTest::qWait(350);
    m_harness->screenshot(QStringLiteral("l10n-persian-%1-light").arg(screen));
    setLook("en", true);
    faults.removeDuplicates();
    // Qt Test cuts a long message short: each fault on a line of its own.
    for (const QString& fault : faults) qWarning().noquote() << fault;
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 faults, listed above").arg(faults.size())));
  }
};

BRELM_QTEST_MAIN(LocalizedScreensTest)

#include "localized_screens_test.moc"

}  // namespace BRELM_TEST_FILE

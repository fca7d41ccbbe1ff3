#include <gtest/gtest.h>

#include <QStringList>

#include "presentation/widgets/smart_connect/smart_connect_progress_model.h"
#include "qstring_printer.h"

namespace BRELM_TEST_FILE {

using namespace brelmx;
using Model = SmartConnectProgressModel;

namespace {

SmartConnectStatus running(SmartConnectStage stage, int attempt, int total, double progress,
                           std::optional<VPNProtocol> protocol = std::nullopt,
                           std::optional<MimicryProtocol> mimicry = std::nullopt, bool bridge = false) {
  SmartConnectStatus status;
  status.stage = stage;
  status.attempt = attempt;
  status.totalAttempts = total;
  status.message = QStringLiteral("Connecting...");
  status.progress = progress;
  status.protocol = protocol;
  status.mimicry = mimicry;
  status.usingBridge = bridge;
  return status;
}

// "kind:label" of each badge, and whether its colour is the stage's ("=") or its own ("#rrggbb").
QString badgeLine(const Model& model) {
  QStringList out;
  for (const QVariant& entry : model.badges()) {
    const QVariantMap badge = entry.toMap();
    const QColor color = badge.value("color").value<QColor>();
    out << badge.value("kind").toString() + ":" + badge.value("label").toString() +
               (color == model.stageColor() ? QStringLiteral("=") : color.name());
  }
  return out.join(' ');
}

QString buttons(const Model& model) {
  QStringList out;
  if (model.showCancel()) out << "cancel";
  if (model.failed()) out << "dismiss";
  if (model.showRetry()) out << "retry";
  return out.join(' ');
}

Model::Actions retryGiven() { return {[] {}, [] {}, [] {}}; }
Model::Actions noRetry() { return {{}, [] {}, [] {}}; }

}  // namespace

TEST(SmartConnectProgressModelTest, DrawsEachStatus) {
  struct Row {
    const char* what;
    std::optional<SmartConnectStatus> status;
    bool dark;
    bool retry;
    QRgb color;
    const char* icon;
    bool pulsing;
    const char* attempt;
    const char* percent;
    const char* badges;
    const char* error;
    const char* buttons;
  };
  const Row rows[] = {
      {"no status", std::nullopt, true, true, Model::kGrey, "wifi_find", false, "", "", "", "", ""},
      {"initial", SmartConnectStatus::initial(), true, true, Model::kGrey, "settings", true, "", "0%", "", "",
       "cancel"},
      {"primary", running(SmartConnectStage::attemptingPrimary, 1, 4, 0.125, VPNProtocol::vless, MimicryProtocol::teams),
       true, true, Model::kGrey, "wifi_find", true, "Attempt 1 of 4", "12%", "protocol:VLESS= mimicry:teams=", "",
       "cancel"},
      {"switching", running(SmartConnectStage::switchingProtocol, 2, 4, 0.375, VPNProtocol::wireguard,
                            MimicryProtocol::none),
       false, true, Model::kGrey, "swap_horiz", true, "Attempt 2 of 4", "37%", "protocol:WireGuard= mimicry:None=", "",
       "cancel"},
      {"bridge", running(SmartConnectStage::enablingBridge, 3, 4, 0.625, VPNProtocol::brelmconnect,
                         MimicryProtocol::doh, true),
       true, true, Model::kPink, "hub", true, "Attempt 3 of 4", "62%",
       "protocol:BrelmConnect= mimicry:doh= bridge:Bridge=", "", "cancel"},
      {"disguise alone shows no badges",
       running(SmartConnectStage::attemptingPrimary, 1, 2, 0.25, std::nullopt, MimicryProtocol::zoom), true, true,
       Model::kGrey, "wifi_find", true, "Attempt 1 of 2", "25%", "", "", "cancel"},
      {"bridge without protocol", running(SmartConnectStage::switchingProtocol, 2, 3, 0.5, std::nullopt, std::nullopt, true),
       true, true, Model::kGrey, "swap_horiz", true, "Attempt 2 of 3", "50%", "bridge:Bridge#ff3da6", "", "cancel"},
      {"attempt of nought", running(SmartConnectStage::attemptingPrimary, 1, 0, 0.999), true, true, Model::kGrey,
       "wifi_find", true, "", "99%", "", "", "cancel"},
      {"connected dark", SmartConnectStatus::connected(2, MimicryProtocol::https, VPNProtocol::ssh, "Germany", 4, false),
       true, true, Model::kLime, "check_circle", false, "Attempt 2 of 4", "100%", "protocol:SSH Tunnel= mimicry:https=",
       "", "cancel"},
      {"connected light", SmartConnectStatus::connected(1, std::nullopt, VPNProtocol::brelmx, "Japan", 1, true), false,
       true, Model::kGreen, "check_circle", false, "Attempt 1 of 1", "100%", "protocol:BrelmX Native= bridge:Bridge#ff3da6",
       "", "cancel"},
      {"failed with retry", SmartConnectStatus::failed(QStringLiteral("No protocol got through"), 4), true, true,
       Model::kRedDark, "error_outline", false, "Attempt 4 of 4", "100%", "", "No protocol got through",
       "dismiss retry"},
      {"failed without retry or error", SmartConnectStatus::failed(std::nullopt, 0), false, false, Model::kRedLight,
       "error_outline", false, "", "100%", "", "Connection Failed", "dismiss"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Model model(row.status, row.retry ? retryGiven() : noRetry());
    model.setDark(row.dark);
    EXPECT_EQ(model.hasStatus(), row.status.has_value());
    EXPECT_EQ(model.stageColor(), QColor::fromRgba(row.color));
    EXPECT_EQ(model.stageIcon(), QStringLiteral("assets/icons/%1.svg").arg(row.icon));
    EXPECT_EQ(model.pulsing(), row.pulsing);
    EXPECT_EQ(model.attemptText(), QString::fromUtf8(row.attempt));
    EXPECT_EQ(model.percentText(), QString::fromUtf8(row.percent));
    EXPECT_EQ(badgeLine(model), QString::fromUtf8(row.badges));
    EXPECT_EQ(model.errorText(), QString::fromUtf8(row.error));
    EXPECT_EQ(buttons(model), QString::fromUtf8(row.buttons));
    if (model.failed()) {
      EXPECT_EQ(model.errorColor(), model.stageColor());
    }
  }
}

TEST(SmartConnectProgressModelTest, ThemeColoursOfTheTexts) {
  SmartConnectStatus status = SmartConnectStatus::initial();
  status.usingBridge = true;
  Model model(status, retryGiven());
  auto badgeText = [&model] { return model.badges().first().toMap().value("textColor").value<QColor>(); };
  model.setDark(true);
  EXPECT_EQ(badgeText(), QColor(255, 255, 255, 200));
  EXPECT_EQ(model.textColor(), QColor(255, 255, 255));
  EXPECT_EQ(model.captionColor(), QColor(255, 255, 255, 150));
  EXPECT_EQ(model.trackColor(), QColor(255, 255, 255, 20));
  model.setDark(false);
  EXPECT_EQ(model.textColor(), QColor(0, 0, 0, 222));
  EXPECT_EQ(badgeText(), QColor(0, 0, 0, 222));
  EXPECT_EQ(model.captionColor(), QColor(0, 0, 0, 138));
  EXPECT_EQ(model.trackColor(), QColor(0, 0, 0, 10));
}

TEST(SmartConnectProgressModelTest, MessagesAndDigitsFollowTheLanguage) {
  SmartConnectStatus status = running(SmartConnectStage::switchingProtocol, 2, 4, 0.375, std::nullopt,
                                      MimicryProtocol::none, true);
  status.message = QStringLiteral("Finding the best route to Germany...");
  Model model(status, retryGiven());
  EXPECT_EQ(model.message(), QString::fromUtf8("Finding the best route to Germany…"));
  model.setLanguage(QStringLiteral("fa"));
  EXPECT_EQ(model.attemptText(), QString::fromUtf8("تلاش ۲ از ۴"));
  EXPECT_EQ(model.percentText(), QString::fromUtf8("۳۷%"));
  EXPECT_EQ(model.message(), QString::fromUtf8("در حال یافتن بهترین مسیر به Germany…"));
  EXPECT_EQ(badgeLine(model), QString::fromUtf8("mimicry:هیچ‌کدام= bridge:پل#ff3da6"));
  // A line the run does not send in this form stays as it is.
  status.message = QStringLiteral("Finding the best route to Germany");
  model.setStatus(status);
  EXPECT_EQ(model.message(), QStringLiteral("Finding the best route to Germany"));
  model.setLanguage(QStringLiteral("xx"));
  EXPECT_EQ(model.language(), QStringLiteral("fa"));
}

// The bar starts empty whatever the first status says and glides only when the progress changes.
TEST(SmartConnectProgressModelTest, BarMovesOnEachChangeOfProgress) {
  Model model(SmartConnectStatus::connected(1, std::nullopt, VPNProtocol::vless, "Germany", 1, false), retryGiven());
  int moves = 0;
  QObject::connect(&model, &Model::barMoved, [&moves] { ++moves; });
  EXPECT_EQ(model.percentText(), QStringLiteral("100%"));
  EXPECT_EQ(model.barTo(), 0.0);

  SmartConnectStatus half = running(SmartConnectStage::attemptingPrimary, 1, 2, 0.5);
  model.setStatus(half);
  EXPECT_EQ(moves, 1);
  EXPECT_EQ(model.barFrom(), 0.0);
  EXPECT_EQ(model.barTo(), 0.5);
  half.message = QStringLiteral("Trying a faster route...");
  model.setStatus(half);
  EXPECT_EQ(moves, 1);
  model.setStatus(running(SmartConnectStage::switchingProtocol, 2, 2, 0.75));
  EXPECT_EQ(moves, 2);
  EXPECT_EQ(model.barFrom(), 0.5);
  EXPECT_EQ(model.barTo(), 0.75);
  model.setStatus(std::nullopt);
  EXPECT_EQ(moves, 3);
  EXPECT_EQ(model.barFrom(), 0.75);
  EXPECT_EQ(model.barTo(), 0.0);
  EXPECT_EQ(buttons(model), QString());
}

// Each tap reaches its action only while its button shows.
TEST(SmartConnectProgressModelTest, TapsReachTheOwnersActions) {
  QStringList calls;
  const Model::Actions actions{[&calls] { calls << "retry"; }, [&calls] { calls << "dismiss"; },
                               [&calls] { calls << "cancel"; }};
  Model model(SmartConnectStatus::initial(), actions);
  model.retry();
  model.dismiss();
  model.cancel();
  EXPECT_EQ(calls, QStringList{"cancel"});
  model.setStatus(SmartConnectStatus::failed(std::nullopt, 3));
  model.cancel();
  model.dismiss();
  model.retry();
  EXPECT_EQ(calls, (QStringList{"cancel", "dismiss", "retry"}));

  Model withoutRetry(SmartConnectStatus::failed(std::nullopt, 3), {{}, [&calls] { calls << "dismiss"; }, {}});
  withoutRetry.retry();
  withoutRetry.dismiss();
  EXPECT_EQ(calls.size(), 4);
}

}  // namespace BRELM_TEST_FILE

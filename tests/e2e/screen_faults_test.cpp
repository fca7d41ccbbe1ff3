// The demo walk's screen checks over small scenes: each fault is found where it is shown, and
// nothing where the scene shows its values.
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

#include "screen_faults.h"

namespace brelmx::testing::e2e {
namespace {

// A controller as the screens hold one: an error text, a failure flag.
class FakeController : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString errorText MEMBER errorText CONSTANT)
  Q_PROPERTY(bool failed MEMBER failed CONSTANT)

 public:
  QString errorText;
  bool failed = false;
};

// A page of nine rows that scrolls under a 60 px header and an 80 px bottom bar, with the
// Flickable's `margins` (what keeps its ends clear of the bars).
QByteArray barredPage(const QByteArray& margins) {
  return "Item { width: 400; height: 420\n"
         "  Flickable { anchors.fill: parent; contentHeight: 900; " + margins + "\n"
         "    Column { Repeater { model: 9; Rectangle { width: 300; height: 100 } } } }\n"
         "  Rectangle { y: 0; width: 400; height: 60 }\n"
         "  Rectangle { y: 340; width: 400; height: 80 } }";
}

class ScreenFaultsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static int argc = 1;
    static char name[] = "screen_faults_test";
    static char* argv[] = {name, nullptr};
    if (!QGuiApplication::instance()) new QGuiApplication(argc, argv);
  }

  // The faults of `body`, laid out in a shown 400 × 600 window with `controller` as `fake`.
  QStringList faultsOf(const QByteArray& body, FakeController* controller = nullptr, const QStringList& given = {},
                       bool latinScreen = true) {
    QQmlComponent component(&m_engine);
    m_engine.rootContext()->setContextProperty(QStringLiteral("fake"), controller);
    component.setData("import QtQuick\nWindow { width: 400; height: 600; visible: true\n" + body + "\n}", QUrl());
    m_window.reset(qobject_cast<QQuickWindow*>(component.create()));
    EXPECT_NE(m_window, nullptr) << component.errorString().toStdString();
    if (!m_window) return {};
    // The pictures are asked for and answered or refused.
    QTest::qWait(1500);
    return screenFaults(m_window->contentItem(), given, latinScreen);
  }

  QQmlEngine m_engine;
  std::unique_ptr<QQuickWindow> m_window;
};

TEST_F(ScreenFaultsTest, AShownSceneWithItsValuesHasNoFault) {
  FakeController controller;
  controller.errorText = QStringLiteral("Unknown error");  // a fallback the screen does not show
  const QStringList faults = faultsOf(R"(Column {
      property var controller: fake
      Text { text: "Balance: 12 BRELM" }
      Text { text: "Frankfurt — Germany" }
      Text { text: "—"; visible: false }
      Text { text: "—"; x: 900 }
      Item { visible: false; width: 44; height: 44; Image { source: "https://127.0.0.1:9/hidden.png" } }
      Text { text: "farid" }
      Text { text: "credits" }
      Text { text: "VPN" }
      Text { text: "ms" }
      Text { text: "LIVE" }
      TextInput { text: "typed_by_the_user" }
  )" + barredPage("topMargin: 60; bottomMargin: 80") + "}", &controller, {QStringLiteral("farid")});
  EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

TEST_F(ScreenFaultsTest, EachFaultIsFoundWhereItIsShown) {
  struct Case {
    const char* name;
    QByteArray scene;
    bool failed;
    const char* found;
  };
  const Case cases[] = {
      {"a lone dash", R"(Text { text: "—" })", false, "\"—\" where a value belongs"},
      {"a dash after a label", R"(Text { text: "ETH for gas: —" })", false, "where a value belongs"},
      {"a dash before a unit", R"(Text { text: "— BRELM" })", false, "where a value belongs"},
      {"an error the screen shows", R"(Item { width: 300; height: 50; property var controller: fake
                                         Text { text: fake.errorText } })",
       false, "error shown: errorText = \"No answer from the server\""},
      {"a failure flag", R"(Item { width: 300; height: 50; property var controller: fake })", true,
       "error shown: failed"},
      {"a message key", R"(Text { text: "quickScanButton" })", false, "\"quickScanButton\" shown as it came"},
      {"a snake-case key", R"(Text { text: "has_neural_model" })", false, "\"has_neural_model\" shown as it came"},
      {"an upper-case wire word", R"(Text { text: "NOT_CONFIGURED" })", false, "shown as it came"},
      {"the last item under the bottom bar at the end", barredPage("topMargin: 60"), false,
       "last item at the end (QQuickRectangle, 320 to 420) lies under"},
      {"the first item under the header at the top", barredPage("bottomMargin: 80"), false,
       "first item at the top (QQuickRectangle, 0 to 100) lies under"},
      {"a picture that did not load, hidden behind its letter",
       R"(Item { width: 44; height: 44
             Image { source: "https://127.0.0.1:9/logo.png"; visible: status === Image.Ready }
             Text { text: "N" } })",
       false, "picture https://127.0.0.1:9/logo.png did not load"},
  };
  for (const Case& c : cases) {
    FakeController controller;
    controller.errorText = QStringLiteral("No answer from the server");
    controller.failed = c.failed;
    const QStringList faults = faultsOf(c.scene, &controller);
    EXPECT_EQ(faults.size(), 1) << c.name << ": " << faults.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(!faults.isEmpty() && faults.first().contains(QString::fromUtf8(c.found)))
        << c.name << ": " << faults.join(QLatin1Char('\n')).toStdString();
  }
}

// A lone lower-case Latin word is a raw wire word on a screen in another script; in English it
// may be a label's own word.
TEST_F(ScreenFaultsTest, ALoneLatinWordIsRawOnlyOnAScreenInAnotherScript) {
  const QStringList persian = faultsOf("Column {\n Text { text: \"unconfigured\" }\n Text { text: \"welcome\" }\n}", nullptr,
                                       {QStringLiteral("welcome")}, false);
  ASSERT_EQ(persian.size(), 1) << persian.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(persian.first().contains(QStringLiteral("\"unconfigured\" shown as it came")));
  const QStringList english = faultsOf(R"(Column { Text { text: "unconfigured" } })");
  EXPECT_TRUE(english.isEmpty()) << english.join(QLatin1Char('\n')).toStdString();
}

// While traffic flows a counter of no bytes is a fault, in Latin digits or as the language writes it.
TEST_F(ScreenFaultsTest, ACounterOfNoBytesIsFound) {
  faultsOf(R"(Column { Text { text: "0 B" } Text { text: "۰  بایت" } Text { text: "0.0 KB" } Text { text: "10 B" }
                       Text { text: "1.2 MB" } Text { text: "0 B"; visible: false } })");
  const QStringList faults = zeroByteCounters(m_window->contentItem(), {QStringLiteral("۰ بایت")});
  EXPECT_EQ(faults.size(), 3) << faults.join(QLatin1Char('\n')).toStdString();
  for (const char* counter : {"\"0 B\"", "\"۰  بایت\"", "\"0.0 KB\""}) {
    EXPECT_TRUE(faults.join(QLatin1Char('\n')).contains(QString::fromUtf8(counter))) << counter;
  }
}

// A tile that answers "coming soon" is a fault unless its tool is named as not built; a tile that
// opens its tool is none. Each tap is undone before the next.
TEST_F(ScreenFaultsTest, ABuiltToolsTileThatAnswersComingSoonIsFound) {
  faultsOf(R"(Column {
      id: page
      property string said: ""
      property int opened: 0
      component Tile: Rectangle { signal tapped(); width: 80; height: 40 }
      Tile { objectName: "tool_scanner"; onTapped: page.said = "Scanner coming soon" }
      Tile { objectName: "tool_camera"; onTapped: page.said = "Camera coming soon" }
      Tile { objectName: "tool_feed"; onTapped: page.opened += 1 }
      Text { objectName: "snack"; text: page.said }
  })");
  int backs = 0;
  QQuickItem* root = m_window->contentItem();
  const auto comingSoon = [](const QString& tool) {
    return tool == QLatin1String("feed") ? QStringLiteral("Feed coming soon")
                                         : tool.left(1).toUpper() + tool.mid(1) + QStringLiteral(" coming soon");
  };
  const QStringList faults = comingSoonForBuiltTools(root, QStringLiteral("tool_"), comingSoon, {QStringLiteral("camera")},
                                                     [&backs, root] {
                                                       ++backs;
                                                       root->childItems().first()->setProperty("said", QString());
                                                     });
  ASSERT_EQ(faults.size(), 1) << faults.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(faults.first().contains(QStringLiteral("the scanner tile answers \"Scanner coming soon\"")));
  EXPECT_EQ(backs, 2);
  EXPECT_EQ(root->childItems().first()->property("opened").toInt(), 1);
}

}  // namespace
}  // namespace brelmx::testing::e2e

#include "screen_faults_test.moc"

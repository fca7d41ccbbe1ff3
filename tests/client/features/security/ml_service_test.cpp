/*
 * Checks how MLService loads, releases and reloads its three model holders, with CountingRuntime
 * in place of the real interpreter library and a map in place of the asset files. On initialize
 * the bytes go from reader() to createInterpreter, and the tests compare the runtime's counters
 * and the console lines caught by the fixture. Assets and availability have to be set before
 * initialize is called.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <stdexcept>

#include "core/utils/console.h"
#include "features/security/ml/ml_service.h"
#include "qstring_printer.h"

namespace BRELM_TEST_FILE {

using brelmx::BaseMLModel;
using brelmx::MLService;

namespace {

// Counts the interpreters alive; bytes that do not start "TFL3" are refused, as by the real one.
class CountingRuntime : public brelmx::IInferenceRuntime {
 public:
  // Counts itself in and out through a reference to the runtime's counter, so the runtime must
  // outlive its interpreters. Since live falls only on destruction, it shows whether a holder
  // really let go.
  class Interpreter : public brelmx::InferenceInterpreter {
   public:
    explicit Interpreter(int& live) : m_live(live) { ++m_live; }
    ~Interpreter() override { --m_live; }

   private:
    int& m_live;
  };

  bool isAvailable() const override { return available; }
  // This text ends up behind the asset path in the failure line, as in "Failed to load model
  // assets/ml/scam_classifier.tflite: is not installed".
  QString unavailableReason() const override { return available ? QString() : QStringLiteral("is not installed"); }
  std::unique_ptr<brelmx::InferenceInterpreter> createInterpreter(const QByteArray& bytes) override {
    // The identifier is read at offset 4. For "not a model" that gives "a mo", so it is refused;
    // an array that is too short yields fewer bytes and fails the comparison too. The throw comes
    // before the count, so refused bytes never raise created.
    if (bytes.mid(4, 4) != "TFL3") throw std::runtime_error("not a TFLite model");
    ++created;
    return std::make_unique<Interpreter>(live);
  }

  bool available = true;
  int live = 0;
  int created = 0;
};

class MLServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    brelmx::setConsoleSink([this](const QString& line) { lines.push_back(line); });
  }
  // The sink holds a pointer to this fixture, so it has to be removed before the fixture and its
  // lines are destroyed.
  void TearDown() override { brelmx::setConsoleSink({}); }
  BaseMLModel::AssetReader reader() {
    return [this](const QString& path) -> std::optional<QByteArray> {
      const auto it = assets.find(path);
      // An asset that is not in the map gives nullopt, which differs from an empty file. The
      // spelled-out optional gives both arms of the conditional a common type.
      return it == assets.end() ? std::nullopt : std::optional<QByteArray>(it->second);
    };
  }
  bool logged(const QString& line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }

  CountingRuntime runtime;
  std::map<QString, QByteArray> assets;
  std::vector<QString> lines;
};

// The length 8 is passed because the literal contains zero bytes; without it the array would end
// at the first one. With the 24 bytes of padding the model is 32 bytes long.
const QByteArray kModel = QByteArray("\x1c\0\0\0TFL3", 8) + QByteArray(24, '\0');

}  // namespace

// The assets that are models load; a missing one and one that is no model leave their
// holders on the fallback, and every loader is still reported ready.
TEST_F(MLServiceTest, LoadsTheAssetModelsAndFallsBackForTheRest) {
  assets[QStringLiteral("assets/ml/scam_classifier.tflite")] = kModel;
  assets[QStringLiteral("assets/ml/app_risk.tflite")] = QByteArray("not a model");
  MLService service(runtime, reader());
  service.initialize();
  ASSERT_TRUE(service.isInitialized());
  EXPECT_TRUE(service.scamClassifier()->isLoaded());
  EXPECT_FALSE(service.urlClassifier()->isLoaded());
  EXPECT_FALSE(service.appRiskModel()->isLoaded());
  EXPECT_EQ(runtime.live, 1);
  EXPECT_TRUE(logged(QStringLiteral("📱 ScamClassifier: TFLite model loaded")));
  EXPECT_TRUE(logged(QStringLiteral("Failed to load model assets/ml/url_classifier.tflite: the asset is missing")));
  EXPECT_TRUE(logged(QStringLiteral("🔗 URLClassifier: Using heuristic fallback (model not available)")));
  EXPECT_TRUE(logged(QStringLiteral("Failed to load model assets/ml/app_risk.tflite: not a TFLite model")));
  for (const char* name : {"Scam Classifier", "URL Classifier", "App Risk Model"}) {
    EXPECT_TRUE(logged(QStringLiteral("  ✅ %1 ready").arg(QLatin1String(name)))) << name;
  }

  // A second call loads nothing more.
  service.initialize();
  // Checks created and not live, since dropping the interpreter and making another would leave
  // live at 1 but raise created to 2.
  EXPECT_EQ(runtime.created, 1);
}

// Disposing releases every interpreter and keeps the holders; initialising again makes new
// holders and loads them anew.
TEST_F(MLServiceTest, DisposeReleasesAndAnotherInitializeReloads) {
  for (const char* path : {"assets/ml/scam_classifier.tflite", "assets/ml/url_classifier.tflite", "assets/ml/app_risk.tflite"}) {
    assets[QString::fromLatin1(path)] = kModel;
  }
  MLService service(runtime, reader());
  service.initialize();
  EXPECT_EQ(runtime.live, 3);
  service.dispose();
  EXPECT_FALSE(service.isInitialized());
  EXPECT_EQ(runtime.live, 0);
  // The holder must still be there after dispose; the assertion also guards the dereference that
  // follows.
  ASSERT_NE(service.scamClassifier(), nullptr);
  EXPECT_FALSE(service.scamClassifier()->isLoaded());
  EXPECT_TRUE(logged(QStringLiteral("🧠 MLService: Disposed")));

  service.initialize();
  // Three interpreters from the first round and three from the second make 6, while only the
  // second three are alive.
  EXPECT_EQ(runtime.created, 6);
  EXPECT_EQ(runtime.live, 3);
  EXPECT_TRUE(service.scamClassifier()->isLoaded());
}

// Without the runtime no holder loads, and the service still completes.
TEST_F(MLServiceTest, WithoutTheRuntimeEveryHolderFallsBack) {
  assets[QStringLiteral("assets/ml/scam_classifier.tflite")] = kModel;
  runtime.available = false;
  MLService service(runtime, reader());
  service.initialize();
  EXPECT_TRUE(service.isInitialized());
  EXPECT_FALSE(service.scamClassifier()->isLoaded());
  // CountingRuntime would accept these bytes even when switched off, so a count of 0 shows that
  // availability is asked before an interpreter is requested.
  EXPECT_EQ(runtime.created, 0);
  EXPECT_TRUE(logged(QStringLiteral("Failed to load model assets/ml/scam_classifier.tflite: is not installed")));
}

}  // namespace BRELM_TEST_FILE

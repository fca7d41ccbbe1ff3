#include <QJSEngine>
#include <QPointer>
#include <QQmlEngine>
#include <QtTest>

#include "devserver_shell_rig.h"
#include "features/wallet/wallet_feature.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

// What the wallet feature hands QML of the root view's wallet session stays the session's.
class WalletFeatureOwnershipTest : public QObject {
  Q_OBJECT

 private slots:
  // The security state reaches the screens through `security(shell)`; a garbage collection of
  // the engine that asked leaves it alive (before, the engine took it and freed it under the
  // session that owns it).
  void theSecurityStateOutlivesTheEngineThatAsked() {
    brelmx::testing::DevserverShellRig rig([] { brelmx::WalletFeature::joinStartup(); });
    QPointer<QObject> security;
    {
      QQmlEngine engine;
      QQmlEngine::setObjectOwnership(rig.shell.get(), QQmlEngine::CppOwnership);
      auto* feature = new brelmx::WalletFeature(&engine);
      engine.globalObject().setProperty(QStringLiteral("feature"), engine.newQObject(feature));
      engine.globalObject().setProperty(QStringLiteral("shell"), engine.newQObject(rig.shell.get()));
      {
        const QJSValue asked = engine.evaluate(QStringLiteral("feature.security(shell)"));
        QVERIFY2(!asked.isError(), qPrintable(asked.toString()));
        security = asked.toQObject();
      }
      QVERIFY(security);
      engine.collectGarbage();
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      QVERIFY(security);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(security);
    QCOMPARE(security.data(), brelmx::WalletFeature().security(rig.shell.get()));
  }
};

BRELM_QTEST_GUILESS_MAIN(WalletFeatureOwnershipTest)

#include "wallet_feature_ownership_test.moc"

}  // namespace BRELM_TEST_FILE

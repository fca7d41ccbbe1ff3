#pragma once

// The Qt Test classes of a test directory build into one executable whose first argument names the class
// to run; their files compile together in batches, so each file keeps its names in
// `namespace BRELM_TEST_FILE` (the unity build gives each file of a batch a name of its own; moc must see
// the macro undefined, so no fallback here), its moc code included inside it, and registers its class
// with BRELM_QTEST_MAIN or BRELM_QTEST_GUILESS_MAIN where a test of its own has QTEST_MAIN.

#include <QtTest>

namespace brelmx::testing {

using QtTestRun = int (*)(int argc, char** argv);
// Called before main by the registration the macros below make.
bool registerQtTest(const char* className, QtTestRun run);

}  // namespace brelmx::testing

// What Qt's QTEST_MAIN does, as a function the executable's main calls for the chosen class.
#define BRELM_QTEST_MAIN_WITH(TestObject, ...)                                                                 \
  namespace {                                                                                                  \
  int brelmRun##TestObject(int argc, char** argv) {                                                            \
    QTest::Internal::callInitMain<TestObject>();                                                               \
    __VA_ARGS__                                                                                                \
    TestObject tc;                                                                                             \
    QTEST_SET_MAIN_SOURCE_PATH                                                                                 \
    return QTest::qExec(&tc, argc, argv);                                                                      \
  }                                                                                                            \
  [[maybe_unused]] const bool brelmRegistered##TestObject =                                                    \
      ::brelmx::testing::registerQtTest(#TestObject, &brelmRun##TestObject);                                   \
  }

// A QApplication where the executable links Qt Widgets, else a QGuiApplication, as QTEST_MAIN.
#define BRELM_QTEST_MAIN(TestObject) BRELM_QTEST_MAIN_WITH(TestObject, QTEST_MAIN_SETUP())
#define BRELM_QTEST_GUILESS_MAIN(TestObject) BRELM_QTEST_MAIN_WITH(TestObject, QTEST_QAPP_SETUP(QCoreApplication))

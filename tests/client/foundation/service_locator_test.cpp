#include "core/di/service_locator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The services the locator holds here; out of the file's batch namespace, whose name the unity build
// makes up, so that the error's type name is one the test can spell.
namespace service_locator_test {

struct Journal {
  std::vector<std::string> destroyed;
};

struct First {
  explicit First(Journal& j) : journal(j) {}
  ~First() { journal.destroyed.push_back("First"); }
  Journal& journal;
};

struct Second {
  explicit Second(Journal& j) : journal(j) {}
  ~Second() { journal.destroyed.push_back("Second"); }
  Journal& journal;
};

}  // namespace service_locator_test

namespace BRELM_TEST_FILE {
namespace {

using service_locator_test::First;
using service_locator_test::Journal;
using service_locator_test::Second;

TEST(ServiceLocatorTest, LookupGivesTheRegisteredInstanceEveryTime) {
  Journal journal;  // before the locator: the service it destroys at the end writes into it
  brelmx::ServiceLocator locator;
  First& registered = locator.registerSingleton(std::make_unique<First>(journal));
  EXPECT_TRUE(locator.isRegistered<First>());
  EXPECT_FALSE(locator.isRegistered<Second>());
  EXPECT_EQ(&locator.get<First>(), &registered);
  EXPECT_EQ(&locator.get<First>(), &locator.get<First>());
}

TEST(ServiceLocatorTest, AnUnregisteredTypeFailsWithItsName) {
  brelmx::ServiceLocator locator;
  try {
    locator.get<Second>();
    FAIL() << "lookup of an unregistered type succeeded";
  } catch (const brelmx::ServiceNotRegisteredError& e) {
    EXPECT_EQ(std::string(e.what()), "service_locator_test::Second is not registered in the service locator");
  }
}

TEST(ServiceLocatorTest, ReleaseDestroysNewestFirstAndLeavesExistingInstancesAlone) {
  Journal journal;
  First external(journal);
  {
    brelmx::ServiceLocator locator;
    locator.registerSingleton(std::make_unique<Second>(journal));
    locator.registerExisting(external);
    locator.registerSingleton(std::make_unique<First>(journal));  // replaces the existing one
    EXPECT_TRUE(journal.destroyed.empty());
    locator.releaseAll();
    EXPECT_FALSE(locator.isRegistered<First>());
  }
  EXPECT_EQ(journal.destroyed, (std::vector<std::string>{"First", "Second"}));
}

}  // namespace

}  // namespace BRELM_TEST_FILE

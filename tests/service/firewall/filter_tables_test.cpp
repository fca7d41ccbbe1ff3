/*
 * Checks when holdsNothing calls a filter table empty: it has no rules, and any chains in it are
 * built-in ones that accept.
 */
#include "internal/firewall/filter_tables.h"

#include <gtest/gtest.h>

namespace brelmvpn::firewall {
namespace BRELM_TEST_FILE {

using Chain = FilterTableContents::Chain;

struct ContentsRow {
  // Becomes part of the test's name, so it must be unique and hold only letters, digits or
  // underscores.
  const char* name;
  FilterTableContents contents;
  bool empty;
};

class HoldsNothing : public ::testing::TestWithParam<ContentsRow> {};

TEST_P(HoldsNothing, OnlyEmptyAcceptingBuiltInChains) {
  EXPECT_EQ(holdsNothing(GetParam().contents), GetParam().empty);
}

// The flags say that the chain is a base chain and that its policy accepts.
const Chain kInput{"INPUT", true, true};
const Chain kForward{"FORWARD", true, true};
const Chain kOutput{"OUTPUT", true, true};

// The number after the chains counts rules. The rows expecting false show that a single rule,
// foreign chain or drop policy is enough to make the table count as used.
INSTANTIATE_TEST_SUITE_P(
    Tables, HoldsNothing,
    ::testing::Values(ContentsRow{"AsIptablesCreatesIt", {{kInput, kForward, kOutput}, 0}, true},
                      ContentsRow{"NoChains", {{}, 0}, true},
                      ContentsRow{"ARule", {{kInput, kForward, kOutput}, 1}, false},
                      ContentsRow{"AChainOfItsOwn", {{kInput, {"DOCKER", false, false}}, 0}, false},
                      ContentsRow{"ABaseChainOfAnotherName", {{{"my_hook", true, true}}, 0}, false},
                      ContentsRow{"AForwardPolicyDrop", {{kInput, {"FORWARD", true, false}, kOutput}, 0}, false}),
    [](const ::testing::TestParamInfo<ContentsRow>& p) { return p.param.name; });

}  // namespace BRELM_TEST_FILE
}  // namespace brelmvpn::firewall

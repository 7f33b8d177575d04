// The random users' programs on a screen wide enough for their main windows with every tool bar
// shown whole, as the gesture walks have them.
#include <gtest/gtest.h>

#include "tests/support/screen_environment.h"

namespace {

const auto* const kRandomUserEnv =
    ::testing::AddGlobalTestEnvironment(new vqtest::ScreenEnvironment(2000, 1000));

}  // namespace

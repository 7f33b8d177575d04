// The application of the window walk, on an offscreen screen of 1280 x 800 pixels: the smallest
// screen every window must fit on whole.
#include "tests/support/screen_environment.h"

namespace {

const auto* const kScreenEnvironment =
    ::testing::AddGlobalTestEnvironment(new vqtest::ScreenEnvironment(1280, 800));

}  // namespace

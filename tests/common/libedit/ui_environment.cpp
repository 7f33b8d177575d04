/*
 * Sets up the Qt environment for the whole test program.
 */
#include "tests/support/qt_environment.h"

namespace {

// Registered before main runs; Google Test owns and deletes it.
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new vqtest::QtEnvironment);

}  // namespace

#pragma once
// A library editor's settings (`S`, Symbrant's or Padrenn's) on a scratch registry, loaded as the
// program loads them from the program folder "/prog".
#include <gtest/gtest.h>

#include "common/libedit/ui/editor_settings.h"
#include "tests/support/registry_test.h"

namespace libedit::testing {

template <class S>
class EditorSettingsTest : public vqtest::RegistryTest {
 protected:
  S Load(SettingsLoadReport* report = nullptr) {
    S s;
    s.ProgramFolder = "/prog";
    const SettingsLoadReport r = LoadSettings(s, *this->reg_);
    if (report) *report = r;
    return s;
  }
};

}  // namespace libedit::testing

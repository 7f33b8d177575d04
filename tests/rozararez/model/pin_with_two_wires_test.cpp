// A pin at which two wires of one net end, the middle of a daisy chain R1 - R2 - R3.
#include <gtest/gtest.h>

#include "rozararez/model/connectivity.h"
#include "tests/rozararez/model/fixtures.h"

namespace rozararez {
namespace {

// Shows the connectivity pass splitting the net in two at the middle pin, which both halves
// then claim (the board made of it loses R1's link to R3); unresolved whether the editor can make
// two wires end on one pin.
TEST(PinWithTwoWires, DISABLED_DaisyChainStaysOneNet) {
  for (const bool straight : {true, false}) {
    SCOPED_TRACE(straight ? "in a row" : "stepped");
    Schematic m;
    const auto part = [&](double x, double y, const char* label) {
      return fixtures::AddElement(
          m, x, y, {fixtures::PinEndingAt(-20, 0, 0), fixtures::PinEndingAt(20, 0, 2)}, label);
    };
    const int a = part(0, 0, "R1");
    const int b = part(100, straight ? 0 : 40, "R2");
    const int c = part(200, straight ? 0 : 80, "R3");
    fixtures::AddNet(m, {{a, 1}, {b, 0}, {c, 0}}, "N");
    UpdateConnectivity(m, SchOptions{});
    int used = 0;
    for (const TNet& n : m.SchNets) used += n.used ? 1 : 0;
    EXPECT_EQ(used, 1);
  }
}

}  // namespace
}  // namespace rozararez

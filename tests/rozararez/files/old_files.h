#pragma once
// Schematic files of the older layouts, written by a writer of those layouts that only the tests
// and the fuzz seeds need (the program writes only the current one).
#include <cstdint>
#include <string>
#include <vector>

#include "common/filebuffer.h"
#include "sheets/page_settings.h"
#include "sheets/stamp.h"

namespace rozararez::testdoc {

// The file of one element (pin of the given type), one net with one wire and `sheets` sheet
// names, in version v (1..7), optionally cut after the page blocks or after a fourth title block.
inline std::vector<std::uint8_t> OldFile(int v, int pinType, int sheets, bool cutBeforeTables = false,
                                  bool cutAfterFourthStamp = false) {
  using namespace common;
  TFileBuffer b;
  CreateFileBuffer(b);
  PutString(b, "QVSCHEM1.0" + std::to_string(v - 1));
  PutReal(b, 1.5);
  PutInt(b, 3);
  PutInt(b, 4);
  PutInt(b, 0);  // current sheet
  PutInt(b, sheets);
  for (int s = 0; s < sheets; ++s) PutString(b, "Лист " + std::to_string(s + 1));
  PutInt(b, 0);  // image slots
  if (v >= 4) {
    for (int i : {3, 1, 0, 0}) PutInt(b, i);
    PutBool(b, false);
  }
  // One element at slot 0 with one pin.
  PutInt(b, 1);
  PutBool(b, true);
  PutBool(b, false);
  for (int i : {0, 0, 0, 0, 0, -1, 0}) PutInt(b, i);  // kind, pins, sheet, reserved, group, index
  for (double d : {10.0, 20.0, 5.0, 5.0}) PutReal(b, d);
  for (const char* s : {"T", "R1", "10k", "R", "Res"}) PutString(b, s);
  PutInt(b, 0);
  PutInt(b, 0);
  if (v >= 4) {
    PutInt(b, 0);
    PutInt(b, 0);
    PutString(b, "");
    PutString(b, "");
    PutBool(b, false);
    for (int i = 0; i < 3; ++i) PutInt(b, 0);
    for (int i = 0; i < 4; ++i) PutReal(b, 0);
  }
  if (v >= 5) PutString(b, "key");
  PutInt(b, 1);  // pins
  PutBool(b, true);
  PutInt(b, pinType);
  PutInt(b, 0);
  PutInt(b, 0);
  PutInt(b, 0);  // net
  for (double d : {0.0, 0.0, 10.0}) PutReal(b, d);
  PutString(b, "A");
  if (v >= 4) {
    PutString(b, "1");
    PutBool(b, false);
  }
  if (v >= 6) {
    PutBool(b, true);
    for (int i = 0; i < 4; ++i) PutReal(b, 1.0);
  }
  PutInt(b, 0);  // symbol shapes
  // Pattern: kind, four flags, counts, six reals, pad shape, surface, hole, name, lists.
  PutInt(b, 0);
  for (int i = 0; i < 4; ++i) PutBool(b, false);
  PutInt(b, 0);
  PutInt(b, 0);
  for (int i = 0; i < 6; ++i) PutReal(b, 0);
  PutInt(b, 0);
  PutBool(b, false);
  PutReal(b, 0);
  if (v >= 4) PutString(b, "");
  for (int i = 0; i < 4; ++i) PutInt(b, 0);  // polygon, pads, graphics, holes
  PutInt(b, 0);  // ports
  PutInt(b, 0);  // shapes
  PutInt(b, 1);  // nets
  PutBool(b, true);
  PutBool(b, false);
  if (v >= 3) PutBool(b, true);  // merge by name
  if (v >= 7) PutBool(b, true);  // connect pins by name
  for (int i : {0, 0, 0, -1}) PutInt(b, i);
  PutString(b, "N");
  PutReal(b, -1);
  PutReal(b, -1);
  PutInt(b, 1);
  PutInt(b, 0);
  PutInt(b, 0);
  PutInt(b, 1);  // wires
  for (int i : {0, 0, 0, 0, -1, -1, 0, 0, -1, 0, -1, 0}) PutInt(b, i);
  if (v >= 4) PutBool(b, false);
  PutInt(b, 2);
  for (double x : {0.0, 30.0}) {
    PutReal(b, x);
    PutReal(b, 0);
    PutInt(b, 0);
  }
  PutInt(b, 0);  // buses
  PutInt(b, 0);  // groups
  const int pages = v >= 4 ? sheets : 1;
  if (v >= 4) PutInt(b, pages);
  sheets::TPageRec page = sheets::FactoryPageRec();
  page.sheetWidth = 1000;
  for (int p = 0; p < pages; ++p) {
    for (double d : {page.sheetWidth, page.sheetHeight, page.left, page.top, page.right,
                     page.bottom})
      PutReal(b, d);
    for (int st = 0; st < 6; ++st) {
      sheets::PutStamp(b, page.stamps[st]);
      if (st == 3 && cutAfterFourthStamp) return b.bytes;
    }
    PutBool(b, true);
    for (int i : {2, 3, 0}) PutInt(b, i);
    PutString(b, "Arial");
    PutInt(b, 9);
    PutBool(b, false);
    PutReal(b, 15);
    PutReal(b, 15);
  }
  if (cutBeforeTables) return b.bytes;
  PutInt(b, 0);
  return b.bytes;
}

}  // namespace rozararez::testdoc

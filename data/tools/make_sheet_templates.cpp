// Writes the title blocks and sheet templates that a new installation offers in the page
// dialog: the main title block of a drawing (185 x 55 mm) with the fields a designer fills, the
// additional column along the left margin, and A4 and A3 sheets carrying both.
// Usage: make_sheet_templates <program folder>   (writes Data/stamps.dat and Data/pagestand.dat)
#include <cstdio>
#include <exception>
#include <initializer_list>
#include <string>
#include <vector>

#include "common/filebuffer.h"
#include "sheets/page_settings.h"
#include "sheets/page_stand.h"
#include "sheets/stamp.h"
#include "sheets/stamp_library.h"

namespace {

using sheets::TStamp;

constexpr double kMm = 3.0;  // world units per millimetre
constexpr int kLeft = 0, kCentre = 1;

// A grid of the given column widths and row heights (millimetres) with every cell boxed.
TStamp Grid(const std::string& name, std::initializer_list<double> cols,
            std::initializer_list<double> rows) {
  TStamp s;
  s.name = name;
  sheets::InitStamp(s, static_cast<int>(cols.size()), static_cast<int>(rows.size()), 0.0, 0.0);
  s.colWidths.clear();
  for (double w : cols) s.colWidths.push_back(w * kMm);
  s.rowHeights.clear();
  for (double h : rows) s.rowHeights.push_back(h * kMm);
  for (auto* m : {&s.topLine, &s.bottomLine, &s.leftLine, &s.rightLine})
    for (auto& col : *m) col.assign(rows.size(), true);
  sheets::UpdateStampWidth(s);
  sheets::UpdateStampHeight(s);
  return s;
}

// A field over the cells of columns c0..c1 and rows r0..r1, shown as one box: the lines between
// its own cells go.
void Field(TStamp& s, std::size_t c0, std::size_t r0, std::size_t c1, std::size_t r1,
           const std::string& text, int alignment = kCentre, int fontSize = 8) {
  sheets::AddStampField(s);
  sheets::TSField& f = s.fields.back();
  f.text = text;
  f.alignment = alignment;
  f.fontSize = fontSize;
  const auto index = static_cast<std::int32_t>(s.fields.size() - 1);
  for (std::size_t c = c0; c <= c1; ++c) {
    for (std::size_t r = r0; r <= r1; ++r) {
      s.cellField[c][r] = index;
      if (c > c0) s.leftLine[c][r] = false;
      if (c < c1) s.rightLine[c][r] = false;
      if (r > r0) s.topLine[c][r] = false;
      if (r < r1) s.bottomLine[c][r] = false;
    }
  }
}

// The main title block of a drawing's first sheet. Columns: the change and signature part
// (7, 10, 23, 15, 10), the name and material column (70) and the right part (5, 5, 5, 5, 12,
// 18); eleven rows of 5 mm. The fields a designer fills start empty.
TStamp MainTitleBlock() {
  TStamp s = Grid("Основная надпись", {7, 10, 23, 15, 10, 70, 5, 5, 5, 5, 12, 18},
                  {5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5});
  const char* heads[] = {"Изм.", "Лист", "№ докум.", "Подп.", "Дата"};
  for (std::size_t c = 0; c < 5; ++c) Field(s, c, 4, c, 4, heads[c]);
  Field(s, 0, 5, 1, 5, "Разраб.", kLeft);
  Field(s, 2, 5, 2, 5, "", kLeft);  // developer
  Field(s, 0, 6, 1, 6, "Пров.", kLeft);
  Field(s, 2, 6, 2, 6, "", kLeft);  // checker
  Field(s, 0, 7, 1, 7, "Т.контр.", kLeft);
  Field(s, 0, 9, 1, 9, "Н.контр.", kLeft);
  Field(s, 0, 10, 1, 10, "Утв.", kLeft);
  Field(s, 5, 0, 11, 2, "", kCentre, 14);  // designation
  Field(s, 5, 3, 5, 7, "", kCentre, 10);   // name
  Field(s, 5, 8, 5, 10, "", kCentre, 10);  // material
  Field(s, 6, 3, 8, 3, "Лит.");
  Field(s, 9, 3, 10, 3, "Масса");
  Field(s, 11, 3, 11, 3, "Масштаб");
  for (std::size_t c = 6; c <= 8; ++c) Field(s, c, 4, c, 6, "");  // letters
  Field(s, 9, 4, 10, 6, "", kCentre, 10);   // mass
  Field(s, 11, 4, 11, 6, "", kCentre, 10);  // scale
  Field(s, 6, 7, 7, 7, "Лист");
  Field(s, 8, 7, 9, 7, "");  // sheet
  Field(s, 10, 7, 10, 7, "Листов");
  Field(s, 11, 7, 11, 7, "");              // sheets
  Field(s, 6, 8, 11, 10, "", kCentre, 10);  // organisation
  sheets::LayoutStampFields(s);
  return s;
}

// The additional column along the left margin (slot 6 turns it: its columns run up from the
// frame's bottom line, its first row lies outermost). A label row of 5 mm and a row of 7 mm
// to fill.
TStamp AdditionalColumn() {
  TStamp s = Grid("Дополнительная графа", {25, 35, 25, 25, 35}, {5, 7});
  const char* labels[] = {"Инв. № подл.", "Подп. и дата", "Взам. инв. №", "Инв. № дубл.",
                          "Подп. и дата"};
  for (std::size_t c = 0; c < 5; ++c) Field(s, c, 0, c, 0, labels[c]);
  for (std::size_t c = 0; c < 5; ++c) Field(s, c, 1, c, 1, "");
  sheets::LayoutStampFields(s);
  return s;
}

// A sheet with the frame 20 mm from the left edge and 5 mm from the others, carrying the main
// title block at the bottom right and the additional column outside the frame.
sheets::TPageStand Sheet(const std::string& name, double widthMm, double heightMm,
                         const TStamp& main, const TStamp& column) {
  sheets::TPageRec page = sheets::FactoryPageRec();
  page.sheetWidth = widthMm * kMm;
  page.sheetHeight = heightMm * kMm;
  page.stamps[0] = main;
  page.stamps[5] = column;
  return sheets::PageStandFromPage(page, name);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <program folder>\n", argv[0]);
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  const TStamp main = MainTitleBlock();
  const TStamp column = AdditionalColumn();
  try {
    // The library file only: the user's own file is the title-block editor's.
    common::TFileBuffer buf;
    common::CreateFileBuffer(buf);
    sheets::PutStampList(buf, {main, column});
    common::SaveFileBuffer(buf, folder / sheets::kStampsFile);
    sheets::SaveSheetTemplates({Sheet("A4, основная надпись", 210, 297, main, column),
                                Sheet("A3, основная надпись", 420, 297, main, column)},
                               folder);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", argv[1], e.what());
    return 1;
  }
  return 0;
}

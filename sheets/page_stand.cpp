/*
 * Converts between a sheet's page settings and named templates, and keeps the template list in a
 * file of the program folder. One field list serves both reading and writing, so the two
 * directions share a single order. Loading goes from file to buffer to a temporary list, which
 * replaces the caller's list after the last template has been read. Saving encodes the whole list
 * in memory before the file is written.
 */
#include "sheets/page_stand.h"

#include <utility>

#include "common/fieldio.h"

namespace sheets {

using common::TFileBuffer;

namespace {

// name, four reals, font name, four ints, bool, two reals, six empty title blocks
// (name, two reals, two counts, field count: 1 + 6 + 6 bytes each).
constexpr std::size_t kTemplateMinBytes = 1 + 4 * 3 + 1 + 4 * 2 + 1 + 2 * 3 + 6 * 13;

// The version written, which must agree with the signature PutSheetTemplates puts first. A new
// field needs a new version and signature, or older files would be read out of step.
constexpr int kCurrentVersion = 2;

template <class IO>
void TemplateFields(IO& io, common::FieldRef<IO, TPageStand> t, int version) {
  // A template gives a sheet its settings: they take the page's bounds (page_settings.h).
  io.String(t.name);
  io.Bounded(kMarginBound, t.left, t.right, t.top, t.bottom);
  io.String(t.zoneFontName);
  io.Bounded(kZoneFontSizeBound, t.zoneFontSize);
  io.Bounded(kZoneCountBound, t.zoneCountX, t.zoneCountY);
  io.Bounded(kZoneStandardBound, t.zoneStandard);
  io.Bool(t.zoneMarking);
  io.Bounded(kSheetSideBound, t.sheetWidth, t.sheetHeight);
  // Version 1 files go straight from the sheet size to the title blocks. Their templates keep the
  // initial values: no zone borders and zone widths of 0.
  if (version >= 2) {
    io.Bool(t.zoneBorders);
    io.Bounded(kZoneWidthBound, t.zoneWidthX, t.zoneWidthY);
  }
  for (auto& s : t.stamps) {
    // Chosen at compile time, since writing works on const templates that GetStamp could not fill.
    if constexpr (IO::kReading) {
      GetStamp(io.buf(), s);
    } else {
      PutStamp(io.buf(), s);
    }
  }
}

}  // namespace

TPageStand PageStandFromPage(const TPageRec& page, const std::string& name) {
  TPageStand t;
  t.name = name;
  t.left = page.left;
  t.right = page.right;
  t.top = page.top;
  t.bottom = page.bottom;
  t.stamps = page.stamps;
  t.zoneMarking = page.zoneMarking;
  t.zoneFontName = page.zoneFontName;
  t.zoneFontSize = page.zoneFontSize;
  t.zoneCountX = page.zoneCountX;
  t.zoneCountY = page.zoneCountY;
  t.zoneStandard = page.zoneStandard;
  t.sheetWidth = page.sheetWidth;
  t.sheetHeight = page.sheetHeight;
  t.zoneBorders = page.zoneBorders;
  t.zoneWidthX = page.zoneWidthX;
  t.zoneWidthY = page.zoneWidthY;
  return t;
}

void ApplyPageStand(TPageRec& page, const TPageStand& t) {
  page.left = t.left;
  page.right = t.right;
  page.top = t.top;
  page.bottom = t.bottom;
  page.stamps = t.stamps;
  page.zoneMarking = t.zoneMarking;
  page.zoneCountX = t.zoneCountX;
  page.zoneCountY = t.zoneCountY;
  page.zoneStandard = t.zoneStandard;
  page.zoneFontName = t.zoneFontName;
  page.zoneFontSize = t.zoneFontSize;
  page.sheetWidth = t.sheetWidth;
  page.sheetHeight = t.sheetHeight;
  page.zoneBorders = t.zoneBorders;
  page.zoneWidthX = t.zoneWidthX;
  page.zoneWidthY = t.zoneWidthY;
  // The template's title blocks carry the names, so an empty block's name also replaces whatever
  // the slot was called before.
  for (std::size_t i = 0; i < page.stampNames.size(); ++i) page.stampNames[i] = t.stamps[i].name;
}

void PutSheetTemplates(TFileBuffer& buf, const TSheetTemplates& list) {
  common::PutString(buf, kPageStandSignature);
  common::PutCount(buf, list.size());
  common::FieldWriter io(buf);
  for (const TPageStand& t : list) TemplateFields(io, t, kCurrentVersion);
}

bool GetSheetTemplates(TFileBuffer& buf, TSheetTemplates& list) {
  try {
    const std::string sig = common::GetString(buf);
    int version = 0;
    if (sig == kPageStandSignature) version = 2;
    else if (sig == kPageStandSignatureV1) version = 1;
    else return false;
    // The smallest template is 1 + 12 + 1 + 8 + 1 + 6 + 78 = 107 bytes. That is the version 1
    // layout, so the figure holds as a minimum for version 2 as well.
    const std::size_t n = common::GetCount(buf, kTemplateMinBytes);
    // Filled apart from the caller's list, so an error in a later template does not leave a
    // half-read list behind.
    TSheetTemplates read(n);
    common::FieldReader io(buf);
    for (TPageStand& t : read) TemplateFields(io, t, version);
    list = std::move(read);
    return true;
  } catch (const common::CodecError&) {
    return false;
  }
}

bool LoadSheetTemplates(TSheetTemplates& list, const std::filesystem::path& programFolder) {
  TFileBuffer buf;
  try {
    if (!common::LoadFileBuffer(buf, programFolder / kPageStandFile)) return false;
  } catch (const common::FileIoError&) {
    return false;
  }
  return GetSheetTemplates(buf, list);
}

void SaveSheetTemplates(const TSheetTemplates& list, const std::filesystem::path& programFolder) {
  TFileBuffer buf;
  common::CreateFileBuffer(buf);
  PutSheetTemplates(buf, list);
  common::SaveFileBuffer(buf, programFolder / kPageStandFile);
}

}  // namespace sheets

#include "sheets/page_stand.h"

#include <utility>

namespace sheets {

using common::TFileBuffer;

namespace {

// name, four reals, font name, four ints, bool, two reals, six empty title blocks
// (name, two reals, two counts, field count: 1 + 6 + 6 bytes each).
constexpr std::size_t kTemplateMinBytes = 1 + 4 * 3 + 1 + 4 * 2 + 1 + 2 * 3 + 6 * 13;

void GetTemplate(TFileBuffer& buf, TPageStand& t, int version) {
  t.name = common::GetString(buf);
  t.left = common::GetReal(buf);
  t.right = common::GetReal(buf);
  t.top = common::GetReal(buf);
  t.bottom = common::GetReal(buf);
  t.zoneFontName = common::GetString(buf);
  t.zoneFontSize = common::GetInt(buf);
  t.zoneCountX = common::GetInt(buf);
  t.zoneCountY = common::GetInt(buf);
  t.zoneStandard = common::GetInt(buf);
  t.zoneMarking = common::GetBool(buf);
  t.sheetWidth = common::GetReal(buf);
  t.sheetHeight = common::GetReal(buf);
  if (version >= 2) {
    t.zoneBorders = common::GetBool(buf);
    t.zoneWidthX = common::GetReal(buf);
    t.zoneWidthY = common::GetReal(buf);
  }
  for (TStamp& s : t.stamps) GetStamp(buf, s);
}

void PutTemplate(TFileBuffer& buf, const TPageStand& t) {
  common::PutString(buf, t.name);
  common::PutReal(buf, t.left);
  common::PutReal(buf, t.right);
  common::PutReal(buf, t.top);
  common::PutReal(buf, t.bottom);
  common::PutString(buf, t.zoneFontName);
  common::PutInt(buf, t.zoneFontSize);
  common::PutInt(buf, t.zoneCountX);
  common::PutInt(buf, t.zoneCountY);
  common::PutInt(buf, t.zoneStandard);
  common::PutBool(buf, t.zoneMarking);
  common::PutReal(buf, t.sheetWidth);
  common::PutReal(buf, t.sheetHeight);
  common::PutBool(buf, t.zoneBorders);
  common::PutReal(buf, t.zoneWidthX);
  common::PutReal(buf, t.zoneWidthY);
  for (const TStamp& s : t.stamps) PutStamp(buf, s);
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
  for (std::size_t i = 0; i < page.stampNames.size(); ++i) page.stampNames[i] = t.stamps[i].name;
}

void PutSheetTemplates(TFileBuffer& buf, const TSheetTemplates& list) {
  common::PutString(buf, kPageStandSignature);
  common::PutInt(buf, static_cast<long long>(list.size()));
  for (const TPageStand& t : list) PutTemplate(buf, t);
}

bool GetSheetTemplates(TFileBuffer& buf, TSheetTemplates& list) {
  try {
    const std::string sig = common::GetString(buf);
    int version = 0;
    if (sig == kPageStandSignature) version = 2;
    else if (sig == kPageStandSignatureV1) version = 1;
    else return false;
    const std::size_t n = common::GetCount(buf, kTemplateMinBytes);
    TSheetTemplates read(n);
    for (TPageStand& t : read) GetTemplate(buf, t, version);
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

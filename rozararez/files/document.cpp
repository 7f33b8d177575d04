#include "rozararez/files/document.h"

#include <algorithm>
#include <exception>
#include <map>
#include <utility>

#include "common/hand_over_file.h"
#include "rozararez/model/arrays.h"
#include "rozararez/model/groups.h"
#include "rozararez/model/shapes.h"

namespace rozararez {

namespace {

// The ring's view of the document: the saved flag is the document's, the rest the program's.
class RingUi : public UndoUi {
 public:
  RingUi(SchemDocument& d, SchemDocumentUi& ui) : d_(d), ui_(ui) {}
  void SyncScaleControls() override { ui_.SyncScaleControls(); }
  void MarkUnsaved() override { d_.DocumentSaved = false; }
  void UpdateRecentMenu() override { ui_.UpdateRecentMenu(); }
  bool RecoveryTarget(std::filesystem::path& path, SchemFileSide& side) override {
    if (RunTimeFolderOf(d_).empty()) return false;
    path = RecoveryFileOf(d_);
    ui_.StoreMainView(d_.ViewScale, d_.ScrollX, d_.ScrollY);
    side = DocumentFileSide(d_);
    return true;
  }
  void StoreLabelSettings(TSchem& schem) override { rozararez::StoreLabelSettings(schem, d_.Labels); }
  void RecoveryWritten() override { d_.RecoveryOf = d_.DocumentFile; }
  void ReportRecoveryFailure(const std::filesystem::path& file,
                             const std::exception& error) override {
    ui_.ReportRecoveryFailure(file, error);
  }

 private:
  SchemDocument& d_;
  SchemDocumentUi& ui_;
};

void RestartUndo(SchemDocument& d, SchemDocumentUi& ui) {
  RingUi ring(d, ui);
  ResetUndo(d.UndoBuffer, ring);
  PushUndo(d.UndoBuffer, d.Model, ring);
}

// The document as opening its file gives it back. The live arrays keep the slots of deleted
// objects free, and an open (like an undo) takes slots in order again; written as held, a file
// opened and saved once more, or saved after an undo and a redo, would differ in every number
// after a gap. Written as opened, it is the same file every time, and its nets are numbered 0,
// 1, 2, ... in file order as the layout program's import takes them.
TSchem StoredAsOpened(const SchemDocument& d) {
  TSchem held;
  StoreSchem(held, d.Model);
  Schematic opened;
  opened.SchImages = d.Model.SchImages;
  RestoreSchem(opened, held, d.Options);
  TSchem file;
  StoreSchem(file, opened);
  return file;
}

bool Write(SchemDocument& d, const std::filesystem::path& path, SchemDocumentUi& ui) {
  if (common::ChangedSinceStamp(d.DocumentStamp, path) &&
      !ui.AskFileQuestion(kMsgChangedOnDisk, path))
    return false;
  TSchem file = StoredAsOpened(d);
  StoreLabelSettings(file, d.Labels);
  ui.StoreMainView(d.ViewScale, d.ScrollX, d.ScrollY);
  try {
    WriteSchemFile(file, DocumentFileSide(d), path);
  } catch (const std::exception& e) {
    ui.ShowWriteError(path, e);
    return false;
  }
  return true;
}

// The clipboard names its pictures by the image slots of the document they were copied from.
// Once another document has taken their place, each picture takes a slot of its own in the new
// one (sharing the bitmap), so that Paste shows it and never another picture that happens to
// sit in the old slot; a picture naming no slot of the old document is dropped.
void RehomeClipboardImages(SchemDocument& d, const std::vector<TSchImage>& before) {
  std::map<std::int32_t, std::int32_t> moved;
  auto held = [&](std::int32_t slot) {
    for (const auto& [from, to] : moved)
      if (to == slot) return true;
    return std::any_of(d.UndoBuffer.entries.begin(), d.UndoBuffer.entries.end(),
                       [slot](const TSchem& s) { return SchemNamesImage(s, slot); });
  };
  auto& shapes = d.ClipSchem.shapes;
  for (TPShape& sh : shapes) {
    if (sh.kind != skImage) continue;
    auto it = moved.find(sh.imageSlot);
    if (it == moved.end()) {
      const bool known =
          sh.imageSlot >= 0 && static_cast<std::size_t>(sh.imageSlot) < before.size();
      std::int32_t to = -1;
      if (known) {
        to = NewImage(d.Model, held);
        TSchImage& img = d.Model.SchImages[static_cast<std::size_t>(to)];
        img.index = to;
        img.used = false;
        img.bitmap = before[static_cast<std::size_t>(sh.imageSlot)].bitmap;
      }
      it = moved.emplace(sh.imageSlot, to).first;
    }
    sh.imageSlot = it->second;
  }
  std::erase_if(shapes, [](const TPShape& sh) { return sh.kind == skImage && sh.imageSlot < 0; });
}

}  // namespace

void UseRunTimeFolder(SchemDocument& d, const std::filesystem::path& folder) {
  d.RunTimeFolder = folder;
  d.Recovery = common::RecoveryFileClaim(RunTimeFolderOf(d), kRecoveryFileName);
  d.RecoveryOf.reset();  // another file now, not written yet
}

const std::filesystem::path& RunTimeFolderOf(const SchemDocument& d) {
  return d.RunTimeFolder.empty() ? d.ProgramFolder : d.RunTimeFolder;
}

std::filesystem::path RecoveryFileOf(const SchemDocument& d) {
  return d.Recovery.Path().empty() ? RunTimeFolderOf(d) / kRecoveryFileName : d.Recovery.Path();
}

std::vector<common::RecoveryFileEntry> RecoveryFilesOf(const SchemDocument& d) {
  return common::RecoveryFiles(RunTimeFolderOf(d), kRecoveryFileName);
}

SchemFileSide DocumentFileSide(const SchemDocument& d) {
  SchemFileSide side;
  side.viewScale = d.ViewScale;
  side.scrollX = d.ScrollX;
  side.scrollY = d.ScrollY;
  side.images = d.Model.SchImages;
  side.hidePowerGnd = d.Options.N_PowerGnd;
  side.pages = d.Model.Pages;
  return side;
}

void NewDocument(SchemDocument& d, const std::string& firstSheetName, SchemDocumentUi& ui) {
  Schematic& m = d.Model;
  const std::vector<TSchImage> before = m.SchImages;
  m.SchElements.clear();
  m.SchPorts.clear();
  m.SchShapes.clear();
  m.SchTables.clear();
  m.SchNets.clear();
  m.SchBuses.clear();
  m.SchGroups.clear();
  m.SheetNames = {firstSheetName};
  m.CurSheet = 0;
  if (m.Pages.Pages.empty()) {
    m.Pages.Pages.assign(1, sheets::FactoryPageRec());
  } else {
    sheets::SetSheetCount(m.Pages, 1);
  }
  RestartUndo(d, ui);
  RehomeClipboardImages(d, before);
  d.DocumentSaved = true;
  d.DocumentFile.clear();
  d.DocumentStamp = {};
  ui.SetCaption(d.DocumentFile);
  ui.UpdateRecentMenu();
  ui.RequestRedraw();
}

namespace {

// Reads the file and, only when the whole file is good, makes it the live document with a
// restarted undo ring (which marks it unsaved). The name, the saved flag and the caption are the
// caller's.
bool ReadIntoDocument(SchemDocument& d, const std::filesystem::path& path, SchemDocumentUi& ui) {
  TSchem schem;
  SchemFileSide side;
  if (ReadSchemFile(path, schem, side).status != SchemReadStatus::Ok) return false;
  d.ViewScale = side.viewScale;
  d.ScrollX = side.scrollX;
  d.ScrollY = side.scrollY;
  // Files before the setting was stored show power and ground: nothing of the previous
  // document carries over.
  d.Options.N_PowerGnd = side.hidePowerGnd;
  const std::vector<TSchImage> before = std::move(d.Model.SchImages);
  d.Model.SchImages = std::move(side.images);
  // The title blocks chosen for the sheets are the user's (kept in the settings), not the
  // file's: no file holds them. A sheet the file adds takes the first sheet's, as an added
  // sheet does.
  const sheets::SheetPages chosen = d.Model.Pages;
  d.Model.Pages = std::move(side.pages);
  for (std::size_t s = 0; s < d.Model.Pages.Pages.size() && !chosen.Pages.empty(); ++s)
    d.Model.Pages.Pages[s].stampNames =
        chosen.Pages[s < chosen.Pages.size() ? s : 0].stampNames;
  RestoreSchem(d.Model, schem, d.Options);
  if (side.labelsRead) {
    ApplyLabelSettings(schem, d.Options.N_PowerGnd, d.Labels);
  } else {
    d.Labels.N_PowerGnd = d.Options.N_PowerGnd;
  }
  RestartUndo(d, ui);
  RehomeClipboardImages(d, before);
  return true;
}

}  // namespace

bool OpenDocument(SchemDocument& d, const std::filesystem::path& path, SchemDocumentUi& ui) {
  if (!ReadIntoDocument(d, path, ui)) {
    ui.ShowFileMessage(kMsgBadFile, path);
    return false;
  }
  d.DocumentSaved = true;
  d.DocumentFile = path;
  d.DocumentStamp = common::StampOfFile(path);
  ui.SetCaption(d.DocumentFile);
  ui.AddRecentFile(path);
  ui.UpdateRecentMenu();
  ui.RequestRedraw();
  return true;
}

bool RecoverDocument(SchemDocument& d, const std::filesystem::path& path, SchemDocumentUi& ui) {
  if (!ReadIntoDocument(d, path, ui)) {
    ui.ShowFileMessage(kMsgRecoveryUnreadable, path);
    return false;
  }
  // Another copy's recovery file, or one of an earlier session, may hold another schematic: a
  // plain Save would put it over the file that is open. Only this copy's own file, written while
  // the same file was open, keeps the name.
  std::error_code ec;
  const bool sameFile = !d.DocumentFile.empty() && d.RecoveryOf == d.DocumentFile &&
                        std::filesystem::equivalent(path, RecoveryFileOf(d), ec);
  if (!sameFile) {
    d.DocumentFile.clear();
    ui.SetCaption(d.DocumentFile);
  }
  d.DocumentSaved = false;
  ui.UpdateRecentMenu();
  ui.RequestRedraw();
  return true;
}

bool SaveDocument(SchemDocument& d, const std::filesystem::path& path, SchemDocumentUi& ui) {
  if (!Write(d, path, ui)) return false;
  d.DocumentSaved = true;
  d.DocumentFile = path;
  d.DocumentStamp = common::StampOfFile(path);
  ui.SetCaption(d.DocumentFile);
  ui.AddRecentFile(path);
  ui.UpdateRecentMenu();
  return true;
}

std::filesystem::path WriteHandOverFile(SchemDocument& d, SchemDocumentUi& ui,
                                        const std::filesystem::path& folder) {
  const std::filesystem::path path =
      common::NewHandOverFile(folder.empty() ? RunTimeFolderOf(d) : folder);
  return Write(d, path, ui) ? path : std::filesystem::path();
}

void CloseDocument(SchemDocument& d, SchemDocumentUi& ui) {
  if (d.DocumentSaved) return;
  RingUi ring(d, ui);
  SaveRecoveryFile(d.UndoBuffer, ring);
}

void ChangeFileSwitch(SchemDocument& d, SchemDocumentUi& ui, const std::function<void()>& change) {
  const auto held = [&d] { return std::pair{LabelCodes(d.Labels), d.Options.N_PowerGnd}; };
  const auto before = held();
  change();
  if (held() == before) return;
  d.DocumentSaved = false;
  ui.UpdateRecentMenu();
}

void PushDocumentUndo(SchemDocument& d, SchemDocumentUi& ui) {
  // A group's reference point is the centre of its frame as the sheet shown draws it: taken at
  // the end of every edit, so that the step, the recovery file and the saved file hold it.
  if (TView* frames = ui.FrameView())
    for (std::size_t g = 0; g < d.Model.SchGroups.size(); ++g)
      if (d.Model.SchGroups[g].used) UpdateGroupPoint(d.Model, static_cast<int>(g), *frames);
  RingUi ring(d, ui);
  PushUndo(d.UndoBuffer, d.Model, ring);
}

bool PushDocumentUndoIfChanged(SchemDocument& d, const TSchem& before, SchemDocumentUi& ui) {
  if (UndoSnapshot(d.Model) == before) return false;
  PushDocumentUndo(d, ui);
  return true;
}

void ReplaceDocumentUndo(SchemDocument& d) { ReplaceUndoSnapshot(d.UndoBuffer, d.Model); }

void UndoDocument(SchemDocument& d, SchemDocumentUi& ui) {
  RingUi ring(d, ui);
  Undo(d.UndoBuffer, d.Model, d.Options, ring);
  ui.RequestRedraw();
}

void RedoDocument(SchemDocument& d, SchemDocumentUi& ui) {
  RingUi ring(d, ui);
  Redo(d.UndoBuffer, d.Model, d.Options, ring);
  ui.RequestRedraw();
}

void CopyDocumentSelection(SchemDocument& d) { CopySelectionToSchem(d.ClipSchem, d.Model); }

void PasteDocument(SchemDocument& d, SchemDocumentUi& ui) {
  // An empty clipboard is no edit.
  if (!SchemHasObjects(d.ClipSchem)) return;
  PasteSchem(d.Model, d.ClipSchem, d.Options);
  PushDocumentUndo(d, ui);
  ui.RequestRedraw();
}

void ArrayPasteDocument(SchemDocument& d, const std::vector<TDPoint>& offsets,
                        SchemDocumentUi& ui) {
  ArrayPasteSchem(d.Model, d.ClipSchem, offsets, d.Options);
  PushDocumentUndo(d, ui);
  ui.RequestRedraw();
}

void CheckArrayPasteFits(const SchemDocument& d, const std::vector<TDPoint>& offsets) {
  // The counts first, at once: a trial of tens of thousands of copies only to learn that the
  // file holds fewer would keep the user waiting for nothing.
  TSchem selection;
  CopySelectionToSchem(selection, d.Model);
  CheckCopiesFitFileCounts(d.Model, selection, offsets.size());
  Schematic trial = d.Model;
  TSchem clip;
  ArrayPasteSchem(trial, clip, offsets, d.Options);
  TSchem file;
  StoreSchem(file, trial);
  SchemFileSide side = DocumentFileSide(d);
  side.images = trial.SchImages;
  common::TFileBuffer buf;
  PutSchemFile(buf, file, side);
}

std::function<bool(std::int32_t)> HeldImageSlots(const SchemDocument& d) {
  return [&d](std::int32_t slot) { return ImageSlotHeld(d.UndoBuffer, d.ClipSchem, slot); };
}

}  // namespace rozararez

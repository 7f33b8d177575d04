#pragma once
#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/file_stamp.h"
#include "common/recovery_file.h"
#include "rozararez/files/labels.h"
#include "rozararez/files/schem.h"
#include "rozararez/files/schemfile.h"
#include "rozararez/files/undo.h"
#include "rozararez/model/options.h"
#include "rozararez/model/schematic.h"
#include "rozararez/view/view.h"

// The schematic program's document as a whole (the live model with its undo ring, clipboard,
// file name, saved flag and the state a file carries besides its snapshot) and the commands
// that open, save, start, undo and paste it. The main window owns one document and implements
// the small interface below; nothing here touches a widget.
namespace rozararez {

inline constexpr int kMsgProgramName = 14;  // "Схемотехника": the caption without a file
inline constexpr int kMsgBadFile = 15;      // "Некорректный формат файла!"
inline constexpr int kMsgRecoveryUnreadable = 87;  // "Ошибка открытия файла"
// A save over a file another copy of a program wrote since this one read or saved it.
inline constexpr int kMsgChangedOnDisk = 110;
// The net name query of the menus and of the net windows.
inline constexpr int kMsgNetNameCaption = 39;  // "Имя сети"
inline constexpr int kMsgNetNamePrompt = 40;   // "Введите имя сети"

inline constexpr const char* kRecoveryFileName = "recovery.sxq";

// What the document commands ask of the program around them.
class SchemDocumentUi {
 public:
  virtual ~SchemDocumentUi() = default;
  // A message of the message table in a message box.
  virtual void ShowMessage(int number) = 0;
  // A message about one file, the file named under it: a file that could not be read is told
  // with its name, for the user may not know which one was opened (at start-up, say).
  virtual void ShowFileMessage(int number, const std::filesystem::path& /*file*/) {
    ShowMessage(number);
  }
  // A file that could not be written, and the error (which names the file when it was another
  // one, a picture beside the document, and carries the system's error number).
  virtual void ShowWriteError(const std::filesystem::path& file, const std::exception& error) = 0;
  // A question of the message table about one file, the file named under it, with Yes and No.
  // True for Yes; a program that cannot ask answers No, which keeps what is on the disk.
  virtual bool AskFileQuestion(int /*number*/, const std::filesystem::path& /*file*/) {
    return false;
  }
  // Message 14, followed by " - " and the file's name when there is one.
  virtual void SetCaption(const std::filesystem::path& documentFile) = 0;
  // Puts the path first in the recent files (the shell leaves out the recovery and hand-over
  // files).
  virtual void AddRecentFile(const std::filesystem::path& path) = 0;
  // The Save command and the recent-file items from DocumentSaved and the list.
  virtual void UpdateRecentMenu() = 0;
  // The zoom menu and box from the view scale.
  virtual void SyncScaleControls() = 0;
  // The main view as the user left it, for a file about to be written: the document's own copy
  // is only what the last opened file brought.
  virtual void StoreMainView(double& /*scale*/, std::int32_t& /*scrollX*/,
                             std::int32_t& /*scrollY*/) {}
  // The view a group's frame is measured on as the sheet shows it (port names in its font), at
  // the end of an edit; none where nothing is shown.
  virtual TView* FrameView() { return nullptr; }
  // The recovery file could not be written; told once until a write succeeds again.
  virtual void ReportRecoveryFailure(const std::filesystem::path& file,
                                     const std::exception& error) = 0;
  virtual void RequestRedraw() {}
};

struct SchemDocument {
  Schematic Model;
  TUndoRedo UndoBuffer;
  TSchem ClipSchem;                    // Copy, Cut and the array paste fill it; Paste reads it
  std::filesystem::path DocumentFile;  // the save dialog's file name; empty: never saved
  // What DocumentFile held when this copy last read or wrote it: a save over a file another copy
  // wrote since asks first.
  common::FileStamp DocumentStamp;
  bool DocumentSaved = true;
  // The main view as a file stores it.
  double ViewScale = 2.0;
  std::int32_t ScrollX = 0;
  std::int32_t ScrollY = 0;
  // What merges read; N_PowerGnd is the one hide-power-and-ground setting of the document.
  SchOptions Options;
  SchLabelMenu Labels;                   // the View menu's label items
  std::filesystem::path ProgramFolder;
  // Where the recovery and hand-over files lie: the program folder, or the user's own folder
  // when the program folder may not be written. Empty: ProgramFolder. Set by UseRunTimeFolder.
  std::filesystem::path RunTimeFolder;
  common::RecoveryFileClaim Recovery;  // this copy's recovery file; none: "recovery.sxq"
  // The document file that Recovery's file holds a state of, as it was named at the last write
  // of the recovery file; nothing before this copy has written it.
  std::optional<std::filesystem::path> RecoveryOf;
};

// Makes `folder` the run-time folder and claims this copy's recovery file in it: the plain
// "recovery.sxq" for the first copy running, a name with the process id for a further one.
void UseRunTimeFolder(SchemDocument& d, const std::filesystem::path& folder);
const std::filesystem::path& RunTimeFolderOf(const SchemDocument& d);
// The file the recovery writes of this document go to.
std::filesystem::path RecoveryFileOf(const SchemDocument& d);
// What the open-recovery command offers: every recovery file of the run-time folder (this
// copy's and other copies'), newest first.
std::vector<common::RecoveryFileEntry> RecoveryFilesOf(const SchemDocument& d);

// The side state of a file written now: view, image slots, hide setting, page settings.
SchemFileSide DocumentFileSide(const SchemDocument& d);

// An empty document of one sheet with the given name, its undo ring restarted, saved, no file.
void NewDocument(SchemDocument& d, const std::string& firstSheetName, SchemDocumentUi& ui);

// Reads the file and, only when the whole file is good, makes it the document: view, images,
// hide setting, page settings, label menu (when the file holds them), objects, a restarted
// undo ring, saved, named, captioned and on the recent files. A refused, missing or damaged
// file shows message 15 and changes nothing at all.
bool OpenDocument(SchemDocument& d, const std::filesystem::path& path, SchemDocumentUi& ui);

// Reads a recovery file as OpenDocument reads a file; the document stays unsaved. It keeps its
// name and caption only when `path` is this copy's own recovery file written while that same
// file was open; otherwise it has no name, so that Save asks where to write instead of putting
// the recovered work over the file that was open. A file that cannot be read shows message 87
// and changes nothing.
bool RecoverDocument(SchemDocument& d, const std::filesystem::path& path, SchemDocumentUi& ui);

// Writes the document to the path. On success it is saved, named after the path, captioned and
// on the recent files; a failure is shown and changes nothing (the old file stays).
bool SaveDocument(SchemDocument& d, const std::filesystem::path& path, SchemDocumentUi& ui);

// Writes the document as a new hand-over file for the layout program (a name no file in the
// folder has yet), into `folder` (empty: the run-time folder); its path, or empty when the write
// failed (shown). Neither the name nor the saved flag change.
std::filesystem::path WriteHandOverFile(SchemDocument& d, SchemDocumentUi& ui,
                                        const std::filesystem::path& folder = {});

// Closing: an unsaved document goes to the recovery file.
void CloseDocument(SchemDocument& d, SchemDocumentUi& ui);

// A switch the file carries and the history keeps as it keeps the view (the View menu's label
// items, hide power and ground): `change` run, then the document marked unsaved when what its
// file holds of the switches changed, so that closing and New ask. No undo step.
void ChangeFileSwitch(SchemDocument& d, SchemDocumentUi& ui, const std::function<void()>& change);

// Undo steps: each marks the document unsaved; the recovery file every fifth push.
void PushDocumentUndo(SchemDocument& d, SchemDocumentUi& ui);
// A window's OK: one undo step when it changed the document from `before` (its UndoSnapshot
// taken as the OK began), none, and the document not marked unsaved, when it changed nothing.
// True when a step was pushed.
bool PushDocumentUndoIfChanged(SchemDocument& d, const TSchem& before, SchemDocumentUi& ui);
// An undo step of a change, and the sheet redrawn.
inline void PushUndoAndRedraw(SchemDocument& d, SchemDocumentUi& ui) {
  PushDocumentUndo(d, ui);
  ui.RequestRedraw();
}
void ReplaceDocumentUndo(SchemDocument& d);
void UndoDocument(SchemDocument& d, SchemDocumentUi& ui);
void RedoDocument(SchemDocument& d, SchemDocumentUi& ui);

// Edit commands on the clipboard; a paste is one undo step.
void CopyDocumentSelection(SchemDocument& d);
void PasteDocument(SchemDocument& d, SchemDocumentUi& ui);
void ArrayPasteDocument(SchemDocument& d, const std::vector<TDPoint>& offsets,
                        SchemDocumentUi& ui);
// Throws the file's CodecError when the array paste of the selection at `offsets` would leave a
// schematic its file cannot hold (a copy beyond the sheet's reach). Tried on a copy of the
// drawing: the document, its clipboard and its undo history stay as they are.
void CheckArrayPasteFits(const SchemDocument& d, const std::vector<TDPoint>& offsets);

// The test a new picture's slot must pass (ShapeCreateInput::ImageSlotHeld): slots the undo
// ring or the clipboard still name are held.
std::function<bool(std::int32_t)> HeldImageSlots(const SchemDocument& d);

}  // namespace rozararez

#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/libedit/view.h"
#include "common/liblist.h"
#include "common/pattern_lib_list.h"
#include "common/patternlib.h"
#include "rozararez/files/document.h"

// "Привязка к корпусу" (TForm18): a pattern attached to the sections of one label and each pin
// bound to a pad by its number, as plain functions on the window's state and the document.
// The pins' numbers are edited in the live document; the undo entry pushed at opening takes
// them back on cancel.
namespace rozararez {

struct TBindSession {
  std::vector<int> BindSections;  // live elements of the label, by section order
  int BindSection = 0;            // row of BindSections shown
  common::TComRecord BindPattern;
  std::vector<int> BindPinRows;   // grid row r (from 1) shows pin BindPinRows[r - 1]
  int BindPin = -1;
  int BindRow = -1;
  int BindHoverPad = -1;
  std::vector<std::string> PatternLibFiles;
  common::ShownListFile PatternLibListShown;  // written back at OK only when it may be
  common::TLibrary BindLibrary;
  int BindLibIndex = -1;  // 1000 after a search
  int BindPatternIndex = -1;
  bool BindApplied = false;
  bool savedAtOpen = true;  // DocumentSaved before the push of the opening
  TSchem atOpen;            // the document as the opening found it
};

inline constexpr int kBindSearchIndex = 1000;
inline constexpr int kMsgBindMissingLibrary = 69;  // "Файл библиотеки отсутствует!"
inline constexpr int kMsgBindNoKey = 70;           // "Введите ключ поиска"
inline constexpr int kMsgBindUnboundPins = 93;

// The list file of the binding window below the program folder.
std::filesystem::path PatternLibListFile(const SchemDocument& d);

// The live elements whose label equals the element's, by section order ascending (ties keep
// slot order).
std::vector<int> CollectLabelSections(const Schematic& doc, int element);
// The chooser's row of a section: its label, with "." and its suffix when it is multi-section
// and the suffix is not blank.
std::string SectionCaption(const TElement& e);

// Opening on the element: sections, a copy of its pattern, the list file, and an undo entry
// pushed so that cancel can go back and OK can overwrite it. False, with nothing done, for an
// element that is not live.
bool OpenPatternBinding(TBindSession& s, SchemDocument& d, int element, SchemDocumentUi& ui);

// The element shown in the chooser, or nullptr.
TElement* BoundSection(TBindSession& s, Schematic& doc);

// The grid's rows below its header, one per used pin of the shown section (name, number);
// BindPinRows follows; no pin is selected afterwards.
std::vector<std::array<std::string, 2>> FillPinGrid(TBindSession& s, const Schematic& doc);
// Another section chosen.
void ChooseBindSection(TBindSession& s, int row);
// A grid row (from 1) chosen: the pin's number for Edit1; nothing for the header or a row
// without a pin.
std::string SelectPinRow(TBindSession& s, const Schematic& doc, int row);
// Edit1 typed with a pin selected: its number is the text and it is bound to the live pad of
// that name, or to none. False without a selected pin.
bool TypePinNumber(TBindSession& s, Schematic& doc, std::string_view text);
// Every used pin of every section takes the live pad named by its number, or none.
void ResolvePinPads(const TBindSession& s, Schematic& doc);

// The preview: the working pattern, and the selected pin's pad in red.
void DrawBindPreview(TBindSession& s, const Schematic& doc, libedit::TView v);
// The pointer at a world point: the pad under it becomes the hovered pad. True when the mark
// changed (the caller redraws and draws the new mark with DrawHoveredPad).
bool HoverPad(TBindSession& s, double x, double y);
void DrawHoveredPad(TBindSession& s, libedit::TView v);
// The name of the hovered pad, or empty.
std::string HoveredPadName(const TBindSession& s);

// A library of the list opened for its patterns (none chosen).
using BindLibraryOpen = common::ListedLibraryOpen;
BindLibraryOpen OpenBindLibrary(TBindSession& s, int row);
// Copies of the patterns whose name holds the key in any case, from every listed library that
// exists; libraries that cannot be read are named in `unreadable`.
void SearchBindLibraries(TBindSession& s, std::string_view key,
                         std::vector<std::string>* unreadable = nullptr);
// A pattern of the list becomes the working pattern and the pins are bound to it. False for a
// row naming no pattern.
bool ChooseBindPattern(TBindSession& s, Schematic& doc, int row);
// "Clear": the working pattern cleared; OK then leaves the sections without a pattern.
void ClearBindPattern(TBindSession& s);

// The four parameter boxes (count 1, count 2, spacing 1, spacing 2 in the display unit) and
// whether each is enabled.
std::array<std::string, 4> BindParameterTexts(const TBindSession& s, double unitFactor,
                                              char separator);
// The largest count the boxes take, as their up-down controls do.
inline constexpr std::int32_t kMaxBindCount = 1000;
enum class BindParameters { Rebuilt, NotANumber, DoesNotFit };
// A change of the boxes: each box that is neither empty nor "-" is read; when all read and the
// counts can be laid out, they go into the working pattern and its pads are generated anew.
// Otherwise nothing changes.
BindParameters ApplyBindParameters(TBindSession& s, const std::array<std::string, 4>& boxes,
                                   double unitFactor, char separator);

// OK: the pattern to the sections (and, with `sameType`, to every element of their type, with
// the pin numbers of matching sections), pins resolved, the opening's undo entry overwritten;
// when that leaves the document as the opening found it, the entry is taken back instead and
// the saved flag restored. True when the pins of some part that took the pattern are not all
// bound (message 93). The list file is the caller's.
bool ApplyPatternBinding(TBindSession& s, SchemDocument& d, bool sameType);
// Cancel: the document back from the undo entry of the opening, that entry's redo dropped and
// the saved flag as it was at opening.
void CancelPatternBinding(TBindSession& s, SchemDocument& d, SchemDocumentUi& ui);

}  // namespace rozararez

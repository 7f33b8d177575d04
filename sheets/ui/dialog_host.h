#pragma once
#include <exception>
#include <filesystem>
#include <memory>
#include <string>

#include "common/color.h"
#include "platform/canvas.h"
#include "platform/printer_facts.h"
#include "sheets/host.h"

namespace sheetsui {

// Texts of the sheet windows. The first ones are messages of each program's table under its own
// numbers; the rest report refused input and failed writes, which the tables do not hold.
enum class DialogText {
  kNone,                // "Нет"
  kSheet,               // "Лист"
  kNewTemplate,         // "Новый"
  kNoPrinter,           // "Не установлен принтер по умолчанию!"
  kZoneHint,            // "Для активизации необходимо убрать разметку зон рамки"
  kNewStamp,            // "Новый штамп"
  kStampsSaved,         // "Новые штампы сохранены"
  kSizeMismatch,        // the printer's paper differs from the chosen sheet size
  kReinitialise,        // "Реинициализировать", followed by a blank and the quoted name
  kColumnWidthCaption,  // "Ширина столбца"
  kColumnWidthPrompt,   // "Введите ширину столбца"
  kRowHeightCaption,    // "Высота строки"
  kRowHeightPrompt,     // "Введите высоту строки"
  kNotANumber,          // followed by a blank and the quoted text
  kBadStampSize,
  kBadStampCount,
  kBadCellSize,
  kStampTooLarge,
  kWriteFailed,         // followed by a blank and the file's path
  kBadFormat,           // "Некорректный формат файла!": a data file that did not read; the file follows
  kKeptAs,              // "Прежний файл сохранен как", followed by a blank and where it was kept
  kBadPrintScale,       // a print scale the sheet cannot be drawn at
};

// The built-in Russian text of each; the programs answer the table messages from their tables.
std::string DefaultDialogText(DialogText id);

using sheets::kMaxStampCells;

enum class PrinterSetupResult { Confirmed, Cancelled, NoPrinter };

// What the sheet windows ask of the program they run in, beyond what the drawing asks: its
// texts, display unit, view, menu check marks, printer and font dialog, and where its data
// files lie. The layout program hosts one sheet, the schematic program many.
class SheetDialogHost : public sheets::SheetHost {
 public:
  // The program's text; the default gives the built-in Russian one.
  virtual std::string Message(DialogText id) const { return DefaultDialogText(id); }
  std::string Text(sheets::SheetText id) const override;

  // Internal units per display unit and the unit's name ("mm", "mil", "in").
  virtual double UnitFactor() const = 0;
  virtual std::string UnitLabel() const = 0;
  // Decimals of the display unit in which a sheet size read from the printer is shown and kept.
  virtual int PrinterSizeDecimals() const { return 3; }
  // The sheet size dialog compares a new size with the old one in the display unit (layout)
  // instead of in whole millimetres (schematic).
  virtual bool CompareSizeInDisplayUnit() const { return false; }

  // The program's view over a canvas of the given pixel size, for the page dialog's preview.
  virtual std::unique_ptr<sheets::SheetView> MakeView(platform::Canvas& canvas, int width,
                                                      int height) = 0;

  // Many sheets: the page dialog offers its scope box and applies to all sheets on request.
  virtual bool ManySheets() const { return false; }
  virtual void ApplyToAllSheets() {}
  // The document changed (marked unsaved); the document is to be drawn again.
  virtual void MarkModified() = 0;
  virtual void Repaint() = 0;
  // The field dialog closed (the hover logic lets the next repaint through).
  virtual void FieldDialogClosed() {}

  // The main window's menu items N_Stamp and N_PageBorder.
  virtual bool ShowFrame() const = 0;
  virtual void SetShowFrame(bool on) = 0;
  virtual bool ShowPageBorder() const = 0;
  virtual void SetShowPageBorder(bool on) = 0;

  // The main window's font dialog, preset with the font; true and the font on OK.
  virtual bool ChooseFont(std::string& name, int& size, common::TColor& color) = 0;

  // The program's printer. The orientation calls answer false on a printer error.
  virtual platform::PrinterFactsSource& Printer() = 0;
  virtual bool SetPrinterLandscape(bool landscape) = 0;
  virtual bool PrinterLandscape(bool& landscape) = 0;
  virtual PrinterSetupResult RunPrinterSetup() = 0;

  // The folder holding Data/.
  virtual std::filesystem::path ProgramFolder() const = 0;

  // Why a data file could not be written, in the program's words; the default gives the
  // system's own text, empty when nothing is known.
  virtual std::string WriteFailureCause(const std::exception& error) const;
};

}  // namespace sheetsui

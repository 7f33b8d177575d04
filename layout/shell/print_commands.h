#pragma once
// Printing the board: the page-fit check and the print command, through Qt's print support. A
// configured printer prints on paper; without one (and whenever the user picks it in the print
// dialog) the printer is a PDF file.
#include <functional>
#include <string>

#include "layout/editor/print_renderer.h"
#include "layout/shell/program_state.h"
#include "sheets/host.h"

class QPrinter;
class QWidget;

namespace layout {

inline constexpr int kMsgPrinterInitError = 88;  // "Ошибка инициализации принтера!"
inline constexpr int kMsgBoardOffPage = 126;     // "Плата выходит за границы области печати..."

// Whether everything the check takes in lies on the page of that size centred on the world
// origin: live components by position and half their stored body size, every trace point of
// live nets, every point of live shapes and both corners of live tables. Pours and the board
// outline are left out; an empty board fits any page.
bool BoardFitsPage(const Board& board, double pageWidth, double pageHeight);

// True when printing may go on: the board fits the page, or the user answers Yes to message
// 126.
bool CheckFitsPage(const Board& board, const sheets::TPageRec& page, const common::TLanguage& lang,
                   const std::function<bool(const std::string&)>& askYesNo);

// The objects' own options for the printout and the preview, from the program's settings and
// the View menu's switches (the preview's check boxes set them while it is open).
TBoardPaintContext PrintPaintContext(LayoutProgram& p, sheets::SheetHost* page);

// What the print command works with. The print view belongs to the preview window (its canvas
// is the preview's image); the command puts it on the printer and gives it back as it was.
struct TPrintCommand {
  LayoutProgram* Program = nullptr;
  sheets::SheetHost* Page = nullptr;  // the board's page; its size is taken from the printer
  QPrinter* Printer = nullptr;
  TView* PrintView = nullptr;         // nullptr: no preview yet, nothing to give back
  TPrintLayout Layout;                // the preview's print scale and board position
  // PrintDialog1; false when cancelled. Without one the printer is used as it is set.
  std::function<bool(QPrinter&)> PrintDialog;
  std::function<bool(const std::string&)> AskYesNo;
  std::function<void(const std::string&)> ShowMessage;
};

enum class PrintOutcome { Printed, NotFitting, Cancelled, Failed };

// The orientation of the printer follows the page (landscape when wider than high). A printer
// that writes a PDF file has no paper of its own: it gets the page's size as well.
void PreparePrinterForPage(QPrinter& printer, const sheets::TPageRec& page);

// N_PrintClick: the page-fit question (skipped while the preview is drawing), the print dialog,
// the page size from the printer's paper, the board at 1:1 on the paper with the preview's
// print scale and position. A printer or file that cannot be written is reported (message 88,
// or "Не удалось сохранить файл" with the file's path), never passed over. The print view is
// given back and a repaint asked for in every case.
PrintOutcome PrintBoardCommand(TPrintCommand& command);

// The print dialog of the main window: the system's printers and "print to file" (PDF).
bool ShowPrintDialog(QPrinter& printer, QWidget* parent);

}  // namespace layout

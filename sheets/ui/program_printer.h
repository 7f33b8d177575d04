#pragma once
// The printer a program keeps for its sheets: the page dialog sets it up and turns it, the
// print commands print on it. Both programs' sheet hosts answer through one of these.
#include <QPrinter>

#include <memory>
#include <optional>
#include <string>

#include "common/filebuffer.h"
#include "platform/printer_facts.h"
#include "sheets/ui/dialog_host.h"

namespace sheetsui {

class ProgramPrinter {
 public:
  ProgramPrinter();
  ~ProgramPrinter();

  QPrinter& Device() { return printer_; }
  platform::PrinterFactsSource& Facts() { return *facts_; }
  // False on a printer error.
  bool SetLandscape(bool landscape);
  bool Landscape(bool& landscape);
  PrinterSetupResult RunSetup();

 private:
  QPrinter printer_;
  std::unique_ptr<platform::PrinterFactsSource> facts_;
};

// A print to a PDF file: the job writes a temporary file beside the one the user named, which
// takes that file's place only when the job has ended well and the file is whole. A job that
// fails, is given up or finds the disk full leaves the user's earlier file as it was. For a
// printer that does not print to a file it does nothing.
class FilePrintJob {
 public:
  // Before the job's first drawing. The printer writes to the temporary file until Finish or
  // the end of the job, then has the user's file name back.
  explicit FilePrintJob(QPrinter& printer, const char* writerFile = __builtin_FILE(),
                        int writerLine = __builtin_LINE());
  ~FilePrintJob();
  FilePrintJob(const FilePrintJob&) = delete;
  FilePrintJob& operator=(const FilePrintJob&) = delete;

  // False when the file cannot be written at all: nothing is to be drawn.
  bool Started() const { return !failed_; }
  // After the painter has ended the job: whether the printout is whole and now in the file's
  // place (always true when not printing to a file).
  bool Finish();
  // The file the user named; empty when not printing to a file.
  const std::string& File() const { return file_; }

 private:
  void GiveNameBack();

  QPrinter& printer_;
  QString name_;
  std::string file_;
  std::optional<common::ReplacingFile> replacing_;
  bool failed_ = false;
};

}  // namespace sheetsui

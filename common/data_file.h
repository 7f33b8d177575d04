#pragma once
#include <filesystem>
#include <string>

// Data files the user changes while working (standards, library lists) are installed in the
// program folder. A copy installed where its users may not write writes them to the run-time
// folder instead (platform::RunTimeFolder) and reads them from there first once they exist, so
// that the user's changes are found again at the next start.
namespace common {

struct DataFolders {
  std::filesystem::path program;
  std::filesystem::path runTime;  // empty or the program folder: everything stays there
};

// The file to read: the run-time folder's copy when there is one, else the installed one.
std::filesystem::path DataFileToRead(const DataFolders& f, const std::filesystem::path& relative);

// The file to write: in the run-time folder, whose folders are made here (a failure shows when
// the file is written).
std::filesystem::path DataFileToWrite(const DataFolders& f, const std::filesystem::path& relative);

// The start folder of a file dialog: `folder`, unless it lies in a program folder nobody may
// write, where a new file could not be saved; then the user's "Projects" in the run-time folder
// (made when missing), where the layout program keeps the user's documents as well.
std::string UserDialogFolder(const DataFolders& f, const std::string& folder);
// Both start folders of a program's open and save dialogs through UserDialogFolder.
void KeepDialogFoldersWritable(const DataFolders& f, std::string& openFolder,
                               std::string& saveFolder);

// The board and schematic programs' "Projects" folder, made at every start in the run-time
// folder (the program folder when that is empty) so that their dialogs start there; a failure is
// ignored, and nothing is made when both folders are empty.
void MakeProjectsFolder(const DataFolders& f);

// A data file that is there but did not read (damaged, cut short, another program's), about to
// be written over by a change of the user's: copied beside itself as "<name>.bak" first, so that
// what it held is not lost with it. The copy's path; empty when no copy could be made.
std::filesystem::path KeepAside(const std::filesystem::path& file);

// Whether a data file that is there and did not read is to be named to the user now: the first
// time this program meets it with these bytes. Windows read their files at every showing; the
// same damage (the same bytes) is told once, another one again.
bool FirstMeetingOfDamage(const std::filesystem::path& file);

}  // namespace common

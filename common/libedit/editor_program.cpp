/*
 * Supplies an editor's texts, its window caption and its pair of data folders from the program
 * state.
 */
#include "common/libedit/editor_program.h"

namespace libedit {

TEditorProgram::TEditorProgram(const common::LangProgram& texts, int captionMessage)
    : Lang(common::BuiltInLanguage(texts)), captionMessage_(captionMessage) {}

const std::string& TEditorProgram::Message(int n) const { return common::LangMessage(Lang, n); }

std::string TEditorProgram::Caption() const {
  // Once the library has a file, its name is shown even if StartCaption is still set.
  if (!StartCaption.empty() && LibraryFile.empty()) return StartCaption;
  return common::LibraryCaption(Message(captionMessage_), LibraryFile);
}

common::DataFolders DataFoldersOf(const TEditorProgram& p) {
  return {p.ProgramFolder, p.RunTimeFolder};
}

}  // namespace libedit

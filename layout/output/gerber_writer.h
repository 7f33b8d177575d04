#pragma once
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include "layout/output/gerber.h"

// The RS-274X text of one export: the aperture table and the command list.
namespace layout {

inline constexpr std::string_view kGerberProgramTitle = "Vantorel 1.20";

// A command list the writer will not put into a file (an aperture without a name, two apertures
// with one D-code). Nothing is written then.
class GerberWriteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The name for "%IN": the file name without its folder, keeping letters, digits, "_", "." and
// "-" only, so that no character can end the parameter early.
std::string GerberImageName(std::string_view fileName);
// The whole file, lines ending in CR LF. Throws GerberWriteError.
std::string GerberFileText(const TGerberExport& g, const TGerberOptions& o,
                           std::string_view fileName);
// Writes the file through a temporary file renamed on success. Throws GerberWriteError or
// common::FileIoError; the target is then left as it was.
void WriteGerberFile(const TGerberExport& g, const TGerberOptions& o,
                     const std::filesystem::path& path);

}  // namespace layout

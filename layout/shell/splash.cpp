/*
 * Points the shared splash window at its picture under the program folder.
 */
#include "layout/shell/splash.h"

namespace layout {

TForm15::TForm15(const std::filesystem::path& programFolder)
    : commonui::SplashWindow(programFolder / "Data" / "splash.jpg", "Vantorel") {
  setObjectName("TForm15");
}

}  // namespace layout

#pragma once
#include <filesystem>

#include "common/ui/splash.h"

namespace layout {

// The start-up splash: Data/splash.jpg (480 x 360).
class TForm15 : public commonui::SplashWindow {
 public:
  explicit TForm15(const std::filesystem::path& programFolder);
};

}  // namespace layout

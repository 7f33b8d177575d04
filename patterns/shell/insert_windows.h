#pragma once
// "Вставка корпуса" (TForm13) and "Вставка компонента" (TForm14): modal windows over a list of
// other pattern or component libraries, with a preview; what their buttons do is
// patterns/dialogs/insert_dialogs.h.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class QImage;
class QWidget;

namespace common {
struct TComRecord;
struct TPolygonStyle;
}

namespace patterns {

struct PadrennProgram;
struct TDialogHooks;

// The previews of the library windows: the image cleared white, the pattern (when there is one)
// drawn about its centre at the scale.
void DrawPatternImage(QImage& image, const common::TComRecord* pattern, double scale,
                      const common::TPolygonStyle* style);

class TInsertWindows {
 public:
  // The main window's open dialog: a file chosen with the filter in the folder, or nothing.
  using ChooseFile = std::function<std::optional<std::filesystem::path>(
      const std::string& filter, const std::filesystem::path& folder)>;

  TInsertWindows(PadrennProgram& p, TDialogHooks hooks, ChooseFile choose,
                 std::function<const common::TPolygonStyle*()> polygonStyle, QWidget* parent);
  ~TInsertWindows();
  TInsertWindows(const TInsertWindows&) = delete;
  TInsertWindows& operator=(const TInsertWindows&) = delete;

  QWidget* Window(std::string_view name) const;  // "TForm13", "TForm14"
  void ShowInsertPattern();    // N17
  void ShowInsertComponent();  // N19

 private:
  struct Impl;
  std::unique_ptr<Impl> d_;
};

}  // namespace patterns

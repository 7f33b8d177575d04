#include <filesystem>
#include <system_error>

#include "rozararez/files/document.h"
#include "rozararez/shell/main_window.h"
#include "platform/application.h"

namespace {

// Until the program's own start-up takes over: the caption follows the document, and a file
// that cannot be read leaves the empty document.
class CommandLineUi : public rozararez::SchemDocumentUi {
 public:
  QWidget* window = nullptr;
  void ShowMessage(int) override {}
  void ShowWriteError(const std::filesystem::path&, const std::exception&) override {}
  void SetCaption(const std::filesystem::path& file) override {
    if (window == nullptr) return;
    QString caption = QString::fromUtf8("Схемотехника");
    if (!file.empty()) caption += " - " + QString::fromStdString(file.string());
    window->setWindowTitle(caption);
  }
  void AddRecentFile(const std::filesystem::path&) override {}
  void UpdateRecentMenu() override {}
  void SyncScaleControls() override {}
  void ReportRecoveryFailure(const std::filesystem::path&, const std::exception&) override {}
};

}  // namespace

int main(int argc, char** argv) {
  platform::Application app(argc, argv);
  rozararez::SchemDocument document;
  CommandLineUi ui;
  rozararez::NewDocument(document, "Лист 1", ui);
  rozararez::TForm1 window(document);
  ui.window = &window;
  ui.SetCaption({});
  // Until the View menu and the stored settings are applied, the page shows its frame.
  window.PaintState().N_PageBorder = true;
  window.PaintState().N_Stamp = true;
  std::error_code ec;
  if (argc > 1 && std::filesystem::is_regular_file(argv[1], ec))
    window.OpenCommandLineFile(argv[1], ui);
  window.resize(1024, 768);
  window.showMaximized();
  return app.exec();
}

// The table windows of the schematic: the shared windows on the current sheet's tables.
#include "common/numformat.h"
#include "common/ui/language_applier.h"
#include "rozararez/model/arrays.h"
#include "rozararez/model/tables.h"
#include "rozararez/shell/main_window.h"
#include "rozararez/shell/texts.h"
#include "sheets/ui/table_windows.h"

namespace rozararez {

// Reads the form at each call and keeps no copies, so the single host in tableHost_ can serve all
// three windows and follow later changes of unit, language and document.
class TForm1::TableHost : public sheetsui::TableWindowHost {
 public:
  explicit TableHost(TForm1& form) : form_(form) {}
  sheets::TTableUnit Unit() const override {
    return {form_.program_->Settings.UnitFactor, common::LocaleDecimalSeparator()};
  }
  std::string UnitLabel() const override { return form_.program_->Settings.UnitLabel; }
  sheets::TableDefaults Defaults() const override { return sheets::TableDefaults::Schematic; }
  void ApplyTexts(QWidget* window, sheetsui::TableWindow which) override {
    const int form = which == sheetsui::TableWindow::Create ? kLangCreateTable
                     : which == sheetsui::TableWindow::Cell ? kLangTableCell
                                                            : kLangTableProperties;
    commonui::ApplyLanguageForm(window, form_.program_->Lang, LanguageProgram(), form);
  }
  // A FontDialog set on the form replaces the base class's dialog; its result says whether the
  // choice counts.
  bool ChooseFont(QWidget* parent, sheets::TableFont& font) override {
    if (!form_.FontDialog) return TableWindowHost::ChooseFont(parent, font);
    return form_.FontDialog(font.name, font.size, font.color);
  }
  sheets::TableFont NewTableFont() const override { return {"Arial", 9, common::clBlack}; }
  // Null for a number outside the list and for a slot not in use. The pointer leads into the
  // SchTables vector, so it must not be kept across a call that may grow that vector.
  sheets::TTable* Table(int table) override {
    std::vector<TPTable>& tables = form_.document_.Model.SchTables;
    if (table < 0 || static_cast<std::size_t>(table) >= tables.size()) return nullptr;
    TPTable& t = tables[static_cast<std::size_t>(table)];
    return t.used ? &t : nullptr;
  }
  // Places the table on the current sheet but records no undo step; Commit does that. The slot is
  // kept as an index and looked up only after NewTable has returned.
  void AddTable(const sheets::TNewTable& t, const sheets::TableFont& font, double x,
                double y) override {
    Schematic& m = form_.document_.Model;
    const int slot = NewTable(m);
    platform::Font f;
    f.name = font.name;
    f.size = font.size;
    f.color = font.color;
    CreateTable(m.SchTables[static_cast<std::size_t>(slot)], m.CurSheet, t.name, f, 0,
                t.alignment, t.columns, t.rows, t.columnWidth, t.rowHeight, x, y);
  }
  // The snapshot is pushed before the menu update, so that the menu items are judged with the new
  // undo step in place.
  void Commit() override {
    form_.RequestRedraw();
    PushDocumentUndo(form_.document_, form_);
    form_.UpdateMenuState();
  }
  void Redraw() override { form_.RequestRedraw(); }

 private:
  TForm1& form_;
};

// The host must exist before the window, which is built on it. Both are made at the first use and
// then kept; Form37 and Form39 do the same with the same host.
sheetsui::TForm36& TForm1::Form36() {
  if (!tableHost_) tableHost_ = std::make_shared<TableHost>(*this);
  if (form36_ == nullptr) form36_ = new sheetsui::TForm36(*tableHost_, this);
  return *form36_;
}

sheetsui::TForm37& TForm1::Form37() {
  if (!tableHost_) tableHost_ = std::make_shared<TableHost>(*this);
  if (form37_ == nullptr) form37_ = new sheetsui::TForm37(*tableHost_, this);
  return *form37_;
}

sheetsui::TForm39& TForm1::Form39() {
  if (!tableHost_) tableHost_ = std::make_shared<TableHost>(*this);
  if (form39_ == nullptr) form39_ = new sheetsui::TForm39(*tableHost_, this);
  return *form39_;
}

void TForm1::ShowCreateTable(double x, double y) {
  sheetsui::TForm36& w = Form36();
  w.Prepare(x, y);
  w.exec();
}

// When Open refuses the table no window appears, but the redraw is requested either way.
void TForm1::ShowTableCell(int table) {
  sheetsui::TForm37& w = Form37();
  if (w.Open(table)) w.exec();
  RequestRedraw();
}

void TForm1::ShowTableProperties(int table) {
  sheetsui::TForm39& w = Form39();
  if (w.Open(table)) w.exec();
  RequestRedraw();
}

}  // namespace rozararez

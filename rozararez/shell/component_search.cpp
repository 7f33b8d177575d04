/*
 * Builds the component search window on first use, ties it to the program through a set of
 * callbacks, and runs it modally. The callbacks read settings, options and texts when they are
 * called, so the window works with the current values and not with those of its creation. A find
 * that is placed goes on to the placing tool through ArmDialogPlacement. When the window closes,
 * its two boxes are written to the settings, the document options and the component column, which
 * keeps the three in step.
 */
#include "rozararez/shell/component_search.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QSignalBlocker>

#include "common/libconnect.h"
#include "common/ui/language_applier.h"
#include "common/ui/name_comment_dialog.h"
#include "common/ui/search_window.h"
#include "platform/dialogs.h"
#include "rozararez/shell/component_dialogs.h"
#include "rozararez/shell/component_windows.h"
#include "rozararez/shell/library_panel.h"
#include "rozararez/shell/main_window.h"
#include "rozararez/shell/program_state.h"
#include "rozararez/shell/texts.h"

namespace rozararez {
namespace {

constexpr int kMsgFileExists = 27;     // "Файл с таким именем уже существует. Заменить его?"
constexpr int kMsgFoundCount = 76;     // "Найдено компонентов"
constexpr int kMsgNoCriterion = 94;    // "Введите имя, метку, значение или корпус компонента"
constexpr int kLangNameComment = 25;   // TForm14

}  // namespace

commonui::TSearchForm* ComponentSearchWindow(TForm1& form1) {
  // The window is found again by its object name, so the name set after construction must stay the
  // same as this one; otherwise each call would build another window. The main window is its Qt
  // parent and deletes it.
  if (auto* existing = form1.findChild<commonui::TSearchForm*>("TForm13")) return existing;
  RozararezProgram& p = form1.Program();
  // Gives a function that looks the text up at each call: message(27) makes one that returns
  // p.Message(27) as it is at that moment.
  auto message = [&p](int n) { return [&p, n] { return p.Message(n); }; };
  commonui::TComponentSearchHooks h;
  h.connectedLibs = [&p] { return p.Settings.ConnectedLibraries; };
  h.knownLibs = [&p] { return p.Settings.KnownLibraries; };
  h.noCriterion = message(kMsgNoCriterion);
  h.searching = message(kMsgSearching);
  h.foundCount = message(kMsgFoundCount);
  h.badLibrary = message(kMsgBadLibrary);
  h.libraryFilter = message(kMsgLibraryFilter);
  h.overwriteQuestion = message(kMsgFileExists);
  h.placeFound = [&form1, &p](const common::TELibrary& results, int chosen, int section,
                              bool allSections) {
    // Stored before arming, so the choice is kept even when ArmDialogPlacement refuses the
    // component or section.
    p.Settings.AllSections = p.Document.Options.PlaceAllSections = allSections;
    bool ghostWasShown = false;
    // `results` is copied into the by-value parameter, so the window keeps its finds and can place
    // another.
    if (!ArmDialogPlacement(results, chosen, section, allSections, form1.Editor(), ghostWasShown))
      return;
    ShowPlacementArmed(form1, ghostWasShown, true);
  };
  h.groupParts = [&p] { return p.Document.Options.N_GroupParts; };
  h.drawPart = [&p](QImage& image, const common::TERecord* part, double scale) {
    DrawPartPreview(image, part, scale, p.Document.Options);
  };
  h.libraryFolder = [&p] {
    return common::ResolveLibraryFolder(p.ProgramFolder, p.Settings.LibraryFolder);
  };
  h.saveFailed = [&p](const std::filesystem::path& file, const std::exception& e) {
    return WriteFailureText(p.Lang, file, e);
  };
  auto* form = new commonui::TSearchForm(std::move(h), &form1);
  form->setObjectName("TForm13");
  // "Имя и комментарий": kept with the window, so that it offers the texts typed last.
  auto* names = new commonui::TNameCommentForm("TForm14", form);
  commonui::ApplyLanguageForm(names, p.Lang, LanguageProgram(), kLangNameComment);
  // `h` has been moved into the form, so the remaining two hooks are set on the form's own set.
  // They capture `names` and `form`, which exist only from here on.
  commonui::TComponentSearchHooks& hooks = form->Hooks();
  hooks.nameResults = [names](common::TELibrary& results) {
    names->Ask(results.name, results.description);
  };
  hooks.chooseResultsFile = [form](const std::string& filter, const std::filesystem::path& folder)
      -> std::optional<std::filesystem::path> {
    // Qt's own overwrite question is turned off, as the window has its own text for it in
    // overwriteQuestion.
    const QString file = QFileDialog::getSaveFileName(
        form, QString(), QString::fromStdString(folder.string()), QString::fromStdString(filter),
        nullptr, QFileDialog::DontConfirmOverwrite);
    // An empty name means the dialog was cancelled.
    if (file.isEmpty()) return std::nullopt;
    return std::filesystem::path(file.toStdU16String());
  };
  commonui::ApplyLanguageForm(form, p.Lang, LanguageProgram(), kLangComponentSearch);
  return form;
}

void ShowComponentSearch(TForm1& form1) {
  commonui::TSearchForm* form = ComponentSearchWindow(form1);
  RozararezProgram& p = form1.Program();
  form->FormShow();
  form->CheckBox1->setChecked(p.Document.Options.AutoPowerGround);
  form->CheckBox2->setChecked(p.Document.Options.PlaceAllSections);
  form->exec();
  // The result of exec() is not looked at: the boxes are taken over however the window was closed,
  // and replace what placeFound stored meanwhile.
  p.Settings.AutoPowerParts = p.Document.Options.AutoPowerGround = form->CheckBox1->isChecked();
  p.Settings.AllSections = p.Document.Options.PlaceAllSections = form->CheckBox2->isChecked();
  // The values are already stored, so the column's boxes are set with their signals blocked;
  // otherwise a changed box would set off whatever is connected to it.
  const QSignalBlocker b1(form1.ComponentColumn()->CheckBox1);
  const QSignalBlocker b2(form1.ComponentColumn()->CheckBox2);
  form1.ComponentColumn()->CheckBox1->setChecked(p.Settings.AutoPowerParts);
  form1.ComponentColumn()->CheckBox2->setChecked(p.Settings.AllSections);
}

}  // namespace rozararez

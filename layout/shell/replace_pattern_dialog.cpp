/*
 * Lets the user pick a library pattern in the inherited insertion window and hands it to the board
 * through hooks. PatternToReplace reads the choice from the insertion window's shared state; OK
 * passes a copy to ReplacePattern, after a question if the pad counts differ. Closing the window
 * then makes the main window drop its target.
 */
#include "layout/shell/replace_pattern_dialog.h"

#include <QHideEvent>
#include <utility>

#include "layout/board/replace_pattern.h"
#include "platform/dialogs.h"
#include "platform/handler_guard.h"

namespace layout {
namespace {

constexpr int kMsgPinCountDiffers = 9;

}  // namespace

std::optional<common::TComRecord> PatternToReplace(const TInsertState& state) {
  std::optional<common::TComRecord> p;
  const common::TELibrary& e = state.InsertELibrary;
  // A library component may have no parts, so the list is checked for emptiness before part [0] is
  // read.
  if (e.currentComponent >= 0 && e.currentComponent < static_cast<int>(e.components.size()) &&
      !e.components[static_cast<std::size_t>(e.currentComponent)].empty()) {
    p.emplace();
    common::CopyComRecord(*p, e.components[static_cast<std::size_t>(e.currentComponent)][0].pattern);
  }
  const common::TLibrary& lib = state.InsertPatterns;
  if (lib.selected >= 0 && lib.selected < lib.count &&
      lib.selected < static_cast<int>(lib.patterns.size())) {
    // A second emplace discards the component's pattern copied above, so a selected pattern wins
    // when both choices are valid.
    p.emplace();
    common::CopyComRecord(*p, lib.patterns[static_cast<std::size_t>(lib.selected)]);
  }
  return p;
}

TForm42::TForm42(std::filesystem::path programFolder, const common::TLanguage& lang,
                 TInsertState& shared, QWidget* parent)
    : TForm27(std::move(programFolder), lang, parent, &shared) {
  setObjectName("Form42");
  setWindowTitle(QString::fromUtf8("Замена корпуса"));
  Button4->setText("OK");
  Button3->setText(QString::fromUtf8("Отмена"));
  CaptionTable = kLangReplacePattern;
  // Choosing an item only shows it here; replacing takes the OK button.
  disconnect(ListBox2, &QListWidget::itemDoubleClicked, this, nullptr);
}

void TForm42::Button4Click() {
  const auto pattern = PatternToReplace(State);
  // With no TargetLivePads hook set, the counts pass as equal and no question is asked.
  const bool countsDiffer = pattern && TargetLivePads &&
                            TargetLivePads() != LivePadCount(pattern->pads);
  // The replacement runs before the window closes: closing forgets the component it works on.
  if (pattern && ReplacePattern &&
      (!countsDiffer || platform::MessageYesNo(Message(kMsgPinCountDiffers).toStdString()) ==
                            platform::MsgResult::Yes))
    ReplacePattern(*pattern);
  accept();
}

void TForm42::hideEvent(QHideEvent* event) {
  TForm27::hideEvent(event);
  // A spontaneous hide comes from the window system, such as minimising; the target must survive
  // it because the window is still in use.
  if (!event->spontaneous() && ForgetTarget) platform::Guarded([this] { ForgetTarget(); })();
}

}  // namespace layout

#include "layout/shell/file_commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <deque>
#include <fstream>
#include <functional>

#include "common/filebuffer.h"
#include "common/view/zoom.h"
#include "layout/board/boardfile.h"
#include "layout/board/container.h"
#include "layout/board/layers.h"
#include "layout/board/model_ops.h"
#include "layout/board/nets.h"
#include "layout/board/pour.h"
#include "layout/board/undo.h"
#include "layout/board/shapes.h"
#include "layout/editor/edit_commands.h"
#include "layout/editor/selection.h"
#include "layout/shell/program_state.h"
#include "layout/shell/texts.h"
#include "tests/layout/board/net_builders.h"
#include "platform/dialogs.h"
#include "platform/picture.h"
#include "tests/support/oversized_bytes.h"
#include "tests/support/sample_board.h"
#include "tests/support/save_failure_causes.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;
using platform::DialogAnswer;
using platform::DialogRequest;
using platform::MsgResult;

namespace {

TEST(LayoutRecentFiles, AddRecentFileRules) {
  const fs::path folder = "/opt/vq";
  struct Case {
    const char* what;
    std::array<std::string, 6> before;
    std::string add;
    std::array<std::string, 6> after;
  };
  const Case cases[] = {
      {"new file on top", {"a", "b", "", "", "", ""}, "c", {"c", "a", "b", "", "", ""}},
      {"same file moves to the top once", {"a", "b", "c", "", "", ""}, "b", {"b", "a", "c", "", "", ""}},
      {"letter case differs", {"/x/Плата.tvq", "b", "", "", "", ""}, "/X/пЛАТА.tvq",
       {"/X/пЛАТА.tvq", "b", "", "", "", ""}},
      {"hand-over file is not listed", {"a", "", "", "", "", ""}, "/opt/vq/tvqsxq.sxq", {"a", "", "", "", "", ""}},
      {"nor one conversion's own", {"a", "", "", "", "", ""}, "/run/u/vantorel-handover/tvqsxq.77-3.sxq",
       {"a", "", "", "", "", ""}},
      {"recovery file is not listed", {"a", "", "", "", "", ""}, "/opt/vq/recovery.tvq", {"a", "", "", "", "", ""}},
      {"another copy's recovery file is not listed", {"a", "", "", "", "", ""},
       "/opt/vq/recovery.4242.tvq", {"a", "", "", "", "", ""}},
      {"a board of that name elsewhere is", {"a", "", "", "", "", ""}, "/home/u/recovery.tvq",
       {"/home/u/recovery.tvq", "a", "", "", "", ""}},
      {"sixth entry is dropped by a new file", {"1", "2", "3", "4", "5", "6"}, "7", {"7", "1", "2", "3", "4", "5"}},
  };
  for (const Case& c : cases) {
    auto recent = c.before;
    layout::AddRecentFile(recent, folder, c.add);
    EXPECT_EQ(recent, c.after) << c.what;
  }
}

// The program state with the built-in texts, a dialog hook that answers from a script, and file
// dialogs that answer from their own scripts.
class LayoutFileCommands : public ::testing::Test {
 protected:
  LayoutFileCommands() {
    p_.ProgramFolder = folder_.Path();
    p_.Lang = common::BuiltInLanguage(layout::LanguageProgram());
    layout::ResetToEmptyBoard(p_);
    layout::RestartUndo(p_);
    p_.SetBoardModified(false);
    ui_.chooseSaveFile = [this](const std::string&, const fs::path&) -> std::optional<fs::path> {
      ++saveDialogs_;
      if (saveAnswers_.empty()) return std::nullopt;
      auto f = saveAnswers_.front();
      saveAnswers_.pop_front();
      return f;
    };
    ui_.chooseOpenFile = [this](const std::string&) -> std::optional<fs::path> {
      if (openAnswer_.empty()) return std::nullopt;
      return openAnswer_;
    };
  }

  // Save as stops with one message that names `named`, writes nothing and leaves the board
  // modified.
  void ExpectSaveStopsNaming(const std::string& named) {
    const fs::path board = folder_ / "refused.tvq";
    saveAnswers_ = {board};
    EXPECT_FALSE(layout::SaveBoardAsCommand(p_, ui_));
    ASSERT_EQ(asked_.size(), 1u);
    EXPECT_EQ(asked_[0], "Не удалось сохранить файл: " + board.string() +
                             "\nДанные не помещаются в формат файла: \"" + named + "\"");
    EXPECT_FALSE(fs::exists(board));
    EXPECT_TRUE(p_.BoardModified());
  }

  // Save as, then Open of the saved file: both go through without a message.
  void SaveAndOpenAgain(const std::string& name) {
    const fs::path board = folder_ / name;
    saveAnswers_ = {board};
    ASSERT_TRUE(layout::SaveBoardAsCommand(p_, ui_));
    asked_.clear();
    EXPECT_TRUE(layout::LoadBoardFile(p_, board));
    EXPECT_TRUE(asked_.empty()) << asked_.front();
  }

  void Edit() {
    p_.Model.BoardLayers[0].name = "изменён";
    p_.SetBoardModified(true);
  }

  vqtest::TempFolder folder_;
  layout::LayoutProgram p_;
  layout::FileCommandUi ui_;
  std::deque<std::optional<fs::path>> saveAnswers_;
  int saveDialogs_ = 0;
  fs::path openAnswer_;
  std::deque<MsgResult> answers_;
  std::vector<std::string> asked_;
  platform::ScopedDialogHook hook_{[this](const DialogRequest& r) {
    asked_.push_back(r.text);
    if (r.kind == DialogRequest::Kind::Message || answers_.empty()) return DialogAnswer{MsgResult::Ok, {}};
    const MsgResult a = answers_.front();
    answers_.pop_front();
    return DialogAnswer{a, {}};
  }};
};

TEST_F(LayoutFileCommands, SaveQuestionPathsOfNew) {
  struct Case {
    const char* what;
    MsgResult answer;
    std::optional<fs::path> saveAs;  // the save dialog's answer after Yes
    bool newBoard;
  };
  const Case cases[] = {
      {"Cancel ends the command", MsgResult::Cancel, std::nullopt, false},
      {"No drops the changes", MsgResult::No, std::nullopt, true},
      {"Yes and a cancelled save dialog ends the command", MsgResult::Yes, std::nullopt, false},
      {"Yes and a failed write ends the command", MsgResult::Yes, fs::path("/nonexistent/dir/x.tvq"), false},
  };
  for (const Case& c : cases) {
    Edit();
    answers_ = {c.answer};
    saveAnswers_ = {c.saveAs};
    asked_.clear();
    layout::NewBoard(p_, ui_);
    EXPECT_EQ(p_.Model.BoardLayers[0].name == "Верхний", c.newBoard) << c.what;
    EXPECT_EQ(p_.BoardModified(), !c.newBoard) << c.what;
    ASSERT_FALSE(asked_.empty());
    EXPECT_EQ(asked_[0], "Сохранить изменения в текущей плате?");
    if (c.saveAs) {  // the failed write was reported
      ASSERT_EQ(asked_.size(), 2u) << c.what;
      EXPECT_EQ(asked_[1], "Не удалось сохранить файл: /nonexistent/dir/x.tvq\nПапка не найдена");
    }
  }
}

TEST_F(LayoutFileCommands, ExitGoesOnOnlyWhenTheSaveCompleted) {
  Edit();
  answers_ = {MsgResult::Yes};
  EXPECT_FALSE(layout::ConfirmExit(p_, ui_));  // save dialog cancelled
  EXPECT_TRUE(p_.BoardModified());
  answers_ = {MsgResult::Cancel};
  EXPECT_FALSE(layout::ConfirmExit(p_, ui_));
  answers_ = {MsgResult::Yes};
  saveAnswers_ = {folder_ / "saved.tvq"};
  EXPECT_TRUE(layout::ConfirmExit(p_, ui_));
  EXPECT_TRUE(fs::exists(folder_ / "saved.tvq"));
  EXPECT_FALSE(p_.BoardModified());
}

TEST_F(LayoutFileCommands, SaveAsCancelledAtTheOverwriteQuestionKeepsTheName) {
  const fs::path mine = folder_ / "mine.tvq", other = folder_ / "other.tvq";
  saveAnswers_ = {mine};
  ASSERT_TRUE(layout::SaveBoardAsCommand(p_, ui_));
  std::ofstream(other) << "x";
  saveAnswers_ = {other};
  answers_ = {MsgResult::Cancel};
  EXPECT_FALSE(layout::SaveBoardAsCommand(p_, ui_));
  EXPECT_EQ(p_.DocumentFile, mine);
  // No asks again.
  saveAnswers_ = {other, std::nullopt};
  answers_ = {MsgResult::No};
  EXPECT_FALSE(layout::SaveBoardAsCommand(p_, ui_));
  EXPECT_EQ(saveDialogs_, 4);
}

TEST_F(LayoutFileCommands, RefusedFileKeepsTheBoardItsNameAndItsState) {
  const fs::path mine = folder_ / "mine.tvq", foreign = folder_ / "foreign.tvq";
  saveAnswers_ = {mine};
  ASSERT_TRUE(layout::SaveBoardAsCommand(p_, ui_));
  Edit();
  std::ofstream(foreign) << "not a board at all";
  const auto foreignBytes = vqtest::ReadBytes(foreign);
  answers_ = {MsgResult::No};
  openAnswer_ = foreign;
  asked_.clear();
  layout::OpenBoardCommand(p_, ui_);
  ASSERT_EQ(asked_.size(), 2u);
  EXPECT_EQ(asked_[1], "Некорректный формат\n" + foreign.string());
  EXPECT_EQ(p_.DocumentFile, mine);
  EXPECT_TRUE(p_.BoardModified());
  EXPECT_EQ(p_.Model.BoardLayers[0].name, "изменён");
  // A later Save writes the user's own file, never the foreign one.
  EXPECT_TRUE(layout::SaveBoardCommand(p_, ui_));
  EXPECT_EQ(vqtest::ReadBytes(foreign), foreignBytes);
}

// Each byte of a board file set in turn to the largest values a string's length byte or a
// count's high byte can take, opened over the user's board: a file the reader refuses is named
// in the one message, and the board, its name and its state stay as they were; one it takes
// opens whole.
TEST_F(LayoutFileCommands, OversizedFieldsAreRefusedAndLeaveTheOpenBoard) {
  const fs::path mine = folder_ / "mine.tvq", damaged = folder_ / "damaged.tvq";
  // Of every kind of record a few, so that the walk stays short.
  layout::TBoard rich = vqtest::FewOfEachBoard();
  std::erase_if(rich.shapes, [](const layout::TPShape& s) { return s.type == layout::stPicture; });
  // The page's stamps and the pictures are the reader's alone, walked in its own tests.
  layout::WriteBoardFile(rich, mine, layout::BoardFileSide{}, layout::BoardFileHooks{});
  const auto bytes = vqtest::ReadBytes(mine);
  const auto image = [&] {
    layout::TBoard board;
    layout::SnapshotBoard(board, p_.Model);
    common::TFileBuffer buf;
    layout::PutBoardFile(buf, board, p_.Side);
    return buf.bytes;
  };
  ASSERT_TRUE(layout::LoadBoardFile(p_, mine)) << (asked_.empty() ? "" : asked_.front());
  Edit();
  const auto before = image();
  int refused = 0;
  vqtest::ForEachOversizedByte(bytes, [&](const std::vector<char>& changed, std::size_t n) {
    std::ofstream(damaged, std::ios::binary | std::ios::trunc)
        .write(changed.data(), static_cast<std::streamsize>(changed.size()));
    asked_.clear();
    if (layout::LoadBoardFile(p_, damaged)) {
      EXPECT_TRUE(asked_.empty()) << n;
      ASSERT_TRUE(layout::LoadBoardFile(p_, mine));
      Edit();
      return;
    }
    ++refused;
    EXPECT_EQ(asked_, std::vector<std::string>{"Некорректный формат\n" + damaged.string()}) << n;
    EXPECT_EQ(p_.DocumentFile, mine) << n;
    EXPECT_TRUE(p_.BoardModified()) << n;
    EXPECT_EQ(image(), before) << n;
  });
  EXPECT_GT(refused, 0);
}

// A board the user has made read-only is never replaced: Save says so and why, the file keeps
// every byte and the board stays unsaved, so that Save As is the way out.
TEST_F(LayoutFileCommands, ReadOnlyBoardIsRefusedAndStaysUnsaved) {
  const fs::path board = folder_ / "kept.tvq";
  saveAnswers_ = {board};
  ASSERT_TRUE(layout::SaveBoardAsCommand(p_, ui_));
  fs::permissions(board, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const auto bytes = vqtest::ReadBytes(board);
  Edit();
  asked_.clear();
  EXPECT_FALSE(layout::SaveBoardCommand(p_, ui_));
  ASSERT_EQ(asked_.size(), 1u);
  EXPECT_EQ(asked_[0], "Не удалось сохранить файл: " + board.string() +
                           "\nНет прав на запись: файл или папка защищены от записи");
  EXPECT_EQ(vqtest::ReadBytes(board), bytes);
  EXPECT_TRUE(p_.BoardModified());
  EXPECT_EQ(p_.DocumentFile, board);
  EXPECT_EQ(fs::status(board).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);

  saveAnswers_ = {folder_ / "copy.tvq"};
  EXPECT_TRUE(layout::SaveBoardAsCommand(p_, ui_));
  EXPECT_FALSE(p_.BoardModified());
  EXPECT_EQ(vqtest::ReadBytes(board), bytes);
}

// The causes a user meets most, in the program's own words, whatever the failing call was.
TEST(LayoutWriteFailure, CauseFollowsTheFile) {
  vqtest::ExpectSaveFailureCauses([](const fs::path& file, const std::exception& e) {
    return layout::WriteFailureText(common::BuiltInLanguage(layout::LanguageProgram()), file, e);
  });
}

TEST_F(LayoutFileCommands, RecentFileThatIsGoneIsReported) {
  p_.Settings.RecentFiles[0] = (folder_ / "gone.tvq").string();
  layout::OpenRecentCommand(p_, ui_, 1);
  ASSERT_EQ(asked_.size(), 1u);
  EXPECT_EQ(asked_[0], "Файл с таким именем не найден!");
}

TEST_F(LayoutFileCommands, OpeningABoardNamesTheDocument) {
  const fs::path mine = folder_ / "mine.tvq";
  saveAnswers_ = {mine};
  ASSERT_TRUE(layout::SaveBoardAsCommand(p_, ui_));
  layout::NewBoard(p_, ui_);
  EXPECT_TRUE(p_.DocumentFile.empty());
  openAnswer_ = mine;
  layout::OpenBoardCommand(p_, ui_);
  EXPECT_EQ(p_.DocumentFile, mine);
  EXPECT_FALSE(p_.BoardModified());
  EXPECT_EQ(layout::BoardCaption(p_.DocumentFile), "Vantorel - mine.tvq");
  // The same file opened twice stays once in the list.
  layout::OpenBoardCommand(p_, ui_);
  EXPECT_EQ(p_.Settings.RecentFiles[0], mine.string());
  EXPECT_EQ(p_.Settings.RecentFiles[1], "");
}

}  // namespace

namespace {

// A text with a character the board file's code page lacks ("Ω" of a component value) would come
// back as "?" at the next opening: Save stops, names the text and writes nothing.
TEST_F(LayoutFileCommands, TextTheFileCannotHoldStopsTheSave) {
  layout::TComponent c = layout::testing::MakeComponent(10, 10, 2, -1);
  c.value = "10kΩ";
  p_.Model.BoardComponents.push_back(c);
  p_.SetBoardModified(true);
  ExpectSaveStopsNaming("10kΩ");
  EXPECT_TRUE(p_.DocumentFile.empty());
}

// The editor can put an object where the file's numbers do not reach (an array pasted with a
// spacing typed too large, a trace point dragged far left: trace points are kept within ±10000,
// the file holds no less than -5000). Save stops, and the message names the object, which may
// lie far off the view, so that the user can find it.
TEST_F(LayoutFileCommands, ObjectBeyondTheFilesReachIsNamedWhenTheSaveStops) {
  struct Case {
    const char* what;
    std::function<void(layout::Board&)> make;
    std::string named;
  };
  const Case cases[] = {
      {"a copy of an array pasted 4000 mm apart",
       [this](layout::Board& b) {
         layout::TComponent c = layout::testing::MakeComponent(10, 10, 2, -1);
         c.refDes = "R1";
         c.selected = true;
         b.BoardComponents.push_back(c);
         layout::PasteArray(b, p_.ClipboardBoard, {{4000.0 * 3.0, 0.0}},
                            layout::MakeMergeContext(p_), layout::TEditContext{});
       },
       "R2"},
      {"a trace point dragged to -7000",
       [](layout::Board& b) {
         b.BoardComponents.push_back(layout::testing::MakeComponent(10, 10, 2, 0));
         layout::TNet n;
         n.alive = true;
         n.number = 0;
         n.name = "GND";
         n.chains.push_back(layout::testing::PadChain(
             0, 1, 0, 2, {layout::testing::P(10, 10), layout::testing::P(-7000, 10),
                          layout::testing::P(20, 10)}));
         layout::ClampNetPoints(n);
         b.BoardNets.push_back(n);
       },
       "GND"},
      {"a text moved to 11000",
       [](layout::Board& b) {
         layout::TPShape s;
         layout::InitShape(s);
         s.alive = true;
         s.type = layout::stText;
         s.text = "Метка";
         s.points = {{11000, 10}, {11030, 20}};
         b.BoardShapes.push_back(s);
       },
       "Метка"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    layout::ResetToEmptyBoard(p_);
    asked_.clear();
    c.make(p_.Model);
    p_.SetBoardModified(true);
    ExpectSaveStopsNaming(c.named);
  }
}

// The clipboard outlives the board it was copied from: objects of an inner layer, pasted into a
// board that has fewer layers, must leave a board that saves and opens again.
TEST_F(LayoutFileCommands, InnerLayerObjectsPastedIntoABoardOfTwoLayersSaveAndOpen) {
  layout::Board& b = p_.Model;
  layout::TLayerContext layers;
  layout::AddLayer(b, "Слой 1", false, false, layers);
  layout::AddLayer(b, "Слой 2", false, false, layers);
  ASSERT_EQ(b.BoardLayers.size(), 4u);
  for (int i = 0; i < 2; ++i) {
    layout::TComponent c = layout::testing::MakeComponent(10, 10 + 20 * i, 2, 0);
    c.id = i;
    c.refDes = "R" + std::to_string(i + 1);
    c.selected = true;
    b.BoardComponents.push_back(c);
  }
  layout::TNet n;
  n.alive = true;
  n.selected = true;
  n.number = 0;
  n.name = "GND";
  n.chains.push_back(layout::testing::PadChain(
      0, 1, 1, 1,
      {layout::testing::P(10, 10, 2), layout::testing::P(10, 20, 2), layout::testing::P(10, 30, 2)}));
  b.BoardNets.push_back(n);
  layout::TPShape line;
  layout::InitShape(line);
  line.alive = line.selected = true;
  line.type = layout::stLine;
  line.layerKind = layout::lkConductor;
  line.signalLayer = 2;
  line.points = {{40, 10}, {60, 10}};
  b.BoardShapes.push_back(line);
  b.BoardPlanes.emplace_back();
  layout::CreatePlane(b, b.BoardPlanes.back(), 2, -1, 1.0, 0.5,
                      {{80, 0}, {110, 0}, {110, 20}, {80, 20}}, false, 1.0);
  b.BoardPlanes.back().selected = true;
  layout::CopySelection(b, p_.ClipboardBoard);

  layout::NewBoard(p_, ui_);
  ASSERT_EQ(p_.Model.BoardLayers.size(), 2u);
  layout::PasteClipboard(p_.Model, p_.ClipboardBoard, 10.0, layout::MakeMergeContext(p_),
                         layout::TEditContext{});
  SaveAndOpenAgain("pasted.tvq");
  // Whatever came from a layer the board lacks lies on one it has.
  for (const layout::TNet& net : p_.Model.BoardNets)
    for (const layout::TNLine& chain : net.chains)
      for (const layout::TTracePoint& p : chain.points) EXPECT_LE(p.layer, 1);
  for (const layout::TPShape& s : p_.Model.BoardShapes) EXPECT_LE(s.signalLayer, 1);
  for (const layout::TPlane& p : p_.Model.BoardPlanes) EXPECT_LE(p.layer, 1);
  EXPECT_EQ(p_.Model.BoardPlanes.size(), 1u);
  EXPECT_EQ(p_.Model.BoardShapes.size(), 1u);
}

// A picture put on the board is saved beside it and shows again when the board is opened.
TEST_F(LayoutFileCommands, PictureOfTheBoardIsSavedAndShowsAgainWhenOpened) {
  platform::Bitmap bmp;
  bmp.width = 2;
  bmp.height = 1;
  bmp.pixels = {common::clRed, common::clBlue};
  const fs::path source = folder_ / "logo.bmp";
  {
    const auto bytes = platform::EncodeBmp(bmp);
    std::ofstream(source, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  layout::Board& b = p_.Model;
  const int slot = layout::NewPictureSlot(b);
  ASSERT_EQ(layout::CreatePicture(b.BoardPictures[static_cast<std::size_t>(slot)], slot, source),
            platform::PictureError::None);
  layout::TPShape picture;
  layout::InitShape(picture);
  picture.alive = true;
  picture.type = layout::stPicture;
  picture.picture = slot;
  picture.points = {{10, 10}, {30, 20}};
  b.BoardShapes.push_back(picture);
  p_.SetBoardModified(true);

  // The recovery file keeps it too, so that the board can be restored after a crash.
  const layout::UndoContext undo = layout::MakeUndoContext(p_);
  layout::PushUndo(p_.Undo, p_.Model, undo);
  layout::SaveRecoveryFile(p_.Undo, undo);
  {
    layout::TBoard recovered;
    layout::BoardFileSide side;
    const layout::BoardReadResult r =
        layout::ReadBoardFile(recovered, side, layout::RecoveryFileOf(undo));
    ASSERT_EQ(r.status, layout::BoardReadStatus::Ok) << r.detail;
    ASSERT_EQ(side.pictures.size(), 1u);
    ASSERT_TRUE(side.pictures[0].bitmap);
    EXPECT_EQ(side.pictures[0].bitmap->pixels, bmp.pixels);
  }

  const fs::path board = folder_ / "logo.tvq";
  saveAnswers_ = {board};
  ASSERT_TRUE(layout::SaveBoardAsCommand(p_, ui_));
  EXPECT_TRUE(fs::exists(layout::BoardPicturePath(board, 0)));
  layout::NewBoard(p_, ui_);
  asked_.clear();
  ASSERT_TRUE(layout::LoadBoardFile(p_, board)) << (asked_.empty() ? "" : asked_.front());
  ASSERT_EQ(p_.Model.BoardShapes.size(), 1u);
  const std::int32_t shown = p_.Model.BoardShapes[0].picture;
  ASSERT_GE(shown, 0);
  ASSERT_LT(static_cast<std::size_t>(shown), p_.Model.BoardPictures.size());
  const auto& bitmap = p_.Model.BoardPictures[static_cast<std::size_t>(shown)].bitmap;
  ASSERT_TRUE(bitmap);
  EXPECT_EQ(bitmap->pixels, bmp.pixels);
}

// A picture copied from one board and pasted into another (whose pictures are not the first
// one's) must show its own bitmap, and the board must save and open again with it.
TEST_F(LayoutFileCommands, PicturePastedIntoAnotherBoardKeepsItsBitmapAndOpensAgain) {
  auto bitmap = std::make_shared<platform::Bitmap>();
  bitmap->width = 2;
  bitmap->height = 1;
  bitmap->pixels = {common::clRed, common::clBlue};
  layout::Board& b = p_.Model;
  b.BoardPictures.push_back({0, true, false, bitmap});
  layout::TPShape picture;
  layout::InitShape(picture);
  picture.alive = picture.selected = true;
  picture.type = layout::stPicture;
  picture.picture = 0;
  picture.points = {{10, 10}, {30, 20}};
  b.BoardShapes.push_back(picture);
  layout::CopySelection(b, p_.ClipboardBoard);

  layout::NewBoard(p_, ui_);
  ASSERT_TRUE(p_.Model.BoardPictures.empty());
  layout::PasteClipboard(p_.Model, p_.ClipboardBoard, 10.0, layout::MakeMergeContext(p_),
                         layout::TEditContext{});
  const auto shown = [this]() -> std::shared_ptr<const platform::Bitmap> {
    for (const layout::TPShape& s : p_.Model.BoardShapes) {
      if (!s.alive || s.type != layout::stPicture) continue;
      if (s.picture < 0 || static_cast<std::size_t>(s.picture) >= p_.Model.BoardPictures.size())
        return nullptr;
      return p_.Model.BoardPictures[static_cast<std::size_t>(s.picture)].bitmap;
    }
    return nullptr;
  };
  ASSERT_TRUE(shown());
  EXPECT_EQ(shown()->pixels, bitmap->pixels);
  SaveAndOpenAgain("picture.tvq");
  ASSERT_TRUE(shown());
  EXPECT_EQ(shown()->pixels, bitmap->pixels);
}

}  // namespace

namespace {

// A damaged header may give a view centre beyond anything the scroll bars reach, or a zoom
// beyond those a board opens at: the board opens with the centre within the board's reach, where
// the scroll bars can find it, and at the nearest zoom it may open at.
TEST_F(LayoutFileCommands, ViewBeyondItsBoundsOpensWithinThem) {
  struct Case {
    double scale;
    int centreX, centreY;
    double wantScale;
  };
  for (const Case& c : {Case{2.0, 20000, -32768, 2.0}, Case{1000.0, 3, -4, view::kMaxOpenScale},
                        Case{0.001, 3, -4, view::kMinOpenScale}, Case{2.0, 50, -60, 2.0}}) {
    SCOPED_TRACE(c.scale);
    const fs::path file = folder_ / "view.tvq";
    layout::TBoard board;
    layout::SnapshotBoard(board, p_.Model);
    layout::BoardFileSide side;
    side.viewScale = c.scale;
    side.viewCentreX = c.centreX;
    side.viewCentreY = c.centreY;
    layout::WriteBoardFile(board, file, side);
    ASSERT_TRUE(layout::LoadBoardFile(p_, file));
    const auto& v = p_.View;
    EXPECT_DOUBLE_EQ(v.MainView.Scale, c.wantScale);
    // The board's reach in scroll positions (tenths of world units), then the bars' ranges.
    const auto within = [](int centre, const view::TScrollBar& bar) {
      return std::clamp(std::clamp(centre, -1000, 1000), bar.Min, bar.Max);
    };
    EXPECT_EQ(v.ScrollBar1.Position, within(c.centreX, v.ScrollBar1));
    EXPECT_EQ(v.ScrollBar2.Position, within(c.centreY, v.ScrollBar2));
    EXPECT_EQ(v.MainView.OriginX, v.ScrollBar1.Position * 10.0);
    EXPECT_EQ(v.MainView.OriginY, v.ScrollBar2.Position * 10.0);
  }
}

// A view centre stored far beside the board opens with the board in view: the centre is held
// within half a view of the board's box; one beside it, the board still in view, is kept.
TEST_F(LayoutFileCommands, ViewCentreFarBesideTheBoardOpensWithTheBoardInView) {
  p_.Model.BoardOutline.present = true;
  p_.Model.BoardOutline.vertices = {{0, 0}, {300, 0}, {300, -150}, {0, -150}};
  auto& view = p_.View.MainView;
  view.Width = 400;
  view.Height = 300;
  struct Case {
    int centreX, centreY;  // as stored: tenths of a world unit
    bool kept;
  };
  for (const Case& c : {Case{32767, -32768, false}, Case{-32768, 32767, false},
                        Case{1000, -1000, false}, Case{35, -5, true}, Case{-5, -18, true}}) {
    SCOPED_TRACE(std::to_string(c.centreX) + ", " + std::to_string(c.centreY));
    const fs::path file = folder_ / "beside.tvq";
    layout::TBoard board;
    layout::SnapshotBoard(board, p_.Model);
    layout::BoardFileSide side;
    side.viewScale = 2.0;
    side.viewCentreX = c.centreX;
    side.viewCentreY = c.centreY;
    layout::WriteBoardFile(board, file, side);
    ASSERT_TRUE(layout::LoadBoardFile(p_, file));
    const double halfWidth = view.Width / 2.0 / view.Scale;
    const double halfHeight = view.Height / 2.0 / view.Scale;
    EXPECT_LE(view.OriginX - halfWidth, 300.0);
    EXPECT_GE(view.OriginX + halfWidth, 0.0);
    EXPECT_LE(view.OriginY - halfHeight, 0.0);
    EXPECT_GE(view.OriginY + halfHeight, -150.0);
    if (c.kept) {
      EXPECT_EQ(view.OriginX, c.centreX * 10.0);
      EXPECT_EQ(view.OriginY, c.centreY * 10.0);
    }
  }
}

}  // namespace

// Save As over a write-protected board, the overwrite answered Yes: the write fails and says so,
// the protected file keeps its bytes, and the board keeps its own name and its unsaved mark.
TEST_F(LayoutFileCommands, SaveAsOverAWriteProtectedBoardKeepsTheBoardsOwnName) {
  const fs::path own = folder_ / "own.tvq", locked = folder_ / "locked.tvq";
  saveAnswers_ = {locked};
  ASSERT_TRUE(layout::SaveBoardAsCommand(p_, ui_));
  fs::permissions(locked, fs::perms::owner_read);
  const auto bytes = vqtest::ReadBytes(locked);
  saveAnswers_ = {own};
  ASSERT_TRUE(layout::SaveBoardAsCommand(p_, ui_));
  Edit();
  saveAnswers_ = {locked};
  answers_ = {MsgResult::Yes};
  asked_.clear();
  EXPECT_FALSE(layout::SaveBoardAsCommand(p_, ui_));
  ASSERT_EQ(asked_.size(), 2u);
  EXPECT_EQ(asked_[0], "Файл с таким именем уже существует. Заменить его?");
  EXPECT_EQ(asked_[1], "Не удалось сохранить файл: " + locked.string() +
                           "\nНет прав на запись: файл или папка защищены от записи");
  EXPECT_EQ(vqtest::ReadBytes(locked), bytes);
  EXPECT_TRUE(p_.BoardModified());
  EXPECT_EQ(p_.DocumentFile, own);
}

#pragma once
#include <cstdint>

#include "common/edit/tool.h"
#include "rozararez/editor/chosen_tools.h"
#include "rozararez/model/wirepath.h"

// Wire and bus entry: a wire or bus being drawn keeps what it needs from its start to its end,
// over several presses and releases, and takes its own steps (wiring.cpp): the select tool's press
// starts it, and from then its moves' route or rubber line, its presses' corners and its
// releases' commit are its own. The renderer draws it through the same small interface.
namespace rozararez {

// A wire or bus being drawn, over the chosen tool. While it is open it takes the pointer itself:
// a move tracks what lies under the pointer as every move does, then takes the line's own step; a
// press or release is its own step. A press it leaves to the chosen tool (one that ends it, one it
// does not take: a title-block field's, one while another tool is chosen) is passed on down once
// the line had its part, as is a right release, whose menu is the chosen tool's; a line closed by
// the event leaves the stack before that.
class TLineEntry : public edit::TTool, public TSheetGesture {
 public:
  // A second press is the line's next step: a wire's left press in free space fixes a corner
  // (PressStep), and the line ends free unless its release ends it on something. A press on a
  // title-block field is the field's alone.
  TToolAnswer Press(TMouseButton button, TDPoint at, edit::TModifiers keys) final;
  TToolAnswer Move(TDPoint at) final;
  TToolAnswer Release(TMouseButton button, TDPoint at) final;
  // Given up where it stands: nothing is recorded (a line records nothing before it ends).
  TToolAnswer Cancel() override;
  bool Busy() const override { return open_; }
  // An entry while it is open.
  edit::TGestureKind Gesture() const override;
  // The line being drawn, with its ends.
  virtual TNLine& Line() = 0;
  // The left press's step: a wire's corner fixed in free space (the line ends free unless its
  // release ends it on something); the bus tool's press leaves the next leg to the release.
  virtual void PressStep(TPointerContext& ctx) = 0;
  // Its own step of a move, after the tracking of the pointer (a route, a rubber line).
  virtual void Step(TPointerContext& ctx, double x, double y) = 0;
  // The left release is its step, while its tool is chosen: a wire committed, a bus's leg added
  // or the bus ended; its Commit is the one undo step, and an end closes it.
  virtual TToolAnswer ReleaseStep(TPointerContext& ctx, double x, double y) = 0;
  // A bus ends with a free end (one undo step when it had a leg).
  virtual void EndFree(TPointerContext& /*ctx*/) {}
  // The pin it started at may be gone (the selection deleted while it is drawn).
  virtual void ForgetStart() {}
  // What is fixed of the line, in black, as the sheet's redraw shows it; the rest follows the
  // pointer as the line's overlay (DrawOverlay), inverted over the picture by the runner, so
  // that the picture after a zoom, a scroll or any repaint is the one a fresh repaint gives.
  virtual void Draw(TView& v, const SchOptions& opt) const = 0;
  TLineEntry* Entered() override { return this; }

 protected:
  explicit TLineEntry(TSheetToolHost& e) : TSheetGesture(e) {}
  // Closed: it leaves the stack after its part of this event.
  void Close() { open_ = false; }

 private:
  // The line's part of a press, and whether the press is the chosen tool's as well: any but a
  // left press while its tool is chosen, a title-block field's, and one that also ends a segment
  // drag started by the wire's own first press.
  TToolAnswer OwnPress(TMouseButton button);
  bool LeavesPress(TMouseButton button) const;
  // Its part's answer, with the event passed on: a line closed by its part leaves.
  TToolAnswer Handed(TToolAnswer own);
  bool open_ = true;
};

// Tool 3: a wire from an unconnected pin or a branch on a net, routed live by the path finder,
// with corners fixed by presses in free space; committed on a pin, a net or a bus.
class TWireTool : public TLineEntry {
 public:
  explicit TWireTool(TSheetToolHost& e) : TLineEntry(e) {}
  // Started at the unconnected pin under the press, or on the hovered net's segment (a branch:
  // no start pin, so that no pin steers its route or keeps it from ending on that pin).
  void StartAtPin(TPointerContext& ctx, const TECont& pin, double x, double y);
  void StartOnNet(TPointerContext& ctx, const TWirePoint& segment, double x, double y);

  TNLine& Line() override { return route_; }
  void PressStep(TPointerContext& ctx) override;
  // The live route, while tool 3 is chosen.
  void Step(TPointerContext& ctx, double x, double y) override;
  TToolAnswer ReleaseStep(TPointerContext& ctx, double x, double y) override;
  // No pin steers its route any more, and a start pin whose part is gone leaves the wire starting
  // free where that pin was, rather than on whatever part takes the slot next.
  void ForgetStart() override;
  void Draw(TView& v, const SchOptions& opt) const override;
  // The route from the anchor, inverted.
  void DrawOverlay(platform::Canvas& canvas, const edit::TViewMapping& view) override;

 private:
  void Begun(TPointerContext& ctx);
  // Each of the three ends the wire (true) or leaves it drawn (false).
  bool ReleaseOnPin(TPointerContext& ctx);
  bool ReleaseOnNet(TPointerContext& ctx);
  bool ReleaseOnBus(TPointerContext& ctx);

  TNLine route_;              // the stretch the path finder routes from the anchor, with its ends
  TNLine fixed_;              // the corners fixed so far, with the start end of the wire
  TRouteGrid grid_;           // the path finder's grid, kept from one move to the next
  bool cornerFixed_ = false;  // the press fixed a corner: its release commits nothing
  bool made_ = false;         // a release ended it with a wire committed
  std::int32_t startElement_ = -1, startPin_ = -1;  // the pin the wire started at
  TDPoint anchor_;            // where the route starts: the pin, the branch or the last corner
};

// Tool 5: a bus started free, on a bus or on a port; each release adds a leg, and it ends on
// another bus, on a port, or kept with a free end by the right button (edit::Outcome).
class TBusTool : public TLineEntry {
 public:
  explicit TBusTool(TSheetToolHost& e) : TLineEntry(e) {}
  // Started at the press (on the grid): free, on the hovered bus's segment or on the hovered
  // port's end.
  void Start(TPointerContext& ctx, double x, double y);

  TNLine& Line() override { return line_; }
  void PressStep(TPointerContext& ctx) override;
  // The rubber line, while tool 5 is chosen.
  void Step(TPointerContext& ctx, double x, double y) override;
  TToolAnswer ReleaseStep(TPointerContext& ctx, double x, double y) override;
  void EndFree(TPointerContext& ctx) override;
  // A start port or bus that is gone leaves the bus starting free, rather than on whatever
  // takes the slot next.
  void ForgetStart() override;
  void Draw(TView& v, const SchOptions& opt) const override;
  // The rubber line from the last point, bent towards a hovered bus or port, inverted.
  void DrawOverlay(platform::Canvas& canvas, const edit::TViewMapping& view) override;
  // The bus is a figure of its own once it has a leg: a right press then ends it with a free end
  // (EndFree), made of its legs. Before that it is an entry, given up.
  edit::TGestureKind Gesture() const override;
  TToolAnswer Keep() override;

 private:
  // The leg's corner towards (x, y), bent as the hovered bus's segment or the pointer says;
  // 1 when the leg ends along Y.
  int AddLegCorner(double x, double y, const TWirePoint* hovered);
  // The bus ends on the hovered bus's segment `seg` (the two merged when it started on a bus)...
  void EndOnBus(TPointerContext& ctx, TWirePoint seg, int h, double x, double y);
  // ...or on the hovered port's end, unless that port is gone or holds a bus already (false).
  bool EndOnPort(TPointerContext& ctx, int h);

  TNLine line_;             // the bus's points so far, with its start end
  bool secondLeg_ = false;  // the rubber line bends onto the hovered bus or port
  std::int32_t startBus_ = -1;   // started on a bus's segment
  std::int32_t startPort_ = -1;  // started on a port
  TDPoint anchor_;  // the rubber line's end (the pointer, kept in line with the last point)
  TDPoint corner_;  // its bend towards a hovered bus or port
};

// The wire or bus being drawn; null when none.
TLineEntry* LineEntry(const TSheetToolHost& e);

// The wire or bus being drawn ends: its tool leaves (none: nothing).
void EndWireEntry(TSheetToolHost& e);

}  // namespace rozararez

#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "layout/board/board.h"
#include "layout/board/connectivity.h"
#include "layout/route/correction.h"
#include "layout/route/grid.h"

// The grid autorouter's driver: one run routes every unrouted connection of the board in several
// variants on the grid of each net class, re-routes the nets in optimisation passes, keeps the
// variant of the lowest total route length and finishes with trace correction.
namespace layout {

// The settings one run reads. The run works on its own copy and never writes the user's back.
struct TAutoRouteSettings {
  double tracesize = 0.99;   // default trace width
  double spacesize = 0.99;   // default clearance
  double pcont = 0.99;       // clearance kept around pads
  double pboard = 3.048;
  int laycount = 2;          // below 1 counts as 1; above the board's count adds layers
  bool uselayers = false;    // route on every board layer
  bool rectang = false;
  bool anglecorrect = true;
  int kselect = 1;           // variants per grid offset
  bool matrixchange = false; // four grid offsets
  int koptimize = 1;
  int kpcorrect = 1;
  int kretrace = 5;
  double ptrace1 = 2.0;
  double ptrace2 = 4.0;
  bool blockvias = false;
  double portsize = 3.048;
  double portwidth = 0.7955;
  bool porttype = true;
  double dviak = 228.6;
  bool dusel = false;
  TCorrectionSettings correction;
  // Layers the run adds to the board: their default names (message 11, a blank, the number)
  // and whether their colours come from the automatic table ("Цвет автоматически").
  std::string layerWord = "Слой";
  bool layAutoColor = false;

  friend bool operator==(const TAutoRouteSettings&, const TAutoRouteSettings&) = default;
};

// The settings a freshly started program routes with: its factory defaults as the Trace menu's
// run reads them (no board open yet, so the correction step is half the default trace width).
// The benchmark and the tests route with these, so that they measure what a user starts.
TAutoRouteSettings FreshProgramRouteSettings();

// The program's source for the routing direction: the C library's generator, which the program
// never reseeds, so a fresh program draws the sequence of seed 1. One function for the program,
// the benchmark and the tests.
double ProgramRandom();

// The most routing layers a run takes; a larger count (a typing slip) routes on this many.
inline constexpr int kMaxRoutingLayers = 32;

// Confirmation questions of a run, by their message numbers.
inline constexpr int kMsgThinTraces = 119;
inline constexpr int kMsgWideTraces = 130;
inline constexpr int kMsgWidePadClearance = 131;
// Phase captions.
inline constexpr int kMsgOf = 24;
inline constexpr int kMsgCreateTraces = 25;
inline constexpr int kMsgOptimise = 26;
inline constexpr int kMsgCorrect = 27;

// What a run asks of the program around it. Unset hooks do nothing; an unset Confirm answers
// yes and an unset Random gives 0.
struct TAutoRouteHooks {
  std::function<bool(int message)> Confirm;
  std::function<void(int variant, int variants)> SetRouteVariant;
  std::function<void(int message, int cycle)> SetRoutePhase;  // cycle 0: none shown
  std::function<void(double fraction)> SetRouteProgress;
  std::function<void()> EndRouteProgress;
  // Lets the window process pending messages: repaints and the STOP button.
  std::function<void()> ProcessMessages;
  // Read after every ProcessMessages.
  std::function<bool()> StopRequested;
  std::function<void(const TNet& net, bool erase)> DrawNet;
  std::function<double()> Random;  // uniform in [0, 1)
  std::function<void()> PushUndo;  // the one undo snapshot of a finished run
  // The editor's current layer: it follows the bottom side when layers are added. nullptr: none.
  std::int32_t* CurrentLayer = nullptr;
};

// A net class the run left unrouted because its routing grid would hold more cells than the
// router takes (many layers over a large board at a fine pitch).
struct TSkippedClass {
  double pitch = 0.0;      // the step of the grid that was refused: the class within the run
  double width = 0.0;      // the class's trace width and clearance as its nets gave them
  double clearance = 0.0;  // (world units), before the run widened the clearance for its grid
  double cells = 0.0;      // cells its grid would hold on all layers
  double budget = 0.0;     // cells the router takes
  std::vector<std::string> nets;  // its nets that were to be routed, in board order
};

struct TAutoRouteResult {
  bool declined = false;  // a question was answered no: the board is as it was
  bool stopped = false;   // STOP was pressed
  int variants = 0;       // variants routed and scored
  int chosen = -1;
  int routedNets = 0;     // nets with pads that ended fully joined
  int unroutedNets = 0;
  int laycount = 0;       // the layer count the run routed on
  // The settings as the run left them, for the program to keep: the first search limit brought
  // into 1.1 to 20 (else 2.0), the default width and clearance raised to their least of 0.3, the
  // correction's step budget of more than 80 cut to 20 once a correction cycle ran.
  double ptrace1 = 0.0;
  double tracesize = 0.0;
  double spacesize = 0.0;
  int kcorrect = 0;
  int layersAdded = 0;    // inner layers added to the board for it
  std::int64_t searches = 0;  // wave searches of every kind the run made
  std::int64_t expanded = 0;  // cells the wave searches expanded
  std::vector<TSkippedClass> skippedClasses;  // once each, in the order the run met them
};

// Routes the board as if none of its pours were poured, then pours the poured ones again around
// the new traces, before the run's one undo step. The outline offset of the variants, the net
// widths and clearances and the grids are undone on any exit, also by an error; connectivity is
// rebuilt once, at the end.
TAutoRouteResult AutoRoute(Board& board, const TAutoRouteSettings& settings,
                           const TAutoRouteHooks& hooks, TConnectivityContext& connectivity);

}  // namespace layout

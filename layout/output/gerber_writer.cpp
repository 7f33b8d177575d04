#include "layout/output/gerber_writer.h"

#include <cmath>
#include <initializer_list>
#include <set>
#include <string_view>

#include "common/filebuffer.h"
#include "common/geom/arc3.h"
#include "common/rounding.h"
#include "layout/output/decimal.h"

namespace layout {

namespace {

struct Scale {
  double a;          // output units to file integers
  double arcLimit;   // below this chord sum a runaway centre is dropped
};

Scale ScaleOf(int metric) {
  return metric == 1 ? Scale{1000.0, 4.0} : Scale{10000.0, 4.0 / 25.4};
}

// Joins the pieces by appending (the text-plus-string operator trips a false warning of the
// optimiser).
std::string Join(std::initializer_list<std::string_view> parts) {
  std::string out;
  for (std::string_view p : parts) out.append(p);
  return out;
}

std::string Coord(double v, double a) { return std::to_string(common::RoundHalfEven(a * v)); }

double Rounded(double v, double a) { return common::RoundHalfEvenReal(v * a) / a; }
// Up to the next step of 1/a; a value already on a step (within the noise of the division)
// stays.
double RoundedUp(double v, double a) { return std::ceil(v * a - 1e-6) / a; }

double Dist(const TDPoint& p, const TDPoint& q) {
  const double d = common::Distance(p, q);
  return d == 0.0 ? 0.000001 : d;
}

class GerberWriter {
 public:
  GerberWriter(const TGerberExport& g, const TGerberOptions& o) : g_(g), o_(o), s_(ScaleOf(o.RG_Metric)) {}

  std::string Run(std::string_view fileName) {
    CheckApertures();
    const bool mm = o_.RG_Metric == 1;
    Line(Join({"G04 ", kGerberProgramTitle, "*"}));
    Line(Join({"%IN", GerberImageName(fileName), "*%"}));
    Line(mm ? "%MOMM*%" : "%MOIN*%");
    for (const TDAperture& a : g_.Apertures) {
      if (IsEllipse(a)) EllipseMacro(a);
      Line(Definition(a));
    }
    Line(mm ? "%FSLAX53Y53*%" : "%FSLAX44Y44*%");
    Line("%SFA1B1*%");
    Line("%OFA0B0*%");
    Line("G04*");
    Line(mm ? "G71*" : "G70*");
    Line("G90*");
    Line("G75*");
    Line("G01*");
    Line("%LNDraw0*%");
    for (const TGCommand& c : g_.GerberCommands) Command(c);
    Line("M02*");
    return std::move(out_);
  }

 private:
  void Line(const std::string& t) {
    out_ += t;
    out_ += "\r\n";
  }

  void CheckApertures() {
    std::set<int> codes;
    for (const TDAperture& a : g_.Apertures) {
      if (a.Name.empty() || a.Shape >= 3) throw GerberWriteError("aperture without a D-code");
      if (!codes.insert(a.DCode).second)
        throw GerberWriteError("D-code used twice: D" + std::to_string(a.DCode));
    }
    for (const TGCommand& c : g_.GerberCommands) {
      const bool needs = c.Kind == gcDraw || c.Kind == gcArc || c.Kind == gcFlash;
      if (needs && (c.Aperture < 0 || c.Aperture >= static_cast<int>(g_.Apertures.size())))
        throw GerberWriteError("object without an aperture");
    }
  }

  // The file's oval template is an obround, wider than the ellipse the board shows wherever
  // the two differ: a stretched ellipse pad or a filled ellipse would come out with more copper
  // (or ink) than drawn, closer to its neighbours. It is written as a macro of its own outline.
  static bool IsEllipse(const TDAperture& ap) {
    return !ap.Raster && ap.Shape == 0 && std::fabs(ap.Width - ap.Height) > 0.01;
  }

  static std::string MacroName(const TDAperture& ap) { return "ELL" + std::to_string(ap.DCode); }

  // Four quarters, each an outline from the centre: readers hold about a hundred parameters
  // per primitive, too few for one outline as fine as the board's drawing of the ellipse.
  void EllipseMacro(const TDAperture& ap) {
    const double unit = o_.RG_Metric == 1 ? 3.0 : 3.0 * 25.4;
    const double rx = ap.Width / unit / 2, ry = ap.Height / unit / 2;
    constexpr int kSteps = 18;  // per quarter
    constexpr double kMacroStep = 1000000.0;
    auto pair = [&](double x, double y) {
      return Join({",", FormatDecimal(Rounded(x, kMacroStep)), ",", FormatDecimal(Rounded(y, kMacroStep))});
    };
    Line(Join({"%AM", MacroName(ap), "*"}));
    for (int q = 0; q < 4; ++q) {
      std::string outline = Join({"4,1,", std::to_string(kSteps + 2), pair(0.0, 0.0)});
      for (int i = 0; i <= kSteps; ++i) {
        const double t = M_PI / 2 * (q + static_cast<double>(i) / kSteps);
        outline += pair(rx * std::cos(t), ry * std::sin(t));
      }
      Line(Join({outline, pair(0.0, 0.0), ",0*"}));
    }
    // The hole stays open in the flash, as the hole of a standard template does.
    if (ap.Hole > 0.0) Line(Join({"1,0,", FormatDecimal(Rounded(ap.Hole / unit, s_.a)), ",0,0*"}));
    Line("%");
  }

  std::string Definition(const TDAperture& ap) const {
    const double a = s_.a;
    const double unit = o_.RG_Metric == 1 ? 3.0 : 3.0 * 25.4;
    const double w = ap.Width / unit, h = ap.Height / unit, d = ap.Hole / unit;
    std::string t = Join({"%AD", ap.Name});
    if (IsEllipse(ap)) return Join({t, MacroName(ap), "*%"});
    // The round test is made on the board's own sizes: in an inch file a tolerance in output
    // units would turn a clearly oval pad into a circle.
    if (ap.Raster) {
      // Rounded down, the square would leave a hairline between rows a step apart; rounded up
      // it meets the next row wherever the row positions were rounded.
      t += Join({"R,", FormatDecimal(RoundedUp(w, a)), "X", FormatDecimal(RoundedUp(h, a))});
    } else if (ap.Shape > 1) {
      t += Join({"R,", FormatDecimal(Rounded(w, a)), "X", FormatDecimal(Rounded(h, 10000.0))});
    } else if (std::fabs(ap.Width - ap.Height) <= 0.01) {
      t += Join({"C,", FormatDecimal(Rounded(w, a))});
    } else {
      t += Join({"O,", FormatDecimal(Rounded(w, a)), "X", FormatDecimal(Rounded(h, 10000.0))});
    }
    if (d > 0.0) t += Join({"X", FormatDecimal(Rounded(d, a))});
    t += "*%";
    return t;
  }

  std::string Words(const TDPoint& p, double threshold) {
    std::string t;
    if (std::fabs(p.x - modal_.x) > threshold) t += Join({"X", Coord(p.x, s_.a)});
    if (std::fabs(p.y - modal_.y) > threshold) t += Join({"Y", Coord(p.y, s_.a)});
    modal_ = p;
    return t;
  }

  void Command(const TGCommand& c) {
    if (c.Polarity != polarity_) {
      ++layer_;
      // The name and the polarity each in a block of their own: some readers drop a block that
      // holds two parameters, and with it the clear polarity of every hole.
      Line(Join({"%LNDraw", std::to_string(layer_), "*%"}));
      Line(c.Polarity ? "%LPC*%" : "%LPD*%");
      polarity_ = c.Polarity;
    }
    if (c.Aperture >= 0 && c.Aperture != selected_) {
      const std::string& name = g_.Apertures[static_cast<std::size_t>(c.Aperture)].Name;
      Line(Join({o_.G54Aperture ? "G54" : "", name, "*"}));
      selected_ = c.Aperture;
    }
    if (c.Points.empty()) return;
    switch (c.Kind) {
      case gcMove: Line(Join({Words(c.Points[0], 0.0001), "D2*"})); break;
      case gcDraw: Line(Join({Words(c.Points[0], 0.00001), "D1*"})); break;
      case gcFlash: Line(Join({Words(c.Points[0], 0.00001), "D3*"})); break;
      case gcArc:
        if (c.Points.size() >= 2) Arc(c.Points[0], c.Points[1]);
        break;
      case gcRegion: {
        Line("G36*");
        Line(Join({Words(c.Points[0], 0.00001), "D2*"}));
        for (std::size_t i = 1; i < c.Points.size(); ++i)
          Line(Join({Words(c.Points[i], 0.00001), "D1*"}));
        // A contour must end where it began; readers that do not close it themselves would
        // otherwise drop the region or fill it wrongly.
        const TDPoint& first = c.Points.front();
        const TDPoint& last = c.Points.back();
        if (c.Points.size() > 1 && (Coord(first.x, s_.a) != Coord(last.x, s_.a) ||
                                    Coord(first.y, s_.a) != Coord(last.y, s_.a)))
          Line(Join({"X", Coord(first.x, s_.a), "Y", Coord(first.y, s_.a), "D1*"}));
        modal_ = first;
        Line("G37*");
        break;
      }
      default: break;
    }
  }

  void Arc(const TDPoint& M, const TDPoint& E) {
    const TDPoint L = modal_;
    const double s1 = (M.x - L.x) / (L.y - M.y + 1e-9);
    const double s2 = (E.x - L.x) / (L.y - E.y + 1e-9);
    const double b1 = (M.y + L.y) / 2 - (M.x + L.x) * s1 / 2;
    const double b2 = (E.y + L.y) / 2 - (E.x + L.x) * s2 / 2;
    const double cx = (b2 - b1) / (s1 - s2 + 1e-9);
    const double cy = s1 * cx + b1;
    double I = cx - L.x, J = cy - L.y;
    const double d = Dist(L, M) + Dist(M, E);
    if (std::fabs(I) > 100 * d && d < s_.arcLimit) I = 0;
    if (std::fabs(J) > 100 * d && d < s_.arcLimit) J = 0;
    // The directions the screen draws the arc by, so that a rounding of x cannot turn it round.
    const double a1 = common::Arc3Direction(M - L);
    const double a2 = common::Arc3Direction(E - L);
    const std::string dir = std::sin(a2 - a1) > 0 ? "G03" : "G02";
    Line(Join({dir, "X", Coord(E.x, s_.a), "Y", Coord(E.y, s_.a), "I", Coord(I, s_.a), "J",
               Coord(J, s_.a), "D01*"}));
    Line("G01*");
    modal_ = E;
  }

  const TGerberExport& g_;
  const TGerberOptions& o_;
  Scale s_;
  std::string out_;
  TDPoint modal_{0.0, 0.0};
  int selected_ = -1;
  std::uint8_t polarity_ = 0;
  int layer_ = 0;
};

}  // namespace

std::string GerberImageName(std::string_view fileName) {
  const std::size_t slash = fileName.find_last_of("/\\");
  if (slash != std::string_view::npos) fileName.remove_prefix(slash + 1);
  std::string out;
  for (char ch : fileName) {
    const unsigned char u = static_cast<unsigned char>(ch);
    if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') ||
        ch == '_' || ch == '.' || ch == '-')
      out += ch;
  }
  return out;
}

std::string GerberFileText(const TGerberExport& g, const TGerberOptions& o,
                           std::string_view fileName) {
  return GerberWriter(g, o).Run(fileName);
}

void WriteGerberFile(const TGerberExport& g, const TGerberOptions& o,
                     const std::filesystem::path& path) {
  const std::string text = GerberFileText(g, o, path.filename().string());
  common::TFileBuffer buf;
  buf.bytes.assign(text.begin(), text.end());
  common::SaveFileBuffer(buf, path);
}

}  // namespace layout

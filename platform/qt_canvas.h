#pragma once
#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QStaticText>
#include <QLineF>
#include <QPaintDevice>
#include <QPainter>
#include <algorithm>
#include <cstring>
#include <array>
#include <memory>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/canvas.h"

namespace platform {

// The canvas on a Qt paint device. On a QImage (Format_RGB32, 96 dpi) it offers pixel access
// and scan lines; on a printer it draws at the printer's resolution. No antialiasing anywhere:
// the programs rely on exact pixels (inversion, diagonals, grid dots).
class QtCanvas : public Canvas {
 public:
  // The image must be Format_RGB32; its resolution is set to 96 dpi.
  explicit QtCanvas(QImage& image);
  // Any other device (printer, widget); pixel access then draws through the painter.
  explicit QtCanvas(QPaintDevice& device);
  ~QtCanvas() override;

  int Width() const override;
  int Height() const override;
  void Rectangle(int x1, int y1, int x2, int y2) override;
  void FillRect(int x1, int y1, int x2, int y2) override;
  void Ellipse(int x1, int y1, int x2, int y2) override;
  void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override;
  void Polygon(const std::vector<Point>& pts) override;
  void Polyline(const std::vector<Point>& pts) override;
  void TextOut(int x, int y, std::string_view utf8) override;
  int TextWidth(std::string_view utf8) override;
  int TextHeight(std::string_view utf8) override;
  void SetPixel(int x, int y, TColor c) override;
  TColor GetPixel(int x, int y) const override;
  void Draw(int x, int y, const Bitmap& bmp) override;
  void StretchDraw(int x1, int y1, int x2, int y2, const Bitmap& bmp) override;
  std::uint32_t* ScanLine(int y) override;
  void BeginBatch() override;
  void EndBatch() override;

  // Ends painting (a printer page must be finished before the next one starts).
  void End();

 protected:
  void Line(int x1, int y1, int x2, int y2) override;

 private:
  QPainter& Painter();
  void ApplyPen(bool forFill);
  void ApplyBrush();
  struct Stamp;
  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  template <class T>
  using TextTable = std::unordered_map<std::string, T, TextHash, std::equal_to<>>;
  struct FontEntry {
    std::string name;
    int size;
    unsigned style;
    QFont font;
    QFontMetrics metrics;
    TextTable<int> widths;  // by the UTF-8 text, looked up without making a QString
    QHash<QString, QStaticText> shaped;  // texts laid out once, drawn at any place
    // Small texts' pixels, by quarter turn and with or without the cell, then by text.
    std::array<TextTable<std::shared_ptr<Stamp>>, 8> stamps;
  };
  QFont MakeFont() const;
  FontEntry& CurrentFont();
  int CachedWidth(FontEntry& e, std::string_view utf8);
  const QStaticText& CachedText(FontEntry& e, const QString& text);
  bool Bresenham(int x1, int y1, int x2, int y2, bool includeEnd);
  bool ClipToSurface(QLineF& line, int grow) const;
  void FillCapsule(const QLineF& line);
  void PlotRaw(int x, int y);
  // Lays down the figures put off during a batch.
  void Flush() const;

  struct CapsuleFill;
  struct ThinLineFill;
  // A box of one colour: columns x1 .. x2 - 1 of its rows, all on the image.
  struct RectFill {
    int x1, x2;
    QRgb src;
    // One row is filled and copied to the others: a view cleared on every tick is a whole
    // picture filled, and a copy of a row is as fast as it gets in any build.
    void Fill(int from, int to, uchar* bits, qsizetype bytesPerLine) const {
      if (from > to || x2 <= x1) return;
      auto* first = reinterpret_cast<QRgb*>(bits + from * bytesPerLine);
      std::fill(first + x1, first + x2, src);
      const std::size_t bytes = static_cast<std::size_t>(x2 - x1) * sizeof(QRgb);
      for (int y = from + 1; y <= to; ++y)
        std::memcpy(bits + y * bytesPerLine + x1 * sizeof(QRgb), first + x1, bytes);
    }
  };
  // A put-off stamp; stamps are dropped from their tables only after a flush.
  struct StampFill {
    const Stamp* stamp;
    int x, y;
    QRgb penWord, brushWord;
  };
  enum class FillKind : std::uint8_t { Wide, Thin, Rect, Stamp };
  // A put-off figure: its rows, and its place among the kept figures of its kind.
  struct PendingFill {
    int rowFirst, rowLast;
    int index;
    FillKind kind;
  };
  void Pend(int rowFirst, int rowLast, int index, FillKind kind);

  // The pixels a painter call gives a small figure, taken once on a scratch picture and laid
  // down again at any whole-pixel place: per cell 0 untouched, 1 the pen's, 2 the brush's.
  struct Stamp {
    bool usable = false;
    int left = 0, top = 0, width = 0, height = 0;  // cells, from the figure's own origin
    std::vector<std::uint8_t> cells;
  };
  bool StampEllipse(int x1, int y1, int x2, int y2);
  bool StampText(FontEntry& e, std::string_view utf8, bool fill, int x, int y);
  void PaintText(QPainter& p, FontEntry& e, std::string_view utf8, bool fill, int x, int y,
                 const QColor& ink, const QColor& ground);
  // Brush only, straight into the image's rows.
  void FillSolid(int x1, int y1, int x2, int y2, TColor colour);
  void LayStamp(const Stamp& s, int x, int y, QRgb penWord, QRgb brushWord);
  static void LayStampRows(const StampFill& f, int from, int to, uchar* bits,
                           qsizetype bytesPerLine, int width);
  void DrawEllipseWithPainter(QPainter& p, int x1, int y1, int x2, int y2) const;

  QImage* image_ = nullptr;
  QPaintDevice* device_;
  std::unique_ptr<QPainter> painter_;
  int dpi_ = 96;
  std::vector<std::unique_ptr<FontEntry>> fonts_;  // most recently used first
  bool batching_ = false;
  // Solid lines in the copying mode, boxes and stamps put off during a batch, in drawing
  // order, the rows they cover together and the sum of their rows.
  mutable std::vector<PendingFill> pending_;
  mutable std::vector<CapsuleFill> pendingWide_;
  mutable std::vector<ThinLineFill> pendingThin_;
  mutable std::vector<RectFill> pendingRects_;
  mutable std::vector<StampFill> pendingStamps_;
  mutable int pendingFirst_ = 0;
  mutable int pendingLast_ = -1;
  mutable long long pendingRows_ = 0;
  std::unordered_map<std::uint32_t, Stamp> ellipseStamps_;
};

QImage ToQImage(const Bitmap& bmp);
Bitmap FromQImage(const QImage& img);
QColor ToQColor(TColor c);
TColor FromQColor(const QColor& c);

}  // namespace platform

// Writes the component library that a new installation of the schematic program connects: a
// resistor, a capacitor, a diode, a quad NAND gate of four sections with its power section, and
// pin headers, each attached to its pattern of the shipped pattern library with every pin bound
// to the pad of its number, so that a schematic drawn from it converts into a board at once.
// Usage: make_component_library <patterns.lib> <output.eli>
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "common/complib.h"
#include "common/patternlib.h"
#include "common/patternops.h"

namespace {

using common::TECont;
using common::TERecord;
using common::TPShape;

constexpr std::int32_t kLine = 1, kRect = 4, kPolygon = 9, kText = 10;

TPShape Shape(std::int32_t kind, std::vector<common::TDPoint> points, std::string text = {}) {
  TPShape s;
  s.used = true;
  s.kind = kind;
  s.width = 0.5;
  s.fontName = "Arial";
  s.fontSize = 8;
  s.text = std::move(text);
  s.points = std::move(points);
  return s;
}

// A pin whose body end is (x, y), pointing away from the symbol (0 -x, 1 -y, 2 +x, 3 +y).
TECont Pin(double x, double y, std::int32_t orientation, std::string number,
           std::string name = {}) {
  TECont p;
  p.used = true;
  p.x = x;
  p.y = y;
  p.orientation = orientation;
  p.length = 7.5;
  p.number = std::move(number);
  p.name = std::move(name);
  p.showName = !p.name.empty();
  p.numberDx = orientation == 0 ? -6.0 : 2.0;
  p.numberDy = -3.0;
  return p;
}

TERecord Part(const std::string& component, const std::string& prefix, const std::string& partName,
              double width, double height) {
  TERecord r;
  r.present = true;
  r.componentName = component;
  r.prefix = prefix;
  r.partName = partName;
  r.width = width;
  r.height = height;
  return r;
}

common::TRecAr Resistor() {
  TERecord r = Part("Резистор", "R", "R", 24, 9);
  r.shapes = {Shape(kRect, {{-12, -4.5}, {12, 4.5}})};
  r.pins = {Pin(-12, 0, 0, "1"), Pin(12, 0, 2, "2")};
  return {r};
}

common::TRecAr Capacitor() {
  TERecord r = Part("Конденсатор", "C", "C", 6, 18);
  r.shapes = {Shape(kLine, {{-1.5, -9}, {-1.5, 9}}), Shape(kLine, {{1.5, -9}, {1.5, 9}})};
  r.pins = {Pin(-1.5, 0, 0, "1"), Pin(1.5, 0, 2, "2")};
  return {r};
}

common::TRecAr Diode() {
  TERecord r = Part("Диод", "VD", "VD", 12, 12);
  r.shapes = {Shape(kPolygon, {{-6, -6}, {-6, 6}, {6, 0}}), Shape(kLine, {{6, -6}, {6, 6}})};
  r.pins = {Pin(-6, 0, 0, "1", "A"), Pin(6, 0, 2, "2", "K")};
  r.pins[0].showName = r.pins[1].showName = false;
  return {r};
}

// Four NAND gates of one name, so that they group as one section, and the power section.
common::TRecAr QuadNand() {
  const char* numbers[4][3] = {{"1", "2", "3"}, {"4", "5", "6"}, {"9", "10", "8"},
                               {"12", "13", "11"}};
  common::TRecAr parts;
  for (const auto& n : numbers) {
    TERecord g = Part("74HC00", "DD", "&", 24, 30);
    g.symbolKind = 1;
    g.pinsLeft = 2;
    g.pinsRight = 1;
    g.shapes = {Shape(kRect, {{-12, -15}, {12, 15}}), Shape(kText, {{-3, -13}}, "&")};
    g.pins = {Pin(-12, -7.5, 0, n[0]), Pin(-12, 7.5, 0, n[1]), Pin(12, 0, 2, n[2])};
    g.pins[2].pinType = 1;  // the inverting output's circle
    parts.push_back(g);
  }
  TERecord power = Part("74HC00", "DD", "Пит", 24, 30);
  power.partType = 1;
  power.shapes = {Shape(kRect, {{-12, -15}, {12, 15}})};
  power.pins = {Pin(-12, -7.5, 0, "14", "VCC"), Pin(-12, 7.5, 0, "7", "GND")};
  parts.push_back(power);
  return parts;
}

common::TRecAr Header(int pins) {
  const double height = pins * 7.5;
  TERecord r = Part("Разъем " + std::to_string(pins), "X", "X", 12, height);
  r.shapes = {Shape(kRect, {{-6, -height / 2}, {6, height / 2}})};
  for (int i = 0; i < pins; ++i)
    r.pins.push_back(Pin(-6, -height / 2 + 3.75 + 7.5 * i, 0, std::to_string(i + 1)));
  return {r};
}

// The pattern goes with the first part, as the component editor attaches it; every pin of every
// part is bound to the pad its number names. A pattern or pad that is missing stops the build
// rather than shipping a component the conversion to a board would leave out.
void Attach(common::TRecAr& component, const common::TLibrary& patterns, const std::string& name) {
  const common::TComRecord* pattern = nullptr;
  for (const common::TComRecord& p : patterns.patterns)
    if (p.name == name) pattern = &p;
  if (pattern == nullptr) throw std::runtime_error("no pattern " + name);
  common::CopyComRecord(component[0].pattern, *pattern, common::LayerCopy::Copy);
  for (TERecord& part : component) {
    for (TECont& pin : part.pins) {
      pin.padIndex = common::PadByName(*pattern, pin.number);
      if (pin.padIndex < 1)
        throw std::runtime_error(part.componentName + ": no pad " + pin.number + " in " + name);
    }
  }
}

// Each part's pins and shapes in one layer, as the editor keeps what it places, so that the
// layers panel shows them and they move as one.
void LayOutLayers(common::TRecAr& component) {
  for (TERecord& part : component) {
    common::TELayer layer;
    layer.flag = true;
    for (std::size_t i = 0; i < part.pins.size(); ++i)
      layer.pinIndexes.push_back(static_cast<std::int32_t>(i));
    for (std::size_t i = 0; i < part.shapes.size(); ++i)
      layer.shapeIndexes.push_back(static_cast<std::int32_t>(i));
    part.layers = {layer};
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <patterns.lib> <output.eli>\n", argv[0]);
    return 2;
  }
  common::TLibrary patterns;
  common::InitPatternLibrary(patterns);
  if (common::ReadPatternLibrary(patterns, argv[1]) != common::LibraryRead::Ok) {
    std::fprintf(stderr, "%s: not a pattern library\n", argv[1]);
    return 1;
  }
  common::TELibrary lib;
  common::InitELibrary(lib);
  lib.name = "Основные";
  lib.description = "Основные компоненты";
  const std::pair<common::TRecAr, const char*> components[] = {
      {Resistor(), "R0805"}, {Capacitor(), "C0805"}, {Diode(), "DO-35"},
      {QuadNand(), "DIP14"}, {Header(2), "PLS-2"},   {Header(4), "PLS-4"}};
  try {
    for (const auto& [parts, pattern] : components) {
      lib.components.push_back(parts);
      Attach(lib.components.back(), patterns, pattern);
      LayOutLayers(lib.components.back());
    }
    common::WriteComponentLibrary(lib, argv[2]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", argv[2], e.what());
    return 1;
  }
  return 0;
}

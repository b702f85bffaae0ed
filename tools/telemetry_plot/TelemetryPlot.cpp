// empina_plot: turns a ride's telemetry CSV (one row per physics step) into a PNG chart of
// speed, gears, pitch, roll, inputs and wheel gaps over time.
//   empina_plot ride.csv ride.png [--title TEXT] [--width PIXELS] [--font FILE.ttf]
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "PlotCanvas.hpp"

namespace {

using plot::PlotCanvas;
using plot::Rgb;

// The CSV by column. names keeps the header's order, which readCsv needs to match cells to
// columns; the map serves lookup by name. column() returns a pointer into the map, or null for a
// name the header lacks.
struct Table {
  std::vector<std::string> names;
  std::map<std::string, std::vector<double>> columns;
  size_t rows = 0;
  const std::vector<double>* column(const std::string& n) const {
    auto it = columns.find(n);
    return it == columns.end() ? nullptr : &it->second;
  }
};

// Splits at every comma; quotes have no special meaning.
std::vector<std::string> splitCsv(const std::string& line) {
  std::vector<std::string> out;
  std::string cell;
  std::istringstream in(line);
  while (std::getline(in, cell, ',')) out.push_back(cell);
  // getline reports no empty cell after a final comma, so it is added here: "1,2," gives three
  // cells. Without it a row with a blank last field would be refused for its field count.
  if (!line.empty() && line.back() == ',') out.emplace_back();
  return out;
}

// Fills t from the file, or returns false with error set; t may then hold some of the rows.
bool readCsv(const std::string& path, Table& t, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = path + ": cannot be opened";
    return false;
  }
  std::string line;
  if (!std::getline(in, line)) {
    error = path + ": empty file, no header";
    return false;
  }
  // Files with Windows line ends leave a carriage return, which would otherwise become part of the
  // last column's name.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  t.names = splitCsv(line);
  // Indexing creates the empty columns, so that a header without rows still counts as having them.
  for (auto& n : t.names) t.columns[n];
  size_t lineNo = 1;
  while (std::getline(in, line)) {
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    auto cells = splitCsv(line);
    // A short or long row stops the reading, because a skipped cell would shift the later values
    // of its column against the time column.
    if (cells.size() != t.names.size()) {
      error = path + ": line " + std::to_string(lineNo) + " has " + std::to_string(cells.size()) + " fields, the header " +
              std::to_string(t.names.size());
      return false;
    }
    for (size_t i = 0; i < cells.size(); ++i) {
      char* end = nullptr;
      double v = std::strtod(cells[i].c_str(), &end);
      // A cell that does not start with a number becomes NaN, which keeps its place in the column
      // and shows as a gap in the curve.
      if (end == cells[i].c_str()) v = NAN;
      t.columns[t.names[i]].push_back(v);
    }
    ++t.rows;
  }
  return true;
}

// Brings an angle of 0 to 360 into -180 to 180: 350 becomes -10, and 180 stays. NaN fails the
// comparison and passes through.
double signedAngle(double deg) { return deg > 180.0 ? deg - 360.0 : deg; }

// Tick step of 1, 2 or 5 times a power of ten giving about `target` ticks over `range`.
double niceStep(double range, int target) {
  // Written as a negation so that NaN is caught along with zero and negative ranges.
  if (!(range > 0)) return 1;
  const double raw = range / target;
  const double p = std::pow(10.0, std::floor(std::log10(raw)));
  const double f = raw / p;
  // f lies between 1 and 10 and is rounded to a near step. A range of 120 with target 5 gives raw
  // 24, p 10 and f 2.4, hence a step of 20.
  return (f < 1.5 ? 1 : f < 3.5 ? 2 : f < 7.5 ? 5 : 10) * p;
}

// Prints as many decimals as the step needs: 0.05 gives 1.3, rounded up to 2. The 1e-9 keeps a
// rounding error at 0.1 from adding a digit. Values that are nearly zero after repeated adding are
// printed as plain 0, not "-0".
std::string formatTick(double v, double step) {
  char buf[32];
  int decimals = step >= 1 ? 0 : static_cast<int>(std::ceil(-std::log10(step) - 1e-9));
  std::snprintf(buf, sizeof buf, "%.*f", decimals, std::fabs(v) < step * 1e-6 ? 0.0 : v);
  return buf;
}

// One curve. values runs parallel to the time column, index for index.
struct Series {
  std::string label;
  std::vector<double> values;
  Rgb color;
  float thickness = 2.0f;
  bool angle = false;  // skip the segment where a signed angle wraps round
};

struct Panel {
  std::string title;
  std::vector<Series> series;
  // lo and hi count only with fixedRange; otherwise drawPanel works the range out from the series.
  bool fixedRange = false;
  double lo = 0, hi = 1;
};

const Rgb kInk{40, 40, 48};
const Rgb kGrid{222, 224, 230};
// The speed panel's title names these two colours as blue and orange, so changing them means
// changing that text.
const Rgb kAir{190, 215, 250};
const Rgb kStunt{255, 214, 170};

// Draws one panel into the box at x0, y0. The order matters, since later drawing covers earlier:
// spans, grid, axes, then curves. air and stunt may be null, otherwise they need a value for each
// entry of t. tMax must be greater than tMin, as X divides by the difference.
void drawPanel(PlotCanvas& c, const Panel& p, const std::vector<double>& t, const std::vector<double>* air,
               const std::vector<double>* stunt, float x0, float y0, float w, float h, double tMin, double tMax) {
  // The margins hold the tick labels on the left, the legend on the right, the title above and the
  // time labels below.
  const float left = x0 + 70, right = x0 + w - 170, top = y0 + 28, bottom = y0 + h - 26;
  double lo = p.lo, hi = p.hi;
  if (!p.fixedRange) {
    lo = INFINITY;
    hi = -INFINITY;
    for (const auto& s : p.series)
      for (double v : s.values)
        if (std::isfinite(v)) {
          lo = std::min(lo, v);
          hi = std::max(hi, v);
        }
    // No finite value at all leaves lo infinite, and the panel falls back to 0 to 1.
    if (!std::isfinite(lo)) lo = 0, hi = 1;
    // A flat curve needs some height, or Y would divide by zero: a constant 3 gets 2.5 to 3.5, and
    // 2.44 to 3.56 with the padding.
    if (hi - lo < 1e-6) lo -= 0.5, hi += 0.5;
    const double pad = (hi - lo) * 0.06;
    lo -= pad;
    hi += pad;
  }
  auto X = [&](double tv) { return static_cast<float>(left + (tv - tMin) / (tMax - tMin) * (right - left)); };
  // Pixel rows count downwards, so larger values are taken off the bottom.
  auto Y = [&](double v) { return static_cast<float>(bottom - (v - lo) / (hi - lo) * (bottom - top)); };

  // Airborne and stunt spans behind the curves.
  for (size_t i = 0; i + 1 < t.size(); ++i) {
    // A row's flag holds until the next row's time, and stunt wins where both are set. The extra
    // pixel closes seams between neighbouring spans; the fill is opaque, so the overlap does not
    // show.
    if (stunt && (*stunt)[i] > 0.5)
      c.fillRect(X(t[i]), top, X(t[i + 1]) + 1, bottom, kStunt);
    else if (air && (*air)[i] > 0.5)
      c.fillRect(X(t[i]), top, X(t[i + 1]) + 1, bottom, kAir);
  }
  const double yStep = niceStep(hi - lo, 5);
  // Starts at the first multiple of the step inside the range. The fixed -2.1 to 2.1 gives a step
  // of 1 and ticks from -2 to 2. The 1e-9 keeps a last tick that adding has pushed just past hi.
  for (double v = std::ceil(lo / yStep) * yStep; v <= hi + 1e-9; v += yStep) {
    c.line(left, Y(v), right, Y(v), kGrid, 1.0f);
    c.text(left - 8, Y(v) + 5, formatTick(v, yStep), 14, kInk, 1.0f);
  }
  const double tStep = niceStep(tMax - tMin, 10);
  for (double v = std::ceil(tMin / tStep) * tStep; v <= tMax + 1e-9; v += tStep) {
    c.line(X(v), top, X(v), bottom, kGrid, 1.0f);
    c.text(X(v), bottom + 18, formatTick(v, tStep), 14, kInk, 0.5f);
  }
  c.line(left, top, left, bottom, kInk, 1.2f);
  c.line(left, bottom, right, bottom, kInk, 1.2f);
  c.text(left, y0 + 20, p.title, 17, kInk);

  float legendY = top + 16;
  for (const auto& s : p.series) {
    for (size_t i = 0; i + 1 < s.values.size() && i + 1 < t.size(); ++i) {
      const double a = s.values[i], b = s.values[i + 1];
      // A missing value drops the segments on both sides of it.
      if (!std::isfinite(a) || !std::isfinite(b)) continue;
      // From 179 to -179 is a turn of 2 degrees but a difference of 358, which would draw a stroke
      // across the whole panel.
      if (s.angle && std::fabs(b - a) > 180) continue;
      // Clamping matters for a fixed range: values beyond it run along the panel's edge instead of
      // into the next panel.
      c.line(X(t[i]), Y(std::clamp(a, lo, hi)), X(t[i + 1]), Y(std::clamp(b, lo, hi)), s.color, s.thickness);
    }
    c.line(right + 14, legendY - 5, right + 38, legendY - 5, s.color, 3.0f);
    c.text(right + 44, legendY, s.label, 14, kInk);
    legendY += 20;
  }
}

}  // namespace

// Returns 2 for a wrong command line, 1 when the data cannot be used or the picture cannot be
// written, and 0 otherwise. A missing font is just reported.
int main(int argc, char** argv) {
  std::string in, out, title, font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  // --width is raised to at least 600, which leaves 360 pixels for the curves between the side
  // margins.
  int width = 1400;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--title" && i + 1 < argc) title = argv[++i];
    else if (a == "--width" && i + 1 < argc) width = std::max(600, std::atoi(argv[++i]));
    else if (a == "--font" && i + 1 < argc) font = argv[++i];
    else if (in.empty()) in = a;
    else if (out.empty()) out = a;
    else {
      std::fprintf(stderr, "empina_plot: unexpected argument %s\n", a.c_str());
      return 2;
    }
  }
  if (in.empty() || out.empty()) {
    std::fprintf(stderr, "usage: empina_plot TELEMETRY.csv OUT.png [--title TEXT] [--width PIXELS] [--font FILE.ttf]\n");
    return 2;
  }
  Table table;
  std::string error;
  if (!readCsv(in, table, error)) {
    std::fprintf(stderr, "empina_plot: %s\n", error.c_str());
    return 1;
  }
  // These columns are required because their panels are always drawn; the other columns used below
  // are optional.
  for (const char* need : {"t", "currentSpeed", "computedGear", "currentGear", "pitch", "roll"})
    if (!table.column(need)) {
      std::fprintf(stderr, "empina_plot: %s: column '%s' missing from the header\n", in.c_str(), need);
      return 1;
    }
  // Curves and spans run from one row to the next, so a single row would show nothing.
  if (table.rows < 2) {
    std::fprintf(stderr, "empina_plot: %s: fewer than two rows to plot\n", in.c_str());
    return 1;
  }
  const auto& t = *table.column("t");
  auto col = [&](const char* n) { return table.column(n) ? *table.column(n) : std::vector<double>(); };
  auto angles = [&](const char* n) {
    std::vector<double> v = col(n);
    for (double& x : v) x = signedAngle(x);
    return v;
  };

  std::vector<Panel> panels;
  panels.push_back({"Speed, units per second (blue: airborne, orange: stunt mode)",
                    {{"currentSpeed", col("currentSpeed"), {20, 90, 200}, 2.2f}}});
  panels.push_back({"Gear", {{"computedGear", col("computedGear"), {150, 150, 160}, 3.0f},
                             {"currentGear", col("currentGear"), {200, 60, 40}, 1.8f}}});
  panels.push_back({"Pitch, degrees (negative: nose up)", {{"pitch", angles("pitch"), {120, 40, 160}, 2.0f, true}}});
  panels.push_back({"Roll, degrees (positive: leaning left)", {{"roll", angles("roll"), {20, 140, 90}, 2.0f, true}}});
  // The fixed range keeps the scale the same from ride to ride. Series whose column is absent are
  // left out, and so is the panel if none remains.
  Panel inputs{"Inputs", {}, true, -2.1, 2.1};
  if (table.column("rawCustomAccelerationAxis"))
    inputs.series.push_back({"raw throttle", col("rawCustomAccelerationAxis"), {210, 210, 215}, 3.0f});
  if (table.column("customAccelerationAxis"))
    inputs.series.push_back({"throttle axis", col("customAccelerationAxis"), {220, 120, 20}, 2.0f});
  if (table.column("customSteerAxis")) inputs.series.push_back({"steer axis", col("customSteerAxis"), {30, 120, 200}, 2.0f});
  if (!inputs.series.empty()) panels.push_back(inputs);
  Panel wheels{"Gap between tyre and ground, metres", {}};
  if (table.column("frontWheelHeight")) wheels.series.push_back({"front", col("frontWheelHeight"), {200, 40, 90}, 2.0f});
  if (table.column("rearWheelHeight")) wheels.series.push_back({"rear", col("rearWheelHeight"), {40, 40, 40}, 2.0f});
  if (!wheels.series.empty()) panels.push_back(wheels);

  // Six panels without a title make a picture 10 + 6 * 210 + 10 = 1280 pixels high.
  const float panelH = 210, headH = title.empty() ? 10.0f : 44.0f;
  PlotCanvas canvas(width, static_cast<int>(headH + panelH * static_cast<float>(panels.size()) + 10), {255, 255, 255});
  if (!canvas.loadFont(font)) std::fprintf(stderr, "empina_plot: font %s could not be read; drawing without text\n", font.c_str());
  if (!title.empty()) canvas.text(static_cast<float>(width) / 2, 30, title, 22, kInk, 0.5f);
  // Takes the rows to be in order of time. If the last is not later than the first, the axis is
  // given a length of 1 so that X has something to divide by.
  const double tMin = t.front(), tMax = t.back() > t.front() ? t.back() : t.front() + 1;
  const auto* air = table.column("isAirborne");
  const auto* stunt = table.column("stuntMode");
  for (size_t i = 0; i < panels.size(); ++i)
    drawPanel(canvas, panels[i], t, air, stunt, 0, headH + panelH * static_cast<float>(i), static_cast<float>(width), panelH,
              tMin, tMax);
  if (!canvas.savePng(out)) {
    std::fprintf(stderr, "empina_plot: %s could not be written\n", out.c_str());
    return 1;
  }
  std::printf("empina_plot: %zu rows of %s drawn into %s\n", table.rows, in.c_str(), out.c_str());
  return 0;
}

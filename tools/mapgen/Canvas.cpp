#include "tools/mapgen/Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace almanor::mapgen {
namespace {

bool Inside(Rect r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

// Where the row through height y crosses the rings, left to right. An edge counts for
// y in [lower end, upper end), so a vertex shared by two edges is crossed once.
std::vector<double> Crossings(const std::vector<Ring>& rings, double y) {
  std::vector<double> xs;
  for (const Ring& ring : rings) {
    for (std::size_t i = 1; i < ring.size(); ++i) {
      const Point a = ring[i - 1], b = ring[i];
      if ((a.y <= y) == (b.y <= y)) continue;
      xs.push_back(a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y));
    }
  }
  std::sort(xs.begin(), xs.end());
  return xs;
}

// The first pixel whose centre is at or right of x.
int FirstCentreFrom(double x) { return static_cast<int>(std::ceil(x - 0.5)); }

// Liang-Barsky: trims a segment to the closed box; false when nothing is left. Keeps
// lines of a state far off screen from being walked pixel by pixel.
bool ClipSegment(Point& a, Point& b, Rect box) {
  double t0 = 0, t1 = 1;
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {a.x - box.left, box.right - a.x, a.y - box.top, box.bottom - a.y};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0) {
      t0 = std::max(t0, t);
    } else {
      t1 = std::min(t1, t);
    }
    if (t0 > t1) return false;
  }
  b = {a.x + t1 * dx, a.y + t1 * dy};
  a = {a.x + t0 * dx, a.y + t0 * dy};
  return true;
}

void DrawLine(Canvas& canvas, Point from, Point to, Rect clip, std::uint8_t colour) {
  if (!ClipSegment(from, to, clip)) return;
  int x = static_cast<int>(std::floor(from.x)), y = static_cast<int>(std::floor(from.y));
  const int endX = static_cast<int>(std::floor(to.x)), endY = static_cast<int>(std::floor(to.y));
  const int dx = std::abs(endX - x), dy = -std::abs(endY - y);
  const int stepX = x < endX ? 1 : -1, stepY = y < endY ? 1 : -1;
  int error = dx + dy;
  for (;;) {
    if (Inside(clip, x, y)) canvas.Plot(x, y, colour);
    if (x == endX && y == endY) return;
    const int doubled = 2 * error;
    if (doubled >= dy) {
      error += dy;
      x += stepX;
    }
    if (doubled <= dx) {
      error += dx;
      y += stepY;
    }
  }
}

}  // namespace

void Canvas::Plot(int x, int y, std::uint8_t colour) {
  if (x >= 0 && x < PictureWidth && y >= 0 && y < PictureHeight) pixels_[Index(x, y)] = colour;
}

void FillRect(Canvas& canvas, Rect area, std::uint8_t colour) {
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) canvas.Plot(x, y, colour);
  }
}

void FillRings(Canvas& canvas, const std::vector<Ring>& rings, Rect clip, std::uint8_t colour) {
  for (int y = clip.top; y < clip.bottom; ++y) {
    const std::vector<double> xs = Crossings(rings, y + 0.5);
    for (std::size_t i = 0; i + 1 < xs.size(); i += 2) {
      const int from = std::max(clip.left, FirstCentreFrom(xs[i]));
      const int to = std::min(clip.right, FirstCentreFrom(xs[i + 1]));
      for (int x = from; x < to; ++x) canvas.Plot(x, y, colour);
    }
  }
}

void FillDot(Canvas& canvas, Point centre, int radius, Rect clip, std::uint8_t colour) {
  const int cx = static_cast<int>(std::floor(centre.x)), cy = static_cast<int>(std::floor(centre.y));
  for (int y = cy - radius; y <= cy + radius; ++y) {
    for (int x = cx - radius; x <= cx + radius; ++x) {
      const bool inDot = (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius;
      if (inDot && Inside(clip, x, y)) canvas.Plot(x, y, colour);
    }
  }
}

void StrokeRings(Canvas& canvas, const std::vector<Ring>& rings, Rect clip, std::uint8_t colour) {
  for (const Ring& ring : rings) {
    for (std::size_t i = 1; i < ring.size(); ++i) DrawLine(canvas, ring[i - 1], ring[i], clip, colour);
  }
}

}  // namespace almanor::mapgen

/*
 * Composes one state's picture from outlines that are already projected. The state's extent alone
 * decides the view, and the same view then carries the neighbours and the capital onto pixels, so
 * everything stays aligned. Painting goes from back to front, with later layers covering earlier
 * ones. Palette positions have to match the numbers in the colour namespace.
 */
#include "tools/mapgen/StateMap.h"

#include <algorithm>
#include <limits>

namespace almanor::mapgen {

// Multiples of 4, so the 6-bit colour registers show them exactly.
const Palette MapPalette = {{
    {0, 0, 0},        // caption background
    {252, 252, 84},   // caption text
    {28, 52, 96},     // water and everything beyond the states
    {124, 136, 120},  // neighbouring states
    {232, 168, 56},   // the state
    {36, 36, 36},     // borders and coasts
    {200, 32, 32},    // the capital
}};

namespace {

// Starts inside out, so the first point sets all four sides. With no points it stays that way and
// overlaps nothing.
struct Box {
  double left = std::numeric_limits<double>::max(), top = std::numeric_limits<double>::max();
  double right = std::numeric_limits<double>::lowest(), bottom = std::numeric_limits<double>::lowest();
};

// Scales and shifts data coordinates onto pixels.
struct View {
  double scale = 1, shiftX = 0, shiftY = 0;
  Point Apply(Point p) const { return {p.x * scale + shiftX, p.y * scale + shiftY}; }
};

// Outlines and holes go into one flat list because the even-odd fill needs them together to leave
// the holes open.
std::vector<Ring> AllRings(const Feature& feature) {
  std::vector<Ring> rings;
  for (const Polygon& polygon : feature.polygons) {
    rings.push_back(polygon.outer);
    rings.insert(rings.end(), polygon.holes.begin(), polygon.holes.end());
  }
  return rings;
}

Box Extent(const std::vector<Ring>& rings) {
  Box box;
  for (const Ring& ring : rings) {
    for (const Point p : ring) {
      box.left = std::min(box.left, p.x);
      box.top = std::min(box.top, p.y);
      box.right = std::max(box.right, p.x);
      box.bottom = std::max(box.bottom, p.y);
    }
  }
  return box;
}

// The state's extent, aspect kept, centred in the map area within its margin.
View FitView(const Box& extent) {
  const double room = MapArea.right - MapArea.left - 2 * MapMargin;
  const double width = extent.right - extent.left, height = extent.bottom - extent.top;
  View view;
  // The longer side fills the room of 480 - 2 * 40 = 400 pixels. An extent of 200 by 100 gets
  // scale 2 and covers 400 by 200, which leaves 40 pixels at left and right and 140 above and
  // below. The extent must have some width or height.
  view.scale = room / std::max(width, height);
  view.shiftX = MapArea.left + (MapArea.right - MapArea.left - width * view.scale) / 2 - extent.left * view.scale;
  view.shiftY = MapArea.top + (MapArea.bottom - MapArea.top - height * view.scale) / 2 - extent.top * view.scale;
  return view;
}

// Works on its own copy of the rings, so the features keep their data coordinates for the next
// state's picture.
std::vector<Ring> OnScreen(std::vector<Ring> rings, const View& view) {
  for (Ring& ring : rings) {
    for (Point& p : ring) p = view.Apply(p);
  }
  return rings;
}

bool Overlaps(const Box& box, Rect area) {
  return box.right >= area.left && box.left <= area.right && box.bottom >= area.top && box.top <= area.bottom;
}

}  // namespace

Canvas DrawStateMap(const Feature& state, const std::vector<const Feature*>& neighbours, Point capital) {
  const std::vector<Ring> stateRings = AllRings(state);
  const View view = FitView(Extent(stateRings));
  std::vector<std::vector<Ring>> nearby;
  for (const Feature* neighbour : neighbours) {
    std::vector<Ring> rings = OnScreen(AllRings(*neighbour), view);
    // Tested after scaling, in pixels, so features wholly outside the map area are neither filled
    // nor stroked.
    if (Overlaps(Extent(rings), MapArea)) nearby.push_back(std::move(rings));
  }
  const std::vector<Ring> shown = OnScreen(stateRings, view);

  Canvas canvas;
  FillRect(canvas, {0, 0, PictureWidth, PictureHeight}, colour::CaptionBackground);
  FillRect(canvas, MapArea, colour::Water);
  for (const std::vector<Ring>& rings : nearby) FillRings(canvas, rings, MapArea, colour::Neighbour);
  // The state goes over its neighbours, and all borders wait until every fill is done, since a
  // later fill would paint over part of a line.
  FillRings(canvas, shown, MapArea, colour::State);
  for (const std::vector<Ring>& rings : nearby) StrokeRings(canvas, rings, MapArea, colour::Border);
  StrokeRings(canvas, shown, MapArea, colour::Border);
  // The larger dot goes first; the smaller one on top leaves a dark rim one pixel wide.
  FillDot(canvas, view.Apply(capital), CapitalRadius + 1, MapArea, colour::Border);
  FillDot(canvas, view.Apply(capital), CapitalRadius, MapArea, colour::Capital);
  return canvas;
}

}  // namespace almanor::mapgen

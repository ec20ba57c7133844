/*
 * Places a longitude and latitude on the flat map of the states. The postal code picks one of
 * three conic parts, and Project turns the longitude, runs the place and the part's centre through
 * the same cone, and scales their difference around the part's origin.
 */
#include "tools/mapgen/AlbersUsa.h"

#include <cmath>
#include <numbers>

namespace almanor::mapgen {
namespace {

constexpr double Scale = 1300;
constexpr double TranslateX = 487.5, TranslateY = 305;

struct ConicPart {
  double rotate;                      // degrees added to the longitude
  double centreLongitude, centreLatitude;  // after rotation; lands on the part's origin
  double parallel1, parallel2;
  double scale;                       // of the whole projection's scale
  double shiftX, shiftY;              // of the origin, in units of the scale
};

constexpr ConicPart LowerFortyEight{96, -0.6, 38.7, 29.5, 45.5, 1, 0, 0};
constexpr ConicPart AlaskaInset{154, -2, 58.5, 55, 65, 0.35, -0.307, 0.201};
constexpr ConicPart HawaiiInset{157, -3, 19.9, 8, 18, 1, -0.205, 0.212};

double Radians(double degrees) { return degrees * std::numbers::pi / 180; }

// Albers conic equal-area on the unit sphere, y up.
Point ConicEqualArea(const ConicPart& part, double longitude, double latitude) {
  const double sin1 = std::sin(Radians(part.parallel1));
  // The mean of the two sines is the cone's constant; it is divided by below, so the parallels
  // must not lie symmetrically about the equator.
  const double n = (sin1 + std::sin(Radians(part.parallel2))) / 2;
  const double c = 1 + sin1 * (2 * n - sin1);
  const double r0 = std::sqrt(c) / n;
  const double r = std::sqrt(c - 2 * n * std::sin(Radians(latitude))) / n;
  const double theta = Radians(longitude) * n;
  return {r * std::sin(theta), r0 - r * std::cos(theta)};
}

Point Project(const ConicPart& part, GeoPoint place) {
  double longitude = place.longitude + part.rotate;
  // Keeps places beyond the 180th meridian beside the rest of Alaska: 173 east becomes 173 + 154 =
  // 327, then -33.
  if (longitude > 180) longitude -= 360;
  const Point p = ConicEqualArea(part, longitude, place.latitude);
  const Point origin = ConicEqualArea(part, part.centreLongitude, part.centreLatitude);
  const double k = Scale * part.scale;
  // The shift uses the full scale, not the part's own: Alaska's origin is at 487.5 - 0.307 * 1300
  // = 88.4.
  const double x = TranslateX + part.shiftX * Scale, y = TranslateY + part.shiftY * Scale;
  // The cone's y grows northwards and the map's downwards, hence the minus.
  return {x + k * (p.x - origin.x), y - k * (p.y - origin.y)};
}

}  // namespace

Point ProjectAlbersUsa(GeoPoint place, std::string_view abbreviation) {
  if (abbreviation == "AK") return Project(AlaskaInset, place);
  if (abbreviation == "HI") return Project(HawaiiInset, place);
  return Project(LowerFortyEight, place);
}

}  // namespace almanor::mapgen

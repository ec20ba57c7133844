/*
 * Compares the projection of a place, chosen by its state's abbreviation, with reference points
 * for four capitals. Two lie in the contiguous states; Alaska and Hawaii are covered too because
 * the Albers USA projection moves them into insets.
 */
#include "tools/mapgen/AlbersUsa.h"

#include <gtest/gtest.h>

namespace almanor::mapgen {
namespace {

struct ProjectionCase {
  const char* name;
  std::string_view abbreviation;
  // Degrees, longitude before latitude, with west negative.
  GeoPoint place;
  Point expected;  // as the boundary data's projection places it
};

class AlbersUsa : public ::testing::TestWithParam<ProjectionCase> {};

TEST_P(AlbersUsa, PlacesCapitalsWhereTheBoundaryDataPutsThem) {
  const Point p = ProjectAlbersUsa(GetParam().place, GetParam().abbreviation);
  // The references carry full double precision, so the tolerance only absorbs rounding.
  EXPECT_NEAR(p.x, GetParam().expected.x, 1e-6);
  EXPECT_NEAR(p.y, GetParam().expected.y, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(
    Parts, AlbersUsa,
    ::testing::Values(ProjectionCase{"Denver", "CO", {-104.985, 39.739}, {342.93613652218534, 273.8977941137722}},
                      ProjectionCase{"Augusta", "ME", {-69.782, 44.307}, {917.0861461838534, 118.71676152020245}},
                      ProjectionCase{"Juneau", "AK", {-134.420, 58.302}, {176.93559728273607, 556.0833864554742}},
                      ProjectionCase{"Honolulu", "HI", {-157.858, 21.307}, {266.9663401709888, 549.1881412171533}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace almanor::mapgen

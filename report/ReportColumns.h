#pragma once
// Where each field of the fifty-state report starts, in print columns counted from 1.

namespace almanor::report_column {

constexpr int Name = 4;
constexpr int Capital = 21;
constexpr int Population = 37;
constexpr int PopulationHeading = 38;
constexpr int RankHeading = 49;
constexpr int PopulationRank = 50;
constexpr int Admission = 55;
constexpr int AdmissionHeading = 57;
constexpr int AreaHeading = 70;
constexpr int LandAreaRank = 71;
constexpr int Abbreviation = 76;
constexpr int PageNumber = 72;

}  // namespace almanor::report_column

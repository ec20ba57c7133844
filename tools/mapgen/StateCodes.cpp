#include "tools/mapgen/StateCodes.h"

#include <algorithm>

namespace almanor::mapgen {

const std::array<StateCode, 50> StateCodes = {{
    {"Alabama", "AL"},        {"Alaska", "AK"},         {"Arizona", "AZ"},
    {"Arkansas", "AR"},       {"California", "CA"},     {"Colorado", "CO"},
    {"Connecticut", "CT"},    {"Delaware", "DE"},       {"Florida", "FL"},
    {"Georgia", "GA"},        {"Hawaii", "HI"},         {"Idaho", "ID"},
    {"Illinois", "IL"},       {"Indiana", "IN"},        {"Iowa", "IA"},
    {"Kansas", "KS"},         {"Kentucky", "KY"},       {"Louisiana", "LA"},
    {"Maine", "ME"},          {"Maryland", "MD"},       {"Massachusetts", "MA"},
    {"Michigan", "MI"},       {"Minnesota", "MN"},      {"Mississippi", "MS"},
    {"Missouri", "MO"},       {"Montana", "MT"},        {"Nebraska", "NE"},
    {"Nevada", "NV"},         {"New Hampshire", "NH"},  {"New Jersey", "NJ"},
    {"New Mexico", "NM"},     {"New York", "NY"},       {"North Carolina", "NC"},
    {"North Dakota", "ND"},   {"Ohio", "OH"},           {"Oklahoma", "OK"},
    {"Oregon", "OR"},         {"Pennsylvania", "PA"},   {"Rhode Island", "RI"},
    {"South Carolina", "SC"}, {"South Dakota", "SD"},   {"Tennessee", "TN"},
    {"Texas", "TX"},          {"Utah", "UT"},           {"Vermont", "VT"},
    {"Virginia", "VA"},       {"Washington", "WA"},     {"West Virginia", "WV"},
    {"Wisconsin", "WI"},      {"Wyoming", "WY"},
}};

std::optional<std::string_view> AbbreviationOf(std::string_view name) {
  const auto code = std::find_if(StateCodes.begin(), StateCodes.end(),
                                 [name](const StateCode& c) { return c.name == name; });
  if (code == StateCodes.end()) return std::nullopt;
  return code->abbreviation;
}

bool IsInset(std::string_view abbreviation) { return abbreviation == "AK" || abbreviation == "HI"; }

}  // namespace almanor::mapgen

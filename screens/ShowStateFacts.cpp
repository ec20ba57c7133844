/*
 * Writes a state's facts as sentences from row 6 down, mixing colours within a line.
 * ShowStateFacts feeds coloured pieces to one FactLines object, which keeps the current row and
 * places the cursor at the start of each line. The second temperature set is written only when it
 * names a place.
 */
#include "screens/ShowStateFacts.h"

#include <string>
#include <string_view>

#include "kit/ColourRoles.h"
#include "kit/FormatPicture.h"

namespace almanor {

namespace {
constexpr int FirstRow = 6;
constexpr int LineColumn = 2;
constexpr ColourRole Wording = colour::Normal;
constexpr ColourRole Fact = colour::Fact;
constexpr ColourRole Emphasis = colour::Emphasis;
// 0xF8 is the degree sign in the PC text character set. The literal is split because a hex escape
// takes in every hex digit that follows, and the F would become part of it.
constexpr std::string_view DegreeMark = "\xF8" "F  ";

// Holds a reference to the console, which must outlive it. Pieces are chained with repeated calls,
// and EndLine must close a line before the next one starts.
class FactLines {
 public:
  explicit FactLines(TextConsole& console) : console_(console) {}

  FactLines& operator()(ColourRole role, std::string_view text) {
    // Only the first piece of a line places the cursor; later pieces continue where the one before
    // ended.
    if (!started_) console_.PlaceCursor(row_, LineColumn);
    started_ = true;
    SelectColours(console_, role);
    console_.Print(text, false);
    return *this;
  }

  // An empty line is only a line end.
  void EndLine() {
    // The row is counted here as well as moved on the console, because the next first piece places
    // the cursor by row_.
    console_.Print("", true);
    ++row_;
    started_ = false;
  }

 private:
  TextConsole& console_;
  int row_ = FirstRow;
  bool started_ = false;
};

bool HasPlace(const TemperatureSet& set) {
  // An empty place and one made of blanks, such as the default " ", both count as none.
  return set.place.find_last_not_of(' ') != std::string::npos;
}

void TemperatureLines(FactLines& line, const TemperatureSet& set) {
  line(Wording, "Average Low Temperature -- January: ")(Fact, FormatPicture("###", set.januaryLow))
      (Fact, DegreeMark)(Wording, "July: ")(Fact, FormatPicture("###", set.julyLow))(Fact, DegreeMark);
  // The place follows the low temperatures only, and is left out for an unlabelled set.
  if (HasPlace(set)) line(Emphasis, "(" + set.place + ")");
  line.EndLine();
  line(Wording, "Average High Temperature - January: ")(Fact, FormatPicture("###", set.januaryHigh))
      (Fact, DegreeMark)(Wording, "July: ")(Fact, FormatPicture("###", set.julyHigh))(Fact, DegreeMark);
  line.EndLine();
}

double PersonsPerSquareMile(const StateFacts& facts) {
  // Divided as doubles so the fraction survives until formatting: 1000 people on 300 square miles
  // give 3.33, where integers would give 3.
  return static_cast<double>(facts.population) / static_cast<double>(facts.landArea);
}
}  // namespace

void ShowStateFacts(TextConsole& console, const StateFacts& f) {
  FactLines line(console);
  line(Emphasis, f.name)(Wording, " abbreviation is ")(Fact, f.abbreviation)
      (Wording, ", and the capital is ")(Fact, f.capital);
  line.EndLine();
  line(Wording, "Became a State on ")(Fact, f.admittedOn)(Wording, ", ")(Fact, f.admittedYear)
      (Wording, ", and entered as State #")(Fact, std::to_string(f.admissionOrder));
  line.EndLine();
  line(Wording, "Population (1990 census) is ")(Fact, FormatPicture("##,###,###", f.population))
      (Wording, "; rank in population size is number ")(Fact, FormatPicture("##", f.populationRank));
  line.EndLine();
  // The blank that ends the picture separates the number from "square miles".
  line(Wording, "Land area is ")(Fact, FormatPicture("###,### ", f.landArea))
      (Wording, "square miles, and rank in land area is #")(Fact, f.landAreaRank)
      (Wording, ".  This is an");
  // The sentence runs on to the next row, whose text starts with a blank.
  line.EndLine();
  line(Wording, " average of ")(Fact, FormatPicture("####", PersonsPerSquareMile(f)))
      (Wording, " person(s) per square mile");
  line.EndLine();
  line(Wording, "Highest point is ")(Fact, f.highestPoint)(Wording, ", ")
      (Fact, FormatPicture("##,###", f.highestElevation))(Wording, " feet");
  line.EndLine();
  // The second EndLine in a row has no pieces before it and leaves row 12 empty.
  line.EndLine();
  line(Wording, "State bird is ")(Fact, f.bird)(Wording, ", and State flower is ")(Fact, f.flower);
  line.EndLine();
  line(Wording, "Nickname is the ")(Fact, f.nickname)(Wording, " State");
  line.EndLine();
  line.EndLine();
  TemperatureLines(line, f.firstTemperatures);
  // A single set ends on row 17; a second one takes rows 19 and 20 after an empty row 18.
  if (!HasPlace(f.secondTemperatures)) return;
  line.EndLine();
  TemperatureLines(line, f.secondTemperatures);
}

}  // namespace almanor

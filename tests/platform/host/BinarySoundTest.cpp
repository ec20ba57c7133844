// The program binary sounding its tunes through SDL, and holding up nothing for a sound
// server that never answers.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/ClockSound.h"
#include "platform/host/SdlSpeaker.h"
#include "tests/platform/host/HostCase.h"
#include "tests/platform/host/ScopedVariable.h"
#include "tests/platform/host/SilentServer.h"
#include "tests/platform/host/ToneAnalysis.h"
#include "tests/platform/host/TuneNotes.h"
#include "tests/support/TemporaryFolder.h"

namespace almanor {
namespace {

using testing::ReadWholeFile;

const double TickSeconds = static_cast<double>(TickNanoseconds) / 1e9;
// The program holds its notes by its own tick waits; a wait returns a few milliseconds late at
// most, unless the machine is so busy that the test cannot tell: it then runs again.
const double HeldWithin = 0.08 * TickSeconds;
constexpr int Attempts = 5;

std::vector<testing::HeardNote> Heard(const std::string& capture) {
  return testing::FindNotes(testing::ReadSamples(ReadWholeFile(capture)), SdlSpeaker::SampleRate);
}

// Whatever the machine's load, every note sounds at its frequency, measured over the note.
void ExpectFrequencies(const std::vector<testing::HeardNote>& heard, const std::vector<int>& tune,
                       const char* which) {
  ASSERT_EQ(heard.size(), tune.size()) << which;
  for (std::size_t i = 0; i < tune.size(); ++i)
    EXPECT_NEAR(heard[i].hertz, tune[i], tune[i] * 0.02) << which << ", note " << i;
}

// The notes that did not last their tick, one a line.
std::string LengthFaults(const std::vector<testing::HeardNote>& heard, const char* which) {
  std::string faults;
  for (std::size_t i = 0; i < heard.size(); ++i)
    if (std::abs(heard[i].seconds - TickSeconds) > HeldWithin)
      faults += std::string(which) + ", note " + std::to_string(i) + ": " +
                std::to_string(heard[i].seconds) + " s\n";
  return faults;
}

TEST(BinarySound, BothTunesSoundAtTheirFrequenciesEveryNoteForItsTick) {
  testing::TemporaryFolder folder;
  const std::string capture = (folder / "speaker.raw").string();
  testing::ScopedVariable named("ALMANOR_TEST_CAPTURE", capture);
  std::string faults = "not run";
  for (int attempt = 0; attempt < Attempts && !faults.empty(); ++attempt) {
    ASSERT_EQ(testing::RunHostCase("sound"), 0);
    const auto opening = Heard(capture + ".opening"), farewell = Heard(capture);
    ExpectFrequencies(opening, testing::OpeningTune, "the opening tune");
    ExpectFrequencies(farewell, testing::ClosingTune, "the farewell tune");
    if (::testing::Test::HasFailure()) return;
    // The farewell tune's last note sounds whole though the program ends right after it.
    faults = LengthFaults(opening, "the opening tune") + LengthFaults(farewell, "the farewell tune");
  }
  EXPECT_EQ(faults, "") << "in every one of " << Attempts << " runs";
}

TEST(BinarySound, ASoundServerThatNeverAnswersHoldsUpNeitherTheMenuNorTheEnd) {
  testing::SilentServer server;
  testing::ScopedVariable pulse("PULSE_SERVER", "tcp:" + server.Address());
  EXPECT_EQ(testing::RunHostCase("silent-sound-server"), 0);
}

}  // namespace
}  // namespace almanor

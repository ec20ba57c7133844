// The program binary sounding its tunes through SDL, captured across every opening of the
// device, on an idle machine and on one whose every core is busy; and holding up nothing for
// a sound server that never answers.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/host/SdlSpeaker.h"
#include "tests/platform/host/HostCase.h"
#include "tests/platform/host/PipeCapture.h"
#include "tests/platform/host/ScopedVariable.h"
#include "tests/platform/host/SilentServer.h"
#include "tests/platform/host/ToneAnalysis.h"
#include "tests/platform/host/TuneNotes.h"
#include "tests/support/BusyCores.h"

namespace almanor {
namespace {

constexpr double NoteWithin = 0.05;  // of a tick

TEST(BinarySound, EveryNoteLastsItsTickTheFirstIncludedIdleAndWithEveryCoreBusy) {
  // The opening tune; the same after more than a second of silence, from the device opened
  // again; the farewell tune.
  const std::vector<std::vector<int>> tunes = {testing::OpeningTune, testing::OpeningTune, testing::ClosingTune};
  for (const bool busy : {false, true}) {
    testing::PipeCapture capture;
    testing::ScopedVariable named("ALMANOR_TEST_CAPTURE", capture.Path().string());
    std::optional<testing::BusyCores> load;
    if (busy) load.emplace();
    ASSERT_EQ(testing::RunHostCase("sound"), 0) << (busy ? "busy" : "idle");
    load.reset();
    const auto heard = testing::FindNotes(capture.Samples(), SdlSpeaker::SampleRate);
    EXPECT_EQ(testing::TunesHeardDiffer(heard, tunes, NoteWithin), "") << (busy ? "with every core busy" : "idle");
  }
}

TEST(BinarySound, ASoundServerThatNeverAnswersHoldsUpNeitherTheMenuNorTheEnd) {
  testing::SilentServer server;
  testing::ScopedVariable pulse("PULSE_SERVER", "tcp:" + server.Address());
  EXPECT_EQ(testing::RunHostCase("silent-sound-server"), 0);
}

}  // namespace
}  // namespace almanor

// The fuzz target's seeds and the picture fixtures go through the fuzz target in every
// test build too.

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/pictures/PcxTestFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace almanor {
namespace {

TEST(PictureFuzzTarget, RunsCleanOverItsSeeds) {
  const std::filesystem::path source(ALMANOR_SOURCE_DIR);
  int seeds = 0;
  for (const auto* folder : {"tests/fuzz/corpus", "tests/fixtures/pictures"})
    for (const auto& entry : std::filesystem::directory_iterator(source / folder)) {
      const auto bytes = testing::ReadFileBytes(entry.path());
      EXPECT_EQ(LLVMFuzzerTestOneInput(bytes.data(), bytes.size()), 0) << entry.path();
      ++seeds;
    }
  EXPECT_GT(seeds, 4);
}

}  // namespace
}  // namespace almanor

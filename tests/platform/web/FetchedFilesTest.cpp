// Files fetched as the program first looks for them: once each, a missing file once, an
// unreachable one again at the next look, and nothing but plain DOS names asked of the site.

#include "platform/web/FetchedFiles.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "platform/posix/PosixFiles.h"
#include "tests/support/TemporaryFolder.h"

namespace almanor {
namespace {

// A site that answers from a table and notes each name it is asked for. The members are built in
// this order, so the folder exists before the search path names it. The callback holds this, so a
// Site has to stay where it was built.
struct Site {
  testing::TemporaryFolder local;
  PosixFiles files{PosixFiles::SearchPath{local.Path().string()}};
  std::map<std::string, FetchedFiles::Fetch> answers;
  std::vector<std::string> asked;
  FetchedFiles fetched{files, [this](const std::string& name) {
                         asked.push_back(name);
                         // Looking with contains first keeps the index operator from adding an
                         // entry for a name the test never set.
                         const auto answer = answers.contains(name) ? answers[name] : FetchedFiles::Fetch::Missing;
                         // The file has to lie in the searched folder before the callback returns
                         // Fetched, because the look then goes on there.
                         if (answer == FetchedFiles::Fetch::Fetched) testing::WriteWholeFile(local / name, "PCX");
                         return answer;
                       }};
};

TEST(FetchedFiles, FetchesEachFileAtTheFirstLookOnly) {
  Site site;
  site.answers["CA.PCX"] = FetchedFiles::Fetch::Fetched;
  const auto found = site.fetched.FindFirst("CA.PCX");
  ASSERT_TRUE(found);
  EXPECT_EQ(found->size, 3u);
  const int handle = site.fetched.OpenForReading("ca.pcx");
  ASSERT_GE(handle, 0);
  // One byte more than the file holds, so that the read has to stop at the file's end and report
  // 3.
  std::uint8_t bytes[4] = {};
  EXPECT_EQ(site.fetched.Read(handle, bytes, sizeof bytes), 3);
  site.fetched.Close(handle);
  EXPECT_EQ(site.asked, (std::vector<std::string>{"CA.PCX"})) << "the name as the site has it, once";
}

TEST(FetchedFiles, AMissingFileIsAskedForOnceAnUnreachableOneAgain) {
  Site site;
  site.answers["XX.PCX"] = FetchedFiles::Fetch::Missing;
  site.answers["TX.PCX"] = FetchedFiles::Fetch::Unreachable;
  EXPECT_FALSE(site.fetched.FindFirst("XX.PCX"));
  EXPECT_FALSE(site.fetched.FindFirst("XX.PCX"));
  EXPECT_LT(site.fetched.OpenForReading("XX.PCX"), 0);
  EXPECT_FALSE(site.fetched.FindFirst("TX.PCX"));
  site.answers["TX.PCX"] = FetchedFiles::Fetch::Fetched;  // the network is back
  EXPECT_TRUE(site.fetched.FindFirst("TX.PCX"));
  EXPECT_TRUE(site.fetched.FindFirst("TX.PCX"));
  // Three looks for XX.PCX cost one request, opening included. TX.PCX costs two: the unreachable
  // answer is not remembered, the fetched one is.
  EXPECT_EQ(site.asked, (std::vector<std::string>{"XX.PCX", "TX.PCX", "TX.PCX"}));
}

TEST(FetchedFiles, AsksTheSiteForPlainDosNamesOnly) {
  Site site;
  // Refused in turn for a parent folder, a folder, a stem over eight characters, an extension over
  // three, no name, no stem, a dot without an extension, and a space.
  for (const char* name : {"../index.html", "maps/CA.PCX", "LONGERNAME.PCX", "CA.PCXX", "", ".PCX", "CA.", "C A.PCX"})
    EXPECT_FALSE(site.fetched.FindFirst(name)) << name;
  EXPECT_TRUE(site.asked.empty());
  // The site has neither file, so only the names asked for matter: an extension is optional, and
  // letters are put in capitals.
  site.fetched.FindFirst("README");
  site.fetched.FindFirst("a_b-1.x");
  EXPECT_EQ(site.asked, (std::vector<std::string>{"README", "A_B-1.X"}));
}

}  // namespace
}  // namespace almanor

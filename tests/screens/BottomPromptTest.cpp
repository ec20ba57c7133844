/*
 * Drives BottomPrompt directly and checks where each prompt form stands, which Answer a key
 * yields, and what remains on the screen and at the printer. The fixture draws the frame and a
 * marker word in the body; its helper then queues a hook and one key before calling the prompt.
 * The tests compare the cells copied by that hook with the live screen after the call has
 * returned.
 */
#include "screens/BottomPrompt.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "kit/ScreenKit.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/ScreenChecks.h"

namespace almanor {
namespace {

using testing::ProgramRun;

constexpr std::string_view Question = testing::PrintQuestion;
const std::string Blanks(80, ' ');

struct BottomPromptTest : ::testing::Test {
  ProgramRun run;
  HeadlessPlatform& p = run.platform;
  ProgramContext& ctx = run.ctx;
  std::optional<Answer> answer;

  void SetUp() override {
    ctx.texts = {"Almanor -- v 1.03", "Maker", "Notice", "Street", "Town"};
    // With the chime off, the speaker log stays empty until a test turns the switch on.
    ctx.chimeSwitch = false;
    ScreenFrame(ctx);
    ctx.platform.console.PlaceCursor(12, 3);
    ctx.platform.console.Print("body", false);
  }
  // Runs the prompt with one answer and keeps the screen as it was while the prompt waited.
  TextScreenModel::Cells AnswerWith(PromptForm form, bool keepBody, KeyPress key) {
    TextScreenModel::Cells waiting{};
    // The hook is queued ahead of the key, so it copies the screen after the prompt is drawn and
    // before the answer can change it.
    run.keys.Then([&] { waiting = p.Moment(); });
    run.keys.Key(key);
    answer = BottomPrompt(ctx, form, keepBody);
    EXPECT_TRUE(run.keys.Exhausted());
    return waiting;
  }
};

TEST_F(BottomPromptTest, PlainFormStandsOnRow23WithTheEscapeHint) {
  const auto waiting = AnswerWith(PromptForm::Plain, true, {13, 0});
  const std::string line = std::string(Question) + " - <Esc> to Quit ";
  // The question's 49 characters and the hint's 17 make 66; with 6 blanks before and 8 after they
  // fill the 80 columns.
  ASSERT_EQ(line.size(), 66u);
  EXPECT_EQ(testing::RowIn(waiting, 23), std::string(6, ' ') + line + std::string(8, ' '));
  // Cells count from 0, rows and columns from 1: row 23, column 7 is 22 * 80 + 6, and the last of
  // the 66 characters is at offset 71.
  EXPECT_EQ(CellAttribute(waiting[22 * 80 + 6]), 14);
  EXPECT_EQ(CellAttribute(waiting[22 * 80 + 71]), 14);
  EXPECT_EQ(testing::RowIn(waiting, 24), Blanks);
  EXPECT_EQ(answer, Answer::Return);
  EXPECT_EQ(p.Text(12, 3, 4), "body") << "the body is kept";
  EXPECT_EQ(p.RowText(23).substr(6, 66), line) << "the question stays after the answer";
}

TEST_F(BottomPromptTest, ListFormStandsOnRow24FromColumn16AndAcceptsEscape) {
  const auto waiting = AnswerWith(PromptForm::List, true, {27, 0});
  EXPECT_EQ(testing::RowIn(waiting, 24), std::string(15, ' ') + std::string(Question) + std::string(16, ' '));
  EXPECT_EQ(CellAttribute(waiting[23 * 80 + 15]), 14);
  EXPECT_EQ(testing::RowIn(waiting, 23), Blanks);
  EXPECT_EQ(testing::RowIn(waiting, 25), Blanks);
  EXPECT_EQ(answer, Answer::Escape);
}

TEST_F(BottomPromptTest, PictureFormWithoutAPictureFileLooksLikeTheListForm) {
  ctx.shownState.abbreviation = "CA";  // no CA.PCX in the test's directory
  const auto list = AnswerWith(PromptForm::List, true, {13, 0});
  const auto picture = AnswerWith(PromptForm::Picture, true, {0, scan::F10});
  EXPECT_TRUE(list == picture);
  EXPECT_EQ(answer, Answer::FunctionKey) << "F10 is reported like F1";
}

TEST_F(BottomPromptTest, WithoutKeepBodyTheBodyIsBlankedAfterTheAnswer) {
  AnswerWith(PromptForm::List, false, {'n', 0});
  for (int row = 5; row <= 24; ++row) EXPECT_EQ(p.RowText(row), Blanks) << "row " << row;
  EXPECT_NE(p.RowText(2), Blanks) << "the header stays";
  EXPECT_EQ(answer, Answer::No);
}

TEST_F(BottomPromptTest, YesBlanksThePromptRowAndPrintsTheScreenWithoutIt) {
  AnswerWith(PromptForm::List, true, {'y', 0});
  // The prompt row has to be blanked before the screen goes to the printer, or the question would
  // turn up in the job.
  EXPECT_EQ(p.RowText(24), Blanks);
  ASSERT_EQ(p.printer.jobs.size(), 1u);
  const std::string& job = p.printer.jobs[0];
  EXPECT_EQ(job.find("Print this Screen"), std::string::npos);
  EXPECT_NE(job.find("  body"), std::string::npos);
  EXPECT_EQ(answer, Answer::Yes);
}

TEST_F(BottomPromptTest, PlainFormYesBlanksRow23) {
  AnswerWith(PromptForm::Plain, true, {'Y', 0});
  EXPECT_EQ(p.RowText(23), Blanks);
  EXPECT_EQ(p.printer.jobs.size(), 1u);
}

TEST_F(BottomPromptTest, TheKeyAtThePrinterMessageDoesNotReplaceTheAnswer) {
  // Status 0 brings up the printer message, which uses up the three keys after the y. Escape and
  // F1 would be answers of their own at the prompt, so a result of Yes shows that the first key
  // was kept.
  p.printer.status = 0;
  run.keys.Type("y");
  run.keys.Escape();
  run.keys.Key({0, scan::F1});
  run.keys.Escape();
  EXPECT_EQ(BottomPrompt(ctx, PromptForm::Picture, true), Answer::Yes);
  EXPECT_TRUE(run.keys.Exhausted());
  EXPECT_TRUE(p.printer.bytes.empty());
}

TEST_F(BottomPromptTest, TheTuneSoundsBeforeTheWaitOnlyWhileTheChimeIsOn) {
  AnswerWith(PromptForm::List, true, {13, 0});
  EXPECT_TRUE(p.speaker.log.empty());
  ctx.chimeSwitch = true;
  std::size_t tonesBeforeKey = 0;
  // Counting inside the hook proves that the tones came before the key was read, not merely during
  // the call.
  run.keys.Then([&] { tonesBeforeKey = p.speaker.log.size(); });
  run.keys.Return();
  BottomPrompt(ctx, PromptForm::List, true);
  EXPECT_EQ(tonesBeforeKey, 6u);
  EXPECT_EQ(p.speaker.log.front().hertz, 200);
}

}  // namespace
}  // namespace almanor

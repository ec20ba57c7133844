/*
 * Runs the program's start-up on a headless platform with the given printer, answers its three
 * printer prompts from a key script and reports each thing that went wrong as a line of text, so
 * an empty result means success. Callbacks placed between the keys look at the screen and measure
 * real time.
 */
#include "tests/platform/host/ReadinessChecks.h"

#include <sstream>
#include <string_view>

#include "app/StartUp.h"
#include "platform/headless/HeadlessPlatform.h"
#include "records/ProgramContext.h"

namespace almanor::testing {

namespace {
constexpr std::string_view TurnPrinterOn = "Turn Printer ON! (Press <Return>)";
}  // namespace

std::string ThreeChecksEachWithin(Printer& printer, std::chrono::steady_clock::duration limit) {
  using Steady = std::chrono::steady_clock;
  HeadlessPlatform headless;
  Platform services{headless.screen,  headless.keys, headless.probes, headless.probes,  headless.clock,
                    headless.speaker, printer,       headless.files,  headless.graphics};
  ProgramContext ctx{services};
  std::ostringstream found;
  const auto shown = [&] { return headless.Text(23, 21, 33) == TurnPrinterOn; };
  headless.keys.Type("4\r");
  // Each check follows the key that answered the one before; the virtual clock plays the chime.
  auto since = Steady::now();
  for (int check = 1; check <= 3; ++check) {
    headless.keys.Then([&, check] {
      const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Steady::now() - since);
      if (!shown()) found << "check " << check << " did not prompt\n";
      if (took > limit) found << "check " << check << " took " << took.count() << " ms\n";
      // Restarted after the verdict so that each check is timed alone; the first span also covers
      // the start-up before the first prompt.
      since = Steady::now();
    });
    headless.keys.Return();
  }
  headless.keys.Then([&] {
    if (shown()) found << "a fourth check\n";
  });
  // Running out of scripted keys is an expected way out of StartUp; keys left over mean that it
  // ended early.
  try {
    StartUp(ctx);
  } catch (const ScriptExhausted&) {
  }
  if (!headless.keys.Exhausted()) found << "the program stopped before the checks were answered\n";
  return found.str();
}

}  // namespace almanor::testing

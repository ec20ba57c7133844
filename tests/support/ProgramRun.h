#pragma once
// Runs the whole program from StartUp on the headless platform with a key script.

#include <optional>
#include <string>

#include "platform/headless/HeadlessPlatform.h"
#include "records/ProgramContext.h"

namespace almanor::testing {

struct ProgramRun {
  explicit ProgramRun(std::string directory = ".") : platform(std::move(directory)) {}

  // Runs until the program ends or waits for a key the script does not have.
  void Start();
  // Start(), and a test failure unless the program ended.
  int RunToExit();

  HeadlessPlatform platform;
  ProgramContext ctx{platform.Services()};
  ScriptedKeyboard& keys = platform.keys;
  std::optional<int> exitStatus;
  bool waitingForKey = false;
};

}  // namespace almanor::testing

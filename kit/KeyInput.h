#pragma once
// The menu selector with its clock, the lock indicators and the answer-key prompt.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ClockSound.h"
#include "records/ProgramContext.h"

namespace almanor {

// Answers KeyPrompt leaves in KeyCode.
namespace key_code {
constexpr std::uint16_t Yes = 89;
constexpr std::uint16_t No = 78;
constexpr std::uint16_t Quit = 81;
constexpr std::uint16_t Return = 13;
constexpr std::uint16_t Escape = 27;
constexpr std::uint16_t FunctionKey = 251;  // F1 or F10
}  // namespace key_code

void MenuSelector(ProgramContext& ctx, const std::vector<std::string>& items, std::int16_t& choice,
                  int column, int row);
std::string MenuClock(TimeOfDay time);
void LockIndicators(ProgramContext& ctx);
void KeyPrompt(ProgramContext& ctx);

}  // namespace almanor

#include "platform/host/JobKeeper.h"

#include <locale.h>
#include <string.h>

#include <algorithm>
#include <cstdlib>

#include "platform/host/EscapedText.h"
#include "platform/host/KeptJob.h"

namespace almanor {

namespace {

constexpr const char* StateHomeVariable = "XDG_STATE_HOME";
constexpr const char* HomeVariable = "HOME";
constexpr const char* DefaultStateHome = ".local/state";
constexpr const char* StateFolderName = "almanor";

// The reason in plain English whatever the user's language: the notice is ASCII.
std::string Reason(std::error_code error) {
  const locale_t plain = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  std::string text = plain ? ::strerror_l(error.value(), plain) : error.message();
  if (plain) ::freelocale(plain);
  return text;
}

// A job's pages are its form feeds: "1 page", "2 pages".
std::string Pages(std::string_view job) {
  const auto pages = std::max<std::ptrdiff_t>(1, std::count(job.begin(), job.end(), '\f'));
  return std::to_string(pages) + (pages == 1 ? " page" : " pages");
}

KeptJob KeepIn(const std::filesystem::path& folder, std::string_view job) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) return {std::nullopt, error};
  return KeepJob(folder, job);
}

}  // namespace

JobKeeper::JobKeeper(std::vector<std::filesystem::path> folders, StatusNotice& notice)
    : folders_(std::move(folders)), notice_(notice) {}

void JobKeeper::Keep(std::string_view job, int jobNumber) {
  std::string reasons;
  std::string firstReason;
  for (const std::filesystem::path& folder : folders_) {
    const KeptJob kept = KeepIn(folder, job);
    if (kept.file) return;
    const std::string reason = Reason(kept.error);
    if (firstReason.empty()) firstReason = reason;
    reasons += (reasons.empty() ? "" : "; ") + EscapedText(folder.string()) + ": " + reason;
  }
  const std::string number = std::to_string(jobNumber);
  notice_.Post("Print job " + number + " (" + Pages(job) + ") lost: no folder could keep it (" +
               firstReason + ")");
  lost_.push_back("print job " + number + " (" + Pages(job) + ", " + std::to_string(job.size()) +
                  " bytes) could not be printed or kept: " + reasons);
}

std::vector<std::filesystem::path> HostKeepFolders() {
  std::vector<std::filesystem::path> folders = {"."};
  // A relative state folder does not count, as with every XDG folder.
  const char* stateHome = std::getenv(StateHomeVariable);
  const char* home = std::getenv(HomeVariable);
  if (stateHome && std::filesystem::path(stateHome).is_absolute())
    folders.push_back(std::filesystem::path(stateHome) / StateFolderName);
  else if (home && *home)
    folders.push_back(std::filesystem::path(home) / DefaultStateHome / StateFolderName);
  return folders;
}

}  // namespace almanor

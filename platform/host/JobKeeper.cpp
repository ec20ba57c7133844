/*
 * Writes each job as a draft before printing and, when printing fails, turns that draft into a
 * kept file. Prepare walks the folders until one takes the job; Keep names the draft, and on
 * failure resumes the walk after that draft's folder. The reasons gathered on the way travel in
 * the PreparedJob, so a lost job can be explained by both steps' failures.
 */
#include "platform/host/JobKeeper.h"

#include <locale.h>
#include <string.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "platform/host/EscapedText.h"

namespace almanor {

namespace {

constexpr const char* StateHomeVariable = "XDG_STATE_HOME";
constexpr const char* HomeVariable = "HOME";
constexpr const char* DefaultStateHome = ".local/state";
constexpr const char* StateFolderName = "almanor";

// The reason in plain English whatever the user's language: the notice is ASCII.
std::string Reason(std::error_code error) {
  // If no "C" locale can be made, the library's own message serves. The text is copied into a
  // string before the locale is freed.
  const locale_t plain = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  std::string text = plain ? ::strerror_l(error.value(), plain) : error.message();
  if (plain) ::freelocale(plain);
  return text;
}

// A job's pages are its form feeds: "1 page", "2 pages".
std::string Pages(std::string_view job) {
  // A job without a form feed still counts as one page.
  const auto pages = std::max<std::ptrdiff_t>(1, std::count(job.begin(), job.end(), '\f'));
  return std::to_string(pages) + (pages == 1 ? " page" : " pages");
}

WrittenDraft DraftIn(const std::filesystem::path& folder, std::string_view job) {
  std::error_code error;
  // A folder that already exists is no error here.
  std::filesystem::create_directories(folder, error);
  if (error) return {std::nullopt, error};
  return WriteDraft(folder, job);
}

// The first reason is kept bare for the short notice, while the full list grows by folder: ".:
// Permission denied; /var/x: No space left on device".
void AddReason(PreparedJob& prepared, const std::filesystem::path& folder, std::error_code error) {
  const std::string reason = Reason(error);
  if (prepared.firstReason.empty()) prepared.firstReason = reason;
  prepared.reasons += (prepared.reasons.empty() ? "" : "; ") + EscapedText(folder.string()) + ": " + reason;
}

}  // namespace

JobKeeper::JobKeeper(std::vector<std::filesystem::path> folders, StatusNotice& notice)
    : folders_(std::move(folders)), notice_(notice) {}

// When no folder takes the job, prepared.draft is left as it was, so it must be empty on entry for
// the caller to see the failure.
void JobKeeper::DraftFrom(std::size_t first, std::string_view job, PreparedJob& prepared) {
  for (std::size_t folder = first; folder < folders_.size(); ++folder) {
    WrittenDraft written = DraftIn(folders_[folder], job);
    if (written.draft) {
      prepared.draft.emplace(std::move(*written.draft));
      prepared.folder = folder;
      return;
    }
    AddReason(prepared, folders_[folder], written.error);
  }
}

PreparedJob JobKeeper::Prepare(std::string_view job, int jobNumber) {
  PreparedJob prepared{jobNumber, Pages(job), job.size(), std::nullopt, 0, {}, {}};
  DraftFrom(0, job, prepared);
  return prepared;
}

std::optional<std::filesystem::path> JobKeeper::Keep(PreparedJob& prepared, std::string_view job) {
  // Each round either names the draft and returns, or drops it and drafts anew in a later folder.
  // The folder index only rises, so the loop ends; a job that never had a draft goes straight to
  // the loss below.
  while (prepared.draft) {
    if (const int number = prepared.draft->Name()) {
      char name[JobDraft::NameSize];
      FormatKeptName(name, number);
      return FolderOf(prepared) / name;
    }
    // errno still holds Name()'s failure, so it is read before other calls can change it.
    AddReason(prepared, FolderOf(prepared), std::error_code(errno, std::generic_category()));
    // Removes the hidden file from the folder that failed before another is tried.
    prepared.draft.reset();
    DraftFrom(prepared.folder + 1, job, prepared);
  }
  notice_.Post("Print job " + std::to_string(prepared.number) + " (" + prepared.pages +
               ") lost: no folder could keep it (" + prepared.firstReason + ")");
  lost_.push_back(LostLine(prepared));
  return std::nullopt;
}

std::string JobKeeper::LostLine(const PreparedJob& prepared) {
  return "print job " + std::to_string(prepared.number) + " (" + prepared.pages + ", " +
         std::to_string(prepared.bytes) + " bytes) could not be printed or kept: " + prepared.reasons;
}

std::vector<std::filesystem::path> HostKeepFolders() {
  std::vector<std::filesystem::path> folders = {"."};
  // A relative state folder does not count, as with every XDG folder.
  const char* stateHome = std::getenv(StateHomeVariable);
  const char* home = std::getenv(HomeVariable);
  // An unset, empty or relative XDG_STATE_HOME falls through to HOME; with neither usable, the
  // current folder is the only one.
  if (stateHome && std::filesystem::path(stateHome).is_absolute())
    folders.push_back(std::filesystem::path(stateHome) / StateFolderName);
  else if (home && *home)
    folders.push_back(std::filesystem::path(home) / DefaultStateHome / StateFolderName);
  return folders;
}

}  // namespace almanor

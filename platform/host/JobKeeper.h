#pragma once
// Keeps the print jobs the printer could not take: each goes whole into the first folder that
// takes it. A job no folder takes is lost, and the user hears of it twice: at once, through
// the status notice, and at the end of the run from the list of lost jobs.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/KeptJob.h"
#include "platform/model/StatusNotice.h"

namespace almanor {

// A job written aside before it goes to the printer, so that keeping it later only names it.
struct PreparedJob {
  int number = 0;     // the run's jobNumber-th, counted from 1
  std::string pages;  // "1 page", "2 pages"
  std::size_t bytes = 0;
  std::optional<JobDraft> draft;  // none: no folder could take the job
  std::size_t folder = 0;         // the draft's, among the keeper's folders
  std::string reasons;            // why the folders before it could not take the job
  std::string firstReason;
};

class JobKeeper {
 public:
  // Folders in the order they are tried; a missing one is created when a job needs it.
  JobKeeper(std::vector<std::filesystem::path> folders, StatusNotice& notice);

  // The job's draft in the first folder that takes it whole.
  PreparedJob Prepare(std::string_view job, int jobNumber);
  // A prepared job the printer did not take: its draft takes its name, or the folders after
  // the draft's are tried. A job none takes is lost, and the user told. Answers the file.
  std::optional<std::filesystem::path> Keep(PreparedJob& prepared, std::string_view job);
  const std::filesystem::path& FolderOf(const PreparedJob& prepared) const { return folders_.at(prepared.folder); }
  // One line for each job that could be kept nowhere, naming the job and each folder's reason.
  const std::vector<std::string>& LostJobs() const { return lost_; }
  // The line that names the job as lost, as LostJobs() has it.
  static std::string LostLine(const PreparedJob& prepared);

 private:
  // Drafts the job in the folders from `first` on, adding each refusal's reason.
  void DraftFrom(std::size_t first, std::string_view job, PreparedJob& prepared);

  std::vector<std::filesystem::path> folders_;
  StatusNotice& notice_;
  std::vector<std::string> lost_;
};

// This machine's folders: the current one, then the user's state folder for Almanor,
// $XDG_STATE_HOME/almanor (by default ~/.local/state/almanor) when there is one.
std::vector<std::filesystem::path> HostKeepFolders();

}  // namespace almanor

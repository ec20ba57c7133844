#pragma once
// Keeps the print jobs the printer could not take: each goes whole into the first folder that
// takes it. A job no folder takes is lost, and the user hears of it twice: at once, through
// the status notice, and at the end of the run from the list of lost jobs.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/model/StatusNotice.h"

namespace almanor {

class JobKeeper {
 public:
  // Folders in the order they are tried; a missing one is created when a job needs it.
  JobKeeper(std::vector<std::filesystem::path> folders, StatusNotice& notice);

  // The job is the run's jobNumber-th, counted from 1.
  void Keep(std::string_view job, int jobNumber);
  // One line for each job that could be kept nowhere, naming the job and each folder's reason.
  const std::vector<std::string>& LostJobs() const { return lost_; }

 private:
  std::vector<std::filesystem::path> folders_;
  StatusNotice& notice_;
  std::vector<std::string> lost_;
};

// This machine's folders: the current one, then the user's state folder for Almanor,
// $XDG_STATE_HOME/almanor (by default ~/.local/state/almanor) when there is one.
std::vector<std::filesystem::path> HostKeepFolders();

}  // namespace almanor

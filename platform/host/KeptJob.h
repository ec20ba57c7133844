#pragma once
// A print job that failed after the printer was found ready is kept whole in a file.

#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>

namespace almanor {

// Where a job was kept, or why the folder could not take it.
struct KeptJob {
  std::optional<std::filesystem::path> file;
  std::error_code error;  // when there is no file
};

// Writes the job's bytes, as sent, to ALMANOR-PRINT-n.TXT in the folder, n the first number
// whose file does not exist yet; an existing file is never overwritten. The file appears
// whole or not at all: the bytes go to a temporary file beside it, reach the disk, and only
// then take the name. A failed attempt leaves nothing behind.
KeptJob KeepJob(const std::filesystem::path& folder, std::string_view job);

}  // namespace almanor

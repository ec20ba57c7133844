#pragma once
// A print job that failed after the printer was found ready is kept whole in a file.

#include <filesystem>
#include <optional>
#include <string_view>

namespace almanor {

// Writes the job's bytes, as sent, to ALMANOR-PRINT-n.TXT in the directory, n the first
// number whose file does not exist yet. Answers the file, or nothing when none could be written.
std::optional<std::filesystem::path> KeepJob(const std::filesystem::path& directory,
                                             std::string_view job);

}  // namespace almanor

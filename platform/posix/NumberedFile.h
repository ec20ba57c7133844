#pragma once
// Files the program leaves for the user in a directory, numbered so that none is ever
// overwritten: PREFIX1SUFFIX, PREFIX2SUFFIX, ...

#include <filesystem>
#include <optional>
#include <string_view>

namespace almanor {

// Writes the bytes to the first numbered name that does not exist yet, created
// exclusively, so that a file appearing meanwhile is skipped too. Answers the file, or
// nothing when it could not be written whole (and then leaves none).
std::optional<std::filesystem::path> WriteNumberedFile(const std::filesystem::path& directory,
                                                       std::string_view prefix, std::string_view suffix,
                                                       std::string_view bytes);

}  // namespace almanor

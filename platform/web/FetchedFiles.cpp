/*
 * Puts a fetch in front of the two lookups by name, then lets the local files answer, whatever the
 * fetch gave. A name that is not plain is not asked of the site but is still looked up locally.
 */
#include "platform/web/FetchedFiles.h"

#include <cctype>
#include <optional>

namespace almanor {

namespace {

constexpr std::size_t LongestStem = 8, LongestExtension = 3;

bool NameCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-'; }

bool Plain(std::string_view part, std::size_t longest) {
  if (part.empty() || part.size() > longest) return false;
  for (const char c : part)
    if (!NameCharacter(c)) return false;
  return true;
}

// The name as the site has it; none for anything but a plain DOS name, which could reach
// elsewhere on the site.
std::optional<std::string> SiteName(std::string_view name) {
  const auto dot = name.find('.');
  const std::string_view stem = name.substr(0, dot);
  const std::string_view extension = dot == std::string_view::npos ? "" : name.substr(dot + 1);
  // The extension is all that follows the first dot, so "A.B.C" fails on its second dot, and "A."
  // fails on its empty extension.
  if (!Plain(stem, LongestStem) || (dot != std::string_view::npos && !Plain(extension, LongestExtension)))
    return std::nullopt;
  std::string site(name);
  // Capitals also make "a.dat" and "A.DAT" one entry in settled_.
  for (char& c : site) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return site;
}

}  // namespace

std::optional<Files::Found> FetchedFiles::FindFirst(std::string_view name) {
  Bring(name);
  return local_.FindFirst(name);
}

int FetchedFiles::OpenForReading(std::string_view name) {
  Bring(name);
  return local_.OpenForReading(name);
}

void FetchedFiles::Bring(std::string_view name) {
  const auto site = SiteName(name);
  if (!site || settled_.contains(*site)) return;
  if (fetch_(*site) != Fetch::Unreachable) settled_.insert(*site);
}

}  // namespace almanor

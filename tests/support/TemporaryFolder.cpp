/*
 * Ties a uniquely named folder to an object's lifetime, and reads and writes whole files in binary
 * mode, so that bytes are kept as they are.
 */
#include "tests/support/TemporaryFolder.h"

#include <stdlib.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace almanor::testing {

TemporaryFolder::TemporaryFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "almanor-test-XXXXXX").string();
  // mkdtemp replaces the X's in place, so the pattern must be writable and afterwards holds the
  // folder's real name.
  if (::mkdtemp(pattern.data()) == nullptr)
    throw std::runtime_error("cannot make a temporary folder");
  path_ = pattern;
}

TemporaryFolder::~TemporaryFolder() {
  // The overloads that take an error code do not report filesystem errors by throwing, which a
  // destructor must not do.
  std::error_code ignored;
  // A test may have taken the folder's own permissions away.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ignored);
  std::filesystem::remove_all(path_, ignored);
}

std::string ReadWholeFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void WriteWholeFile(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

}  // namespace almanor::testing

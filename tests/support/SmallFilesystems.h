#pragma once
// Small filesystems of a test's own, to fill and to make read-only: tmpfs mounts in a child
// process with a mount namespace of its own, so that nothing outside it sees them.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace almanor::testing {

enum class Access { ReadWrite, ReadOnly };
// The child's network: the machine's, or one of its own that has only its loopback.
enum class Network { Shared, OwnLoopback };

// Runs the check in a child process that may mount (a user namespace gives an ordinary user
// the right). The check answers its failures, one a line; empty means it passed. Nothing
// when this machine lets no test mount.
std::optional<std::string> WithOwnMounts(const std::function<std::string()>& check,
                                         Network network = Network::Shared);

// Inside such a check: a tmpfs of the given size over the folder; false when it fails.
bool MountTmpfs(const std::filesystem::path& folder, std::size_t bytes, Access access);

// Fills the filesystem of the folder until no more than `room` bytes are left.
void FillLeaving(const std::filesystem::path& folder, std::size_t room);

}  // namespace almanor::testing

#pragma once
// Numbered files a run keeps for itself in a shared folder (the temporary folder's spool files).
// A run holds a lock on each such file for as long as it lives. A file under one of those names
// that nobody holds — a regular file of this user, with one name, made more than a second ago
// (the maker locks it at once) — was left by a run that ended without removing it (killed, or
// crashed), and the name may be taken again; otherwise every such run would keep a number taken
// for good until none is left.

#include <string>

namespace services {

// Locks a file just made so that other runs see it held. False when the lock cannot be had.
[[nodiscard]] bool hold_file(int fd);

// The file under the name, opened (never through a link), locked and emptied, when it was left
// by a run that ended; -1 when it is held, another user's, not a plain file, or not there.
[[nodiscard]] int claim_abandoned_file(const std::string& path);

}  // namespace services

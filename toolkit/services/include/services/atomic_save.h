#pragma once
// Replacing a user's file safely: the bytes go to a new file in the same folder, which is
// flushed to the disk and then renamed over the old one. When any step fails the new file is
// removed and the old one stays exactly as it was. Every file the system writes over a user's
// file goes through here.

#include <cstddef>
#include <functional>
#include <string>

namespace services {

// What a writer gives back: 0 when every byte went out, the errno of the write that failed,
// or kSaveAbandoned when it gave up for a reason of its own (nothing the system said).
inline constexpr int kSaveAbandoned = -1;

// Writes every byte to the descriptor, resuming after a partial write or a signal. 0, or the
// errno of the write that failed (EIO for a write that took nothing without saying why).
[[nodiscard]] int write_fully(int fd, const void* data, std::size_t size);

// Writes the file at path through `write`, which gets the descriptor of the new file. When
// path is a symbolic link, the file it points to is replaced and the link stays. An existing
// file keeps its permission bits, and its owner and group as far as the system lets the user
// give them; a new one gets 0666 less the umask. Until it is complete the new file is the
// user's alone (0600), whatever bits it ends with. A folder, a file that is not a regular one and
// a file that is not writable are not replaced. 0 when the file is in place; otherwise the
// errno of the step that failed, or kSaveAbandoned when the writer gave up.
[[nodiscard]] int atomic_save(const std::string& path, const std::function<int(int fd)>& write);

// Test-only fault injection: the next save that reaches the step fails there with the given
// errno (EIO for 0 or less), once. Nothing but tests arms it.
enum class SaveStep { none, create, write, permissions, sync, close, rename };
void atomic_save_fault(SaveStep step, int error_code);

}  // namespace services

#pragma once
// Unbuffered binary and text files behind small integer handles (slots 0 to 99). Every read,
// write and seek is exactly one system call.

#include <string_view>

#include "services/fixed_text.h"

namespace services {

inline constexpr int kFileSlots = 100;
// FileOpenMode
inline constexpr int kFileRead = 0;
inline constexpr int kFileCreate = 1;
inline constexpr int kFileReadWrite = 2;
// FileSeekOrigin
inline constexpr int kSeekStart = 0;
inline constexpr int kSeekCurrent = 1;
inline constexpr int kSeekEnd = 2;

// Public routines: they report status 1 (open) or 2 (read, write, seek) under their own name.
void IFileOpen(std::string_view name, int mode, int& handle);
void IFileReadChar(int handle, TextRef text, int count, int& count_read);
void IFileRead(int handle, void* buffer, int count, int& count_read, int swap_width = 0);
void IFileWriteChar(int handle, std::string_view text, int count, int& count_written);
void IFileWrite(int handle, const void* buffer, int count, int& count_written, int swap_width = 0);
void IFileSeek(int handle, int& offset, int origin);
void IFileCloseHandle(int handle);

// Handle routines: the system call alone; status is the errno value, 0 on success.
void FileHandleOpen(int mode, int& handle, int& status, const char* name);
void FileHandleClose(int handle);
void FileHandleRead(int handle, void* buffer, int count, int& count_read, int& status);
void FileHandleReadSwapped(int handle, void* buffer, int count, int& count_read, int swap_width,
                           int& status);
void FileHandleWrite(int handle, const void* buffer, int count, int& count_written, int& status);
void FileHandleWriteSwapped(int handle, void* buffer, int count, int& count_written,
                            int swap_width, int& status);
void FileHandleSeek(int handle, int& distance, int origin, int& status);

// Test-only fault injection: the n-th read (or write) from now fails with the given errno.
// 0 switches it off. Nothing but tests arms it.
void file_fault_fail_read(int nth, int error_code);
void file_fault_fail_write(int nth, int error_code);

}  // namespace services

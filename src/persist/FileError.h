#pragma once

#include <string>

#include "Errors.h"

namespace orv {

// A failed file operation, with the runtime's own texts: "File not found",
// "Invalid filename", "File access denied", "Disk full", "I/O error %d".
class FileError : public OrvError {
public:
  FileError(const std::string& message, int errorCode)
      : OrvError(message), m_errorCode(errorCode) {}
  // The system's error number the message was made from.
  int ErrorCode() const { return m_errorCode; }

private:
  int m_errorCode;
};

// The error for an errno value from an operation on `path` (UTF-8). A missing
// file is told apart from a missing folder by looking at the path's folder.
FileError InOutErrorFromErrno(int err, const std::string& path);

// "Invalid filename": a name no file can have (a zero byte in it).
FileError InvalidFilenameError();

// The disk (or the user's quota, or the file-size limit) has no room left.
bool IsDiskFull(const FileError& error);

#ifdef _WIN32
// The same for a Win32 or CRT error number (GetLastError()).
FileError InOutErrorFromWin32(unsigned long code);
#endif

}  // namespace orv

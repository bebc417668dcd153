/*
 * Turns errno values and Win32 codes into FileError objects that carry one of a few fixed texts
 * and the original number. Where errno has one value for a missing file and a missing folder, the
 * folder is looked up to tell them apart; Win32 has a code for each. IsDiskFull later recognises
 * an error by its text, so the constants serve as both message and category.
 */
#include "FileError.h"

#include <cerrno>
#include <string>
#include <string_view>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace orv {

namespace {

constexpr const char* kFileNotFound = "File not found";
constexpr const char* kInvalidFilename = "Invalid filename";
constexpr const char* kAccessDenied = "File access denied";
constexpr const char* kDiskFull = "Disk full";

std::string OtherError(long code) { return "I/O error " + std::to_string(code); }

// ENOENT means a missing file only when the folder it should be in exists;
// otherwise the name itself is unusable, as Windows reports ERROR_PATH_NOT_FOUND.
bool FolderOfExists(const std::string& path) {
#ifdef _WIN32
  (void)path;
  return true;
#else
  // The last slash splits off the folder: "saves/a.orv" gives "saves". A bare "a.orv" belongs to
  // the current folder, and "/a.orv" needs its own case because the substring would be empty, a
  // path stat rejects.
  const auto slash = path.find_last_of('/');
  std::string folder;
  if (slash == std::string::npos) folder = ".";
  else if (slash == 0) folder = "/";
  else folder = path.substr(0, slash);
  struct stat st {};
  return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
#endif
}

}  // namespace

FileError InOutErrorFromErrno(int err, const std::string& path) {
  switch (err) {
    case ENOENT:
      return FileError(FolderOfExists(path) ? kFileNotFound : kInvalidFilename, err);
#ifndef _WIN32
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return FileError(kInvalidFilename, err);
    case EDQUOT:
#endif
    case ENOSPC:
    case EFBIG:  // past the file-size limit (ulimit -f)
      return FileError(kDiskFull, err);
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
      return FileError(kAccessDenied, err);
    default:
      return FileError(OtherError(err), err);
  }
}

FileError InvalidFilenameError() { return FileError(kInvalidFilename, EINVAL); }

// Compares the characters, not the pointers, so an error counts whichever system number it was
// made from.
bool IsDiskFull(const FileError& error) { return error.what() == std::string_view(kDiskFull); }

#ifdef _WIN32
FileError InOutErrorFromWin32(unsigned long code) {
  const int asInt = static_cast<int>(code);
  switch (code) {
    case 2:  // ERROR_FILE_NOT_FOUND
      return FileError(kFileNotFound, asInt);
    case 3:  // ERROR_PATH_NOT_FOUND
      return FileError(kInvalidFilename, asInt);
    case 5:  // ERROR_ACCESS_DENIED
      return FileError(kAccessDenied, asInt);
    case 39:   // ERROR_HANDLE_DISK_FULL
    case 112:  // ERROR_DISK_FULL
      return FileError(kDiskFull, asInt);
    default:
      return FileError(OtherError(static_cast<long>(code)), asInt);
  }
}
#endif

}  // namespace orv

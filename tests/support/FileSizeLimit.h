#pragma once

#ifndef _WIN32
#include <sys/resource.h>

#include "AtomicFile.h"

namespace orv::test {

// A full disk for the length of a scope: a write past the file-size limit fails
// as "Disk full" (the signal it would raise is ignored).
class FileSizeLimit {
public:
  explicit FileSizeLimit(rlim_t bytes) {
    IgnoreFileSizeSignal();
    getrlimit(RLIMIT_FSIZE, &m_saved);
    rlimit tight = m_saved;
    tight.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &tight);
  }
  ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &m_saved); }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
  rlimit m_saved{};
};

}  // namespace orv::test
#endif

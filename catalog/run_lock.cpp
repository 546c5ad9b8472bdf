#include "catalog/run_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "common/error_code.h"
#include "common/host_files.h"

namespace {

// The open lock file while the lock is held; no child inherits it.
int lockFd = -1;

// The lock file, open for writing, or else for reading only: that of another account (made by
// a run as root, say) may be open to this one so, and flock locks through any descriptor. In a
// directory this account may not write there is no such file, and the cause is the first one.
OwnFileOpening openLockFile() {
  OwnFileOpening opening = OpenOwnFile(kLockFile, kLockFile, O_RDWR | O_CREAT, 0644);
  if (opening.fd >= 0 || opening.error != EACCES) return opening;
  OwnFileOpening readable = OpenOwnFile(kLockFile, kLockFile, O_RDONLY);
  return readable.error == ENOENT ? opening : readable;
}

}  // namespace

RunLock takeRunLock() {
  releaseRunLock();
  const OwnFileOpening opening = openLockFile();
  if (opening.fd < 0) return {LockState::failed, opening.cause};
  if (flock(opening.fd, LOCK_EX | LOCK_NB) == 0) {
    lockFd = opening.fd;
    return {LockState::held, ""};
  }
  int error = errno;
  close(opening.fd);
  if (error == EWOULDBLOCK) return {LockState::busy, ""};
  return {LockState::failed, SystemCause(kLockFile, error)};
}

void releaseRunLock() {
  if (lockFd < 0) return;
  close(lockFd);
  lockFd = -1;
}

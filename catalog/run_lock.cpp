#include "catalog/run_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace {

// The open lock file while the lock is held; no child inherits it.
int lockFd = -1;

}  // namespace

RunLock takeRunLock() {
  releaseRunLock();
  int fd = open(kLockFile, O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
  // The lock file of another account (made by a run as root, say) may be open to this one for
  // reading only; flock locks through any descriptor.
  if (fd < 0 && errno == EACCES) fd = open(kLockFile, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return {LockState::failed, errno};
  if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
    lockFd = fd;
    return {LockState::held, 0};
  }
  int error = errno;
  close(fd);
  if (error == EWOULDBLOCK) return {LockState::busy, 0};
  return {LockState::failed, error};
}

void releaseRunLock() {
  if (lockFd < 0) return;
  close(lockFd);
  lockFd = -1;
}

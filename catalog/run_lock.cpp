#include "catalog/run_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

RunLock takeRunLock() {
  // Kept open, and so locked, until the process ends; no child inherits it.
  int fd = open(kLockFileName, O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return {LockState::failed, errno};
  if (flock(fd, LOCK_EX | LOCK_NB) == 0) return {LockState::held, 0};
  int error = errno;
  close(fd);
  if (error == EWOULDBLOCK) return {LockState::busy, 0};
  return {LockState::failed, error};
}

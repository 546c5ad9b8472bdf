// `belkun --send`: what it copies of the hostile area (as --resolve answers, row by row), that
// an entry swapped for a link out while it works never lets the secret through, every byte of
// a large file, a failed write, and a kernel without openat2.
#include "lister/file_sender.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cstddef>
#include <cstdio>
#include <map>
#include <thread>

#include "lister/belkun.h"
#include "lister/host_path_resolver.h"
#include "tests/support/hostile_area.h"

namespace {

using belkun::sendFile;
using belkun::Sending;
using testing_support::InDirectory;
using testing_support::TempDir;

// A file in memory to send to, emptied before each sending.
class SentBytes {
 public:
  SentBytes() : fd_(memfd_create("sent", MFD_CLOEXEC)) {}
  ~SentBytes() { close(fd_); }
  SentBytes(const SentBytes&) = delete;
  SentBytes& operator=(const SentBytes&) = delete;

  int fd() const { return fd_; }

  Sending send(const std::string& dosPath) {
    EXPECT_EQ(ftruncate(fd_, 0), 0);
    EXPECT_EQ(lseek(fd_, 0, SEEK_SET), 0);
    return sendFile(dosPath, fd_);
  }

  std::string bytes() const {
    std::string sent;
    char block[4096];
    for (off_t at = 0;;) {
      const ssize_t got = pread(fd_, block, sizeof block, at);
      if (got <= 0) return sent;
      sent.append(block, static_cast<std::size_t>(got));
      at += got;
    }
  }

 private:
  int fd_;
};

TEST(FileSender, SendsWhatTheResolverFindsOfTheHostileArea) {
  TempDir root;
  testing_support::plantHostileArea(root.path());
  InDirectory in(root / "files");
  SentBytes sent;
  for (const testing_support::HostileRequest& request : testing_support::hostileRequests()) {
    const std::string path = testing_support::hostilePath(request.path, root.path());
    const Sending sending = sent.send(path);
    EXPECT_EQ(sending.status, request.status) << request.what;
    EXPECT_EQ(sending.status, belkun::resolveHostPath(path).status) << request.what;
    EXPECT_EQ(sent.bytes(), request.status == 0 ? request.contents : "") << request.what;
    EXPECT_EQ(sending.cause.empty(), request.status == 0) << request.what;
  }
}

// While a thread swaps an entry on the way with a link out of the area, each sending copies
// the upload or refuses; the secret behind the link is never sent.
TEST(FileSender, AnEntrySwappedForALinkOutNeverSendsTheSecret) {
  const struct {
    const char* what;
    const char* key;  // of the figures recorded
    const char* entry;
    const char* linkOut;
  } swaps[] = {
      {"the file", "file", "GAMES/CHESS.ZIP", "GAMES/SECRET.TXT"},
      {"its directory", "directory", "GAMES", "AWAY"},
  };
  constexpr int runs = 2000;
  for (const auto& swap : swaps) {
    TempDir root;
    testing_support::plantHostileArea(root.path());
    InDirectory in(root / "files");
    // The swap works here, or the test would prove nothing.
    for (int twice = 0; twice < 2; ++twice) {
      ASSERT_EQ(renameat2(AT_FDCWD, swap.entry, AT_FDCWD, swap.linkOut, RENAME_EXCHANGE), 0);
    }
    std::atomic<bool> done{false};
    std::thread swapper([&] {
      while (!done) renameat2(AT_FDCWD, swap.entry, AT_FDCWD, swap.linkOut, RENAME_EXCHANGE);
    });
    SentBytes sent;
    std::map<int, int> statuses;
    int leaks = 0;
    int otherBytes = 0;  // anything but the upload when found, or anything when not
    for (int run = 0; run < runs; ++run) {
      const Sending sending = sent.send("GAMES/CHESS.ZIP");
      const std::string bytes = sent.bytes();
      ++statuses[sending.status];
      leaks += bytes.find(testing_support::kSecret) != std::string::npos;
      otherBytes += bytes != (sending.status == belkun::exitResolved ? "chess" : "");
    }
    done = true;
    swapper.join();
    EXPECT_EQ(leaks, 0) << swap.what;
    EXPECT_EQ(otherBytes, 0) << swap.what;
    for (const auto& [status, count] : statuses) {
      EXPECT_TRUE(status == belkun::exitResolved || status == belkun::exitNoSuchFile ||
                  status == belkun::exitRefused)
          << swap.what << ": status " << status << " in " << count << " runs";
      RecordProperty(std::string(swap.key) + "_status_" + std::to_string(status), count);
    }
    RecordProperty(std::string(swap.key) + "_leaks", leaks);
  }
}

TEST(FileSender, CopiesEveryByte) {
  TempDir area;
  std::string bytes;
  for (int i = 0; i < 300000; ++i) bytes += static_cast<char>(i * 7 % 256);
  testing_support::writeFile(area / "DATA.BIN", bytes);
  InDirectory in(area.path());
  SentBytes sent;
  EXPECT_EQ(sent.send("data.bin").status, belkun::exitResolved);
  EXPECT_EQ(sent.bytes(), bytes);
}

// A file cut short while it is sent (the reader of the pipe cuts it after its first bytes):
// what went out is no whole file, and the status says so.
TEST(FileSender, AFileCutShortMeanwhileIsNoWholeSending) {
  TempDir area;
  testing_support::writeFile(area / "BIG.BIN", std::string(1 << 20, 'b'));
  InDirectory in(area.path());
  int pipe[2];
  ASSERT_EQ(pipe2(pipe, O_CLOEXEC), 0);
  std::size_t received = 0;
  std::thread reader([&] {
    char block[4096];
    for (ssize_t got; (got = read(pipe[0], block, sizeof block)) > 0;) {
      if (received == 0) {
        EXPECT_EQ(truncate("BIG.BIN", 1000), 0);
      }
      received += static_cast<std::size_t>(got);
    }
  });
  const Sending sending = sendFile("BIG.BIN", pipe[1]);
  close(pipe[1]);
  reader.join();
  close(pipe[0]);
  EXPECT_EQ(sending.status, belkun::exitNoSuchFile);
  EXPECT_EQ(sending.cause, "the file was cut short while it was sent");
  EXPECT_LT(received, std::size_t{1} << 20);
}

TEST(FileSender, AFailedWriteIsNamed) {
  TempDir area;
  testing_support::writeFile(area / "CHESS.ZIP", "chess");
  InDirectory in(area.path());
  const int full = open("/dev/full", O_WRONLY | O_CLOEXEC);
  ASSERT_GE(full, 0);
  const Sending sending = sendFile("CHESS.ZIP", full);
  close(full);
  EXPECT_EQ(sending.status, belkun::exitOutputFailed);
  EXPECT_EQ(sending.cause, "No space left on device");
}

// The kernel before openat2, as a seccomp filter makes it for the child that runs the request:
// both requests refuse, and the cause names the missing call.
void withoutOpenat2() {
  sock_filter filter[] = {
      BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
      BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_openat2, 0, 1),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | ENOSYS),
      BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
  };
  sock_fprog program{static_cast<unsigned short>(std::size(filter)), filter};
  if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 ||
      prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0) {
    _exit(99);
  }
}

TEST(FileSender, WithoutOpenat2NothingIsResolvedOrSent) {
  TempDir area;
  testing_support::writeFile(area / "CHESS.ZIP", "chess");
  InDirectory in(area.path());
  const char* const cause = "belkun: CHESS.ZIP: the kernel has no openat2 \\(Linux 5.6 or later\\)";
  EXPECT_EXIT((withoutOpenat2(), _exit(belkun::runSend("CHESS.ZIP"))),
              testing::ExitedWithCode(belkun::exitRefused), cause);
  EXPECT_EXIT((withoutOpenat2(), _exit(belkun::runResolve("CHESS.ZIP"))),
              testing::ExitedWithCode(belkun::exitRefused), cause);
}

}  // namespace

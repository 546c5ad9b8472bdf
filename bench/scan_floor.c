/* The floor of the directory scan: what any scan that lists each directory by a lister run
 * must do at least. It reads the directory list ZORB.CNF of the current directory (line 2 the
 * path prefix, the lines after it the directories), and for each directory starts
 * "LISTER <prefix><entry>*.* -N" with its standard output in BBSZORB.QAL, waits for it, reads
 * the listing whole and deletes it. No screen, no records, no merge.
 * Usage: scan_floor LISTER
 * Built by bench/catalog_scan.sh: cc -O2 -o scan_floor bench/scan_floor.c */
#include <errno.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

static const char kListingFile[] = "BBSZORB.QAL";

static void fail(const char *what) {
  perror(what);
  exit(2);
}

/* Lists one directory into BBSZORB.QAL, reads the listing and deletes it. */
static void listDirectory(char *lister, const char *prefix, const char *entry) {
  char pattern[512];
  if (snprintf(pattern, sizeof pattern, "%s%s*.*", prefix, entry) >= (int)sizeof pattern) {
    fprintf(stderr, "scan_floor: path too long: %s%s\n", prefix, entry);
    exit(2);
  }
  int out = open(kListingFile, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (out < 0) fail(kListingFile);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out, STDOUT_FILENO);
  char option[] = "-N";
  char *argv[] = {lister, pattern, option, NULL};
  pid_t child;
  int failure = posix_spawn(&child, lister, &actions, NULL, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failure != 0) {
    errno = failure;
    fail(lister);
  }
  int status;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) fail("waitpid");
  }
  close(out);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    fprintf(stderr, "scan_floor: %s did not end well\n", pattern);
    exit(2);
  }
  int in = open(kListingFile, O_RDONLY | O_CLOEXEC);
  if (in < 0) fail(kListingFile);
  char buffer[65536];
  ssize_t n;
  while ((n = read(in, buffer, sizeof buffer)) > 0) {
  }
  if (n < 0) fail(kListingFile);
  close(in);
  if (unlink(kListingFile) != 0) fail(kListingFile);
}

int main(int argc, char **argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: scan_floor LISTER\n");
    return 2;
  }
  FILE *list = fopen("ZORB.CNF", "r");
  if (list == NULL) fail("ZORB.CNF");
  char line[512];
  char prefix[512] = "";
  int number = 0;
  while (fgets(line, sizeof line, list) != NULL) {
    line[strcspn(line, "\r\n")] = '\0';
    ++number;
    if (number == 2) {
      strcpy(prefix, line);
    } else if (number > 2 && line[0] != '\0') {
      listDirectory(argv[1], prefix, line);
    }
  }
  fclose(list);
  return 0;
}

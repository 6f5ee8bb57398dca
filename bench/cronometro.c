/* Runs a program once, its standard output discarded, and prints its wall
 * time in nanoseconds and its peak resident memory in KiB. Started straight
 * from the Python script, a process would report the interpreter's peak as
 * its own: Linux keeps the peak of the memory that an exec replaces, and a
 * spawned child's is its parent's. Forked from this small process, the peak
 * is the program's. */

#define _POSIX_C_SOURCE 200809L
#define _DEFAULT_SOURCE /* wait4 */

#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static long long adesso_ns(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (long long)t.tv_sec * 1000000000LL + t.tv_nsec;
}

int main(int argc, char** argv) {
  if (argc < 2) {
    fprintf(stderr, "usage: cronometro PROGRAMMA [ARGOMENTO...]\n");
    return 1;
  }
  int nulla = open("/dev/null", O_WRONLY);
  if (nulla < 0) {
    fprintf(stderr, "cronometro: /dev/null: %s\n", strerror(errno));
    return 1;
  }
  long long inizio = adesso_ns();
  pid_t figlio = fork();
  if (figlio < 0) {
    fprintf(stderr, "cronometro: fork: %s\n", strerror(errno));
    return 1;
  }
  if (figlio == 0) {
    dup2(nulla, STDOUT_FILENO);
    execv(argv[1], argv + 1);
    fprintf(stderr, "cronometro: %s: %s\n", argv[1], strerror(errno));
    _exit(127);
  }
  int stato;
  struct rusage uso;
  while (wait4(figlio, &stato, 0, &uso) < 0) {
    if (errno != EINTR) {
      fprintf(stderr, "cronometro: wait4: %s\n", strerror(errno));
      return 1;
    }
  }
  long long durata = adesso_ns() - inizio;
  if (!WIFEXITED(stato) || WEXITSTATUS(stato) != 0) {
    if (WIFEXITED(stato)) {
      fprintf(stderr, "cronometro: %s ended with status %d\n", argv[1], WEXITSTATUS(stato));
    } else {
      fprintf(stderr, "cronometro: %s ended by signal %d\n", argv[1], WTERMSIG(stato));
    }
    return 1;
  }
  printf("%lld %ld\n", durata, uso.ru_maxrss);
  return 0;
}

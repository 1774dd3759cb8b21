#!/usr/bin/env bash
# What the libraries beyond Qt cost a start, before main: two empty programs, one linked to
# every library the executable names (readelf -d, NEEDED) and one to its Qt libraries alone,
# started in turn (A B A B ...) $RUNS times each, fork to exit. Prints, for each, the median
# and min-max in ms of the wall clock and of the processor time the start took (user +
# system, from wait4: on a machine busy with other work the wall clock also counts the
# waiting for a core, the processor time does not), the differences of the medians, and
# one RATIO line of the processor times.
# Usage: bench/launch/libraries.sh [executable]   (RUNS=400 by default)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
program="${1:-$here/../../build/bench/src/app/glimmerpane}"
runs="${RUNS:-400}"
[ -x "$program" ] || { echo "libraries: no executable at $program (build the glimmerpane target first)" >&2; exit 1; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

mapfile -t needed < <(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
all=() qt=()
for soname in "${needed[@]}"; do
  all+=("-l:$soname")
  case "$soname" in libQt6*) qt+=("-l:$soname") ;; esac
done
echo "$(basename "$program") names ${#needed[@]} libraries, ${#qt[@]} of them Qt's; beyond Qt:" \
  "$(printf '%s\n' "${needed[@]}" | grep -v '^libQt6' | tr '\n' ' ')"

echo 'int main(void) { return 0; }' >"$work/empty.c"
# --no-as-needed: each library is loaded although the program calls none of it.
cc -O2 "$work/empty.c" -o "$work/all" -Wl,--no-as-needed "${all[@]}"
cc -O2 "$work/empty.c" -o "$work/qt" -Wl,--no-as-needed "${qt[@]}"

cat >"$work/starts.c" <<'C'
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
extern char** environ;
static double now(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}
static int cmp(const void* a, const void* b) {
  double x = *(const double*)a, y = *(const double*)b;
  return (x > y) - (x < y);
}
static void report(double* ms, int runs) {
  qsort(ms, runs, sizeof(double), cmp);
  printf("%.2f %.2f %.2f ", ms[runs / 2], ms[0], ms[runs - 1]);
}
/* starts <runs> <program>...: each program in turn, runs times; one line per program:
   wall median min max, processor median min max (ms). */
int main(int argc, char** argv) {
  int runs = atoi(argv[1]), n = argc - 2;
  double* ms = calloc((size_t)runs * n, sizeof(double));
  double* cpu = calloc((size_t)runs * n, sizeof(double));
  for (int warm = 0; warm < 5; ++warm)
    for (int p = 0; p < n; ++p) {
      pid_t pid;
      char* args[] = {argv[2 + p], NULL};
      posix_spawn(&pid, argv[2 + p], NULL, NULL, args, environ);
      waitpid(pid, NULL, 0);
    }
  for (int r = 0; r < runs; ++r)
    for (int p = 0; p < n; ++p) {
      pid_t pid;
      int status;
      struct rusage use;
      char* args[] = {argv[2 + p], NULL};
      double start = now();
      if (posix_spawn(&pid, argv[2 + p], NULL, NULL, args, environ) != 0) return 1;
      wait4(pid, &status, 0, &use);
      ms[p * runs + r] = now() - start;
      cpu[p * runs + r] = (use.ru_utime.tv_sec + use.ru_stime.tv_sec) * 1e3 +
                          (use.ru_utime.tv_usec + use.ru_stime.tv_usec) / 1e3;
      if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return 1;
    }
  for (int p = 0; p < n; ++p) {
    report(ms + p * runs, runs);
    report(cpu + p * runs, runs);
    printf("\n");
  }
  return 0;
}
C
cc -O2 "$work/starts.c" -o "$work/starts"
read -r -a figures <<<"$("$work/starts" "$runs" "$work/all" "$work/qt" | tr '\n' ' ')"
f=("${figures[@]}")
printf 'empty program, all %d libraries: wall %s ms (%s-%s), processor %s ms (%s-%s)\n' "${#needed[@]}" "${f[@]:0:6}"
printf 'empty program, Qt libraries only: wall %s ms (%s-%s), processor %s ms (%s-%s)\n' "${f[@]:6:6}"
awk -v a="${f[0]}" -v q="${f[6]}" -v ac="${f[3]}" -v qc="${f[9]}" -v runs="$runs" -v cores="$(nproc)" 'BEGIN {
  printf "libraries beyond Qt: wall %.1f ms, processor %.1f ms a start (medians of %d starts each, alternating)\n", a - q, ac - qc, runs
  printf "RATIO|start before main, libraries beyond Qt|%.2f|Qt libraries alone|%.2f|%.2f|empty programs, fork to exit, processor time, %d cores\n", ac, qc, ac / qc, cores
}'

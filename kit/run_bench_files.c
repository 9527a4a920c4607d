/* The least a converter's run does beyond starting: it reads its deck, writes
 * its console text, creates each of its files with as many bytes as the run
 * writes there, and exits; one system call for each, no checks. A baseline
 * of run_bench:
 *
 *   run_bench_files truncate|in-place DECK CONSOLE-TEXT NAME SIZE [NAME SIZE]...
 *
 * truncate: each file is emptied when opened, as a plain fopen(name, "w")
 * does; in-place: it is written over and then cut to its size. */
#include <fcntl.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static char bytes[1 << 16];

int main(int argc, char** argv) {
  if (argc < 4) return 2;
  const int in_place = strcmp(argv[1], "in-place") == 0;
  const int deck = open(argv[2], O_RDONLY);
  while (read(deck, bytes, sizeof bytes) > 0) {
  }
  close(deck);
  if (write(1, argv[3], strlen(argv[3])) < 0) return 1;
  for (int i = 4; i + 1 < argc; i += 2) {
    const int fd = open(argv[i], O_WRONLY | O_CREAT | (in_place ? 0 : O_TRUNC), 0666);
    for (long size = atol(argv[i + 1]); size > 0; size -= (long)sizeof bytes)
      if (write(fd, bytes, size < (long)sizeof bytes ? (size_t)size : sizeof bytes) < 0) return 1;
    if (in_place && ftruncate(fd, atol(argv[i + 1])) != 0) return 1;
    close(fd);
  }
  return 0;
}

/* Preloaded into the game by window_bench.sh: notes when frames reach the screen.
 * Wraps SDL_RenderPresent; writes to $QUORVEL_PROBE_FILE
 *   "first <ns>"  wall clock (CLOCK_REALTIME) of the first presented frame
 *   "map <ns>"    of the first frame whose probe pixel is the level map's white
 *                 diamond panel ($QUORVEL_PROBE_PIXEL "x,y", window pixels)
 * and keeps the running count of presented frames in $QUORVEL_PROBE_FILE.count
 * (a fixed-width number rewritten in place). Works with any build of the game. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

typedef struct SDL_Renderer SDL_Renderer;
typedef struct { int x, y, w, h; } ProbeRect;
#define PROBE_ARGB8888 0x16362004u /* SDL_PIXELFORMAT_ARGB8888 */

static int events_fd = -1, count_fd = -1, px = -1, py = -1, opened = 0, map_seen = 0;
static unsigned long long presented = 0;

static long long now_ns(void) {
  struct timespec ts;
  clock_gettime(CLOCK_REALTIME, &ts);
  return (long long)ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

static void open_files(void) {
  opened = 1;
  const char* path = getenv("QUORVEL_PROBE_FILE");
  if (!path) return;
  events_fd = open(path, O_WRONLY | O_CREAT | O_APPEND, 0644);
  char count_path[4096];
  snprintf(count_path, sizeof count_path, "%s.count", path);
  count_fd = open(count_path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const char* pixel = getenv("QUORVEL_PROBE_PIXEL");
  if (!pixel || sscanf(pixel, "%d,%d", &px, &py) != 2) px = py = -1;
}

static void note(const char* what, long long t) {
  char line[64];
  int n = snprintf(line, sizeof line, "%s %lld\n", what, t);
  if (events_fd >= 0 && n > 0) (void)!write(events_fd, line, (size_t)n);
}

static int shows_map(SDL_Renderer* r) {
  typedef int (*ReadPixels)(SDL_Renderer*, const ProbeRect*, uint32_t, void*, int);
  static ReadPixels read_pixels;
  if (!read_pixels) read_pixels = (ReadPixels)dlsym(RTLD_DEFAULT, "SDL_RenderReadPixels");
  if (!read_pixels || px < 0) return 0;
  ProbeRect rect = {px, py, 1, 1};
  uint32_t argb = 0;
  if (read_pixels(r, &rect, PROBE_ARGB8888, &argb, 4) != 0) return 0;
  return ((argb >> 16) & 0xFF) >= 0xFD && ((argb >> 8) & 0xFF) >= 0xFD && (argb & 0xFF) >= 0xFD;
}

void SDL_RenderPresent(SDL_Renderer* r) {
  typedef void (*Present)(SDL_Renderer*);
  static Present real;
  if (!real) real = (Present)dlsym(RTLD_NEXT, "SDL_RenderPresent");
  if (!opened) open_files();
  /* Read before presenting: afterwards the back buffer is undefined. */
  const int map_now = !map_seen && shows_map(r);
  real(r);
  const long long t = now_ns();
  if (++presented == 1) note("first", t);
  if (map_now) {
    map_seen = 1;
    note("map", t);
  }
  if (count_fd >= 0) {
    char digits[32];
    int n = snprintf(digits, sizeof digits, "%20llu\n", presented);
    if (n > 0) (void)!pwrite(count_fd, digits, (size_t)n, 0);
  }
}

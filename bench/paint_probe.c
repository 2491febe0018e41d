/* Watches an X server for the first window to be painted, for window_bench.sh:
 * works the same for any client (SDL, GTK), seen from the server's side.
 *
 *   paint_probe OUT   prints "ready" on stdout once it listens, then writes
 *                     "paint <ns>" (CLOCK_REALTIME) to OUT when a top-level
 *                     window created after that is first drawn into, and exits.
 *
 * Uses the DAMAGE extension, loaded at run time (libXdamage.so.1), so that only
 * the Xlib headers are needed to build it. */
#include <X11/Xlib.h>
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

typedef unsigned long Damage;
typedef Bool (*QueryExtension)(Display*, int*, int*);
typedef Damage (*Create)(Display*, Drawable, int);
enum { kReportNonEmpty = 3, kDamageNotify = 0 };

static long long now_ns(void) {
  struct timespec ts;
  clock_gettime(CLOCK_REALTIME, &ts);
  return (long long)ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

/* An InputOnly helper window cannot be watched: ignore that. */
static int ignore_errors(Display* d, XErrorEvent* e) {
  (void)d;
  (void)e;
  return 0;
}

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: paint_probe OUT\n");
    return 2;
  }
  void* lib = dlopen("libXdamage.so.1", RTLD_NOW);
  QueryExtension query = lib ? (QueryExtension)dlsym(lib, "XDamageQueryExtension") : NULL;
  Create create = lib ? (Create)dlsym(lib, "XDamageCreate") : NULL;
  Display* d = XOpenDisplay(NULL);
  int event_base = 0, error_base = 0;
  if (!query || !create || !d || !query(d, &event_base, &error_base)) {
    fprintf(stderr, "paint_probe: no X display with the DAMAGE extension (libxdamage1)\n");
    return 1;
  }
  XSetErrorHandler(ignore_errors);
  XSelectInput(d, DefaultRootWindow(d), SubstructureNotifyMask);
  XSync(d, False);
  printf("ready\n");
  fflush(stdout);
  for (;;) {
    XEvent e;
    XNextEvent(d, &e);
    if (e.type == CreateNotify) {
      /* Every new top-level window: toolkits make hidden helper windows too, and
       * those are never drawn into. */
      create(d, e.xcreatewindow.window, kReportNonEmpty);
    } else if (e.type == event_base + kDamageNotify) {
      const long long t = now_ns();
      FILE* out = fopen(argv[1], "w");
      if (!out) return 1;
      fprintf(out, "paint %lld\n", t);
      fclose(out);
      return 0;
    }
  }
}

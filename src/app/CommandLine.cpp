/*
 * Turns the argument strings into a CommandLine, or into one message saying what is wrong with
 * them. Parse sets the default folders first, then walks the arguments once from left to right, so
 * a repeated option keeps its last value. Each value is checked as it is read, and the first bad
 * one ends the walk with the struct partly filled.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cstdlib>

#include "colour/VisionSimulation.h"

namespace quorvel {
namespace {

// The whole text has to be the number: for "12x" from_chars stops at the x, p is not end, and the
// result is false although out already holds 12. Empty text, a leading space, a plus sign or a
// value too large for T fails too.
template <typename T>
bool ParseNumber(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && p == end;
}

// "540x960" splits at index 3 into 540 and 960. A second x stays in the height's text and fails
// there. On false, w and h may already have changed.
bool ParseSize(const std::string& text, int& w, int& h) {
  const size_t x = text.find_first_of("xX");
  if (x == std::string::npos) return false;
  return ParseNumber(text.substr(0, x), w) && ParseNumber(text.substr(x + 1), h) && w >= 64 && h >= 64 && w <= 8192 &&
         h <= 8192;
}

}  // namespace

// Built at each call, since the default folder it shows depends on the environment. Nothing ties
// this text to Parse: a new option has to be entered in both.
std::string CommandLine::Usage() {
  return "Usage: quorvel [options]\n"
         "\n"
         "  --help               show this help and exit\n"
         "  --version            print the version and exit\n"
         "  --data-dir DIR       saved state folder (default " + DefaultDataDir() + ")\n"
         "  --resources DIR      resource folder (levels, translations)\n"
         "  --window WxH         window size in pixels (default: as last time, else 540x960)\n"
         "  --lang CODE          language, e.g. en or de (default: from the locale)\n"
         "  --seed N             fix every random generator\n"
         "  --headless           no window: render offscreen with a fixed frame time of 1/60 s\n"
         "  --colour-assist MODE off, protan, deutan or tritan: the colour-vision assist for this run\n"
         "                       (default: the one chosen in the main menu)\n"
         "  --renderer MODE      auto, gpu or software (default auto: SDL's software renderer\n"
         "                       when the only GL draws on the CPU, like llvmpipe)\n"
         "  --stats              print a line to stderr for every frame shown in the window\n"
         "  --script FILE        run automation commands from FILE, then exit\n"
         "  --frames N           run N frames, then exit\n"
         "  --screenshot FILE    write a PNG of the last frame before exiting\n"
         "  --dump FILE          write the state as JSON before exiting\n"
         "  --backend URL        cloud services from quorvel-server at URL, e.g. http://127.0.0.1:8765\n"
         "                       (default: $QUORVEL_BACKEND, else offline); https:// checks the\n"
         "                       server's certificate, proxies come from http_proxy, https_proxy\n"
         "                       and no_proxy\n"
         "  --ca-file FILE       trust the PEM certificates in FILE for an https backend instead\n"
         "                       of the system's (a test's or a private server's own CA)\n"
         "\n"
         "Script commands, one a line: wait SECONDS | frames N | tap NODE-PATH | press X Y |\n"
         "drag X1 Y1 X2 Y2 SECONDS | key back | screenshot FILE.png | dump FILE.json |\n"
         "wait-until KEY VALUE SECONDS (frames at the wall clock's pace until the dump's value at\n"
         "the dotted path KEY reads VALUE; fails after SECONDS)\n";
}

namespace {

// The XDG rules: a variable holding a relative path is ignored, as if unset.
std::string XdgFolder(const char* variable, const char* underHome) {
  // An empty variable fails the '/' test too, as its first character is the terminator.
  if (const char* xdg = std::getenv(variable); xdg && xdg[0] == '/') return std::string(xdg) + "/quorvel";
  // An empty HOME counts as unset; otherwise the path would start at the root, as
  // /.local/share/quorvel.
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + underHome;
  return "./quorvel-data";
}

}  // namespace

std::string CommandLine::DefaultDataDir() { return XdgFolder("XDG_DATA_HOME", "/.local/share/quorvel"); }

std::string CommandLine::DefaultStateDir() { return XdgFolder("XDG_STATE_HOME", "/.local/state/quorvel"); }

// Expects the arguments without the program name and a fresh out: an option that is not given
// leaves its field as it was.
std::optional<std::string> CommandLine::Parse(const std::vector<std::string>& args, CommandLine& out) {
  out.dataDir = DefaultDataDir();
  out.logDir = DefaultStateDir();
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& into) -> bool {
      // Stepping i onto the value keeps the loop from reading it as an option. A leading dash
      // changes nothing: in "--seed -1" the -1 reaches the number check.
      if (i + 1 >= args.size()) return false;
      into = args[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") {
      out.help = true;
    } else if (a == "--version") {
      out.version = true;
    } else if (a == "--headless") {
      out.headless = true;
    } else if (a == "--stats") {
      out.stats = true;
    } else if (a == "--data-dir" || a == "--resources" || a == "--lang" || a == "--script" || a == "--screenshot" ||
               a == "--dump" || a == "--window" || a == "--seed" || a == "--frames" || a == "--backend" ||
               a == "--renderer" || a == "--ca-file" || a == "--colour-assist") {
      // App::Run reads an empty string as "not given", so an empty value is refused here like a
      // missing one.
      if (!value(v) || v.empty()) return "option " + a + " needs a value (see --help)";
      if (a == "--data-dir") out.dataDir = out.logDir = v;
      if (a == "--resources") out.resources = v;
      if (a == "--lang") out.lang = v;
      if (a == "--script") out.script = v;
      if (a == "--screenshot") out.screenshot = v;
      if (a == "--dump") out.dump = v;
      if (a == "--backend") out.backend = v;
      if (a == "--ca-file") out.caFile = v;
      if (a == "--renderer") {
        // App::Run hands the name on without checking for an error, so a wrong one has to be
        // stopped here.
        if (v != "auto" && v != "gpu" && v != "software")
          return "bad renderer '" + v + "': expected auto, gpu or software";
        out.renderer = v;
      }
      if (a == "--colour-assist") {
        if (!VisionSimulation::FromName(v))
          return "bad colour assist '" + v + "': expected off, protan, deutan or tritan";
        out.colourAssist = v;
      }
      if (a == "--window" && !ParseSize(v, out.windowWidth, out.windowHeight))
        return "bad window size '" + v + "': expected WxH, each 64 to 8192";
      if (a == "--window") out.windowGiven = true;
      if (a == "--seed") {
        unsigned long long s = 0;
        // The unsigned type makes from_chars refuse a minus sign, so -1 is an error and does not
        // wrap to a huge seed.
        if (!ParseNumber(v, s)) return "bad seed '" + v + "': expected a non-negative whole number";
        out.seed = s;
      }
      if (a == "--frames") {
        long n = 0;
        // 0 is allowed and differs from no --frames at all: the optional is then set, which makes
        // App::Run take the automated path.
        if (!ParseNumber(v, n) || n < 0 || n > kMaxFrames)
          return "bad frame count '" + v + "': expected a whole number from 0 to " + std::to_string(kMaxFrames);
        out.frames = n;
      }
    } else {
      return "unknown option '" + a + "' (see --help)";
    }
  }
  return std::nullopt;
}

}  // namespace quorvel

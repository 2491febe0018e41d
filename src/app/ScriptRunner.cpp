/*
 * Reads an automation script into commands and plays them on the engine as queued input followed
 * by frames. Parse checks verbs, argument counts, numbers, ranges and key and button names before
 * anything runs, so Execute can index args and numbers without checking again. Run carries out the
 * commands in order and stops at the first error or once the engine is asked to quit. Time passes
 * in frames of fixed length; wait-until alone also keeps pace with the wall clock.
 */
#include "app/ScriptRunner.h"

#include <chrono>
#include <cmath>
#include <map>
#include <sstream>
#include <thread>

#include "platform/Engine.h"
#include "platform/StateDump.h"
#include "platform/Node.h"
#include "platform/sdl/SdlKeys.h"

namespace quorvel {
namespace {

// args is the exact count once Parse has joined words that belong together. With firstNumeric
// equal to args, as in {1, 1}, no argument is a number.
struct Verb {
  size_t args;
  size_t firstNumeric;  // the arguments from here on are numbers
};

// A new verb needs an entry here and a branch in Execute, and one in RangeOf if its numbers are
// not coordinates.
const std::map<std::string, Verb>& Verbs() {
  static const std::map<std::string, Verb> verbs = {
      {"wait", {1, 0}}, {"frames", {1, 0}},     {"tap", {1, 1}},  {"press", {2, 0}},      {"drag", {5, 0}},
      {"key", {1, 1}},  {"screenshot", {1, 1}}, {"dump", {1, 1}}, {"wait-until", {3, 2}}, {"wheel", {3, 0}},
      {"button", {1, 1}},
  };
  return verbs;
}

// The text of the value at a dotted path of the state dump ("shop.offersShown",
// "nodes.0.path"): a text as it is, anything else as JSON; nullopt when absent.
std::optional<std::string> ValueAt(const Json& state, const std::string& key) {
  // Steps down one part at a time without copying: "nodes.0.path" goes through an object, an array
  // index and an object again.
  const Json* at = &state;
  std::istringstream parts(key);
  for (std::string part; std::getline(parts, part, '.');) {
    if (at->is_object()) {
      const auto it = at->find(part);
      if (it == at->end()) return std::nullopt;
      at = &*it;
    } else if (at->is_array() && !part.empty() && part.find_first_not_of("0123456789") == std::string::npos &&
               part.size() < 10 && std::stoul(part) < at->size()) {
      // At most nine digits get this far, so stoul cannot overflow, and the index is known to be
      // below the array's size.
      at = &(*at)[std::stoul(part)];
    } else {
      // The path goes on below a plain value, or the index is malformed or past the end.
      return std::nullopt;
    }
  }
  // Strings come without quotes so that they compare equal to the script's words; a number 3
  // becomes "3" and a boolean "true".
  return at->is_string() ? at->get<std::string>() : at->dump();
}

// The range of argument `index` of verb, for the error text too.
struct Range {
  float low, high;
};
// index counts from 0, so a drag's fifth argument, its seconds, is 4. Whatever is not named here,
// the wheel's notches included, gets the coordinate range.
Range RangeOf(const std::string& verb, size_t index) {
  if (verb == "wait") return {0, ScriptRunner::kMaxSeconds};
  if (verb == "frames") return {0, static_cast<float>(ScriptRunner::kMaxFrames)};
  if (verb == "drag" && index == 4) return {0, ScriptRunner::kMaxSeconds};
  if (verb == "wait-until") return {0, ScriptRunner::kMaxSeconds};
  return {-ScriptRunner::kMaxCoordinate, ScriptRunner::kMaxCoordinate};
}

// A stream drops trailing zeros: 5 prints as "5", where std::to_string would give "5.000000".
std::string FormatNumber(float v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

bool ToNumber(const std::string& s, float& out) {
  try {
    size_t used = 0;
    out = std::stof(s, &used);
    // "1.5s" uses 3 of 4 characters and is refused. stof accepts "inf" and "nan", so those need
    // the isfinite test; what it cannot read or hold throws and ends in the catch.
    return used == s.size() && std::isfinite(out);
  } catch (...) {
    return false;
  }
}

}  // namespace

// Appends to out as it goes, so after an error out still holds the commands of the lines before
// it.
std::optional<std::string> ScriptRunner::Parse(const std::string& text, const std::string& fileName,
                                                std::vector<ScriptCommand>& out) {
  if (text.size() > kMaxScriptBytes)
    return fileName + ": larger than " + std::to_string(kMaxScriptBytes) + " bytes";
  std::istringstream in(text);
  std::string raw;
  int lineNo = 0;
  while (std::getline(in, raw)) {
    ++lineNo;
    // The cut comes before the split into words, so no argument can contain a '#'.
    if (auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
    std::istringstream words(raw);
    ScriptCommand c;
    c.line = lineNo;
    // Blank and comment-only lines end here, but they have been counted, so later messages name
    // the right line.
    if (!(words >> c.verb)) continue;
    for (std::string w; words >> w;) c.args.push_back(w);
    // SDL's key names may have spaces ("Keypad Enter"): the rest of the line is one.
    if (c.verb == "key" && c.args.size() > 1) {
      std::string name = c.args[0];
      for (size_t k = 1; k < c.args.size(); ++k) name += " " + c.args[k];
      c.args = {name};
    }
    const std::string where = fileName + ":" + std::to_string(lineNo) + ": ";
    auto it = Verbs().find(c.verb);
    if (it == Verbs().end()) return where + "unknown command '" + c.verb + "'";
    // The value waited for is every word between the key and the seconds.
    if (c.verb == "wait-until" && c.args.size() > 3) {
      // "wait-until a.b two words 5" arrives as four arguments and leaves as a.b, "two words" and
      // 5. This has to come before the count check, which would refuse it.
      for (size_t k = 2; k + 1 < c.args.size(); ++k) c.args[1] += " " + c.args[k];
      c.args.erase(c.args.begin() + 2, c.args.end() - 1);
    }
    if (c.args.size() != it->second.args)
      return where + "'" + c.verb + "' takes " + std::to_string(it->second.args) + " argument(s)";
    // numbers holds the numeric arguments alone, so wait-until's seconds, its third argument, end
    // up in numbers[0].
    for (size_t k = it->second.firstNumeric; k < c.args.size(); ++k) {
      const std::string& a = c.args[k];
      float v = 0;
      if (!ToNumber(a, v)) return where + "'" + a + "' is not a number";
      const Range r = RangeOf(c.verb, k);
      if (v < 0 && r.low == 0) return where + "'" + a + "' must not be negative";
      if (v < r.low || v > r.high)
        return where + "'" + a + "' is out of range (" + FormatNumber(r.low) + " to " + FormatNumber(r.high) + ")";
      if (c.verb == "frames" && v != std::floor(v)) return where + "'" + a + "' is not a whole number";
      c.numbers.push_back(v);
    }
    // "back" is the Back key; any other name is SDL's ("Left", "space", "Return", "F11").
    if (c.verb == "key" && c.args[0] != "back" && SdlKeys::FromName(c.args[0]) == SDLK_UNKNOWN)
      return where + "unknown key '" + c.args[0] + "' (SDL's key names, or 'back')";
    if (c.verb == "button" && SDL_GameControllerGetButtonFromString(c.args[0].c_str()) == SDL_CONTROLLER_BUTTON_INVALID)
      return where + "unknown button '" + c.args[0] + "' (SDL's names: a, b, start, dpleft, ...)";
    out.push_back(std::move(c));
  }
  return std::nullopt;
}

// Stops early once a quit is requested, so fewer than n frames may run.
void ScriptRunner::Frames(long n) {
  for (long i = 0; i < n && !engine_.quitRequested(); ++i) {
    engine_.RunFrame(kFrameTime);
    if (afterFrame_) afterFrame_();
  }
}

// A quit ends the script without an error, and the commands left are skipped.
std::optional<std::string> ScriptRunner::Run(const std::vector<ScriptCommand>& commands, const std::string& fileName) {
  for (const auto& c : commands) {
    if (engine_.quitRequested()) break;
    if (const std::optional<std::string> error = Execute(c)) return fileName + ":" + std::to_string(c.line) + ": " + *error;
  }
  return std::nullopt;
}

std::optional<std::string> ScriptRunner::Execute(const ScriptCommand& c) {
  Input& in = engine_.input();
  if (c.verb == "wait") {
    // The small subtraction absorbs rounding: a quotient of 30.00001 gives 30 frames, not 31,
    // while 30.6 still rounds up to 31. A wait of 0 runs none.
    Frames(static_cast<long>(std::ceil(c.numbers[0] / kFrameTime - 1e-3)));
  } else if (c.verb == "frames") {
    Frames(static_cast<long>(c.numbers[0]));
  } else if (c.verb == "tap") {
    // The node is looked up when the command runs, as the scene may have changed since the script
    // was parsed.
    Node* n = engine_.root().Find(c.args[0]);
    if (!n) return "no node '" + c.args[0] + "'";
    if (!n->activeInHierarchy()) return "node '" + c.args[0] + "' is not visible";
    // Taken once, so the release lands where the press did even if the node moves during the frame
    // between them.
    const Vec2 p = engine_.LayoutToScreen(n->WorldRect().Center());
    in.QueuePointerDown(p);
    Frames(1);
    in.QueuePointerUp(p);
    Frames(1);
  } else if (c.verb == "press") {
    const Vec2 p{c.numbers[0], c.numbers[1]};
    in.QueuePointerDown(p);
    Frames(1);
    in.QueuePointerUp(p);
    Frames(1);
  } else if (c.verb == "drag") {
    const Vec2 a{c.numbers[0], c.numbers[1]}, b{c.numbers[2], c.numbers[3]};
    // At least one step, so a drag of 0 seconds still moves, straight to b, and t below never
    // divides by zero.
    const long steps = std::max(1L, static_cast<long>(std::ceil(c.numbers[4] / kFrameTime - 1e-3)));
    in.QueuePointerDown(a);
    Frames(1);
    for (long i = 1; i <= steps; ++i) {
      // i starts at 1 and reaches steps, so t ends at exactly 1 and the last move is at b, where
      // the release follows.
      const float t = static_cast<float>(i) / static_cast<float>(steps);
      in.QueuePointerMove({Lerp(a.x, b.x, t), Lerp(a.y, b.y, t)});
      Frames(1);
    }
    in.QueuePointerUp(b);
    Frames(1);
  } else if (c.verb == "wheel") {
    // Notches as SDL counts them: positive scrolls up.
    in.QueuePointerMove({c.numbers[0], c.numbers[1]});
    in.QueueWheel(c.numbers[2]);
    Frames(1);
  } else if (c.verb == "key") {
    const SDL_Keycode sym = c.args[0] == "back" ? SDLK_ESCAPE : SdlKeys::FromName(c.args[0]);
    // With a handler set, as App::Run does, the key takes the front end's route. Otherwise it is
    // mapped here, and a key that is neither Back nor a game key just lets a frame pass.
    if (key_) {
      key_(sym);
    } else if (const KeyAction a = SdlKeys::Map(sym, KMOD_NONE); a.kind == KeyAction::Kind::Back) {
      in.QueueBack();
    } else if (a.kind == KeyAction::Kind::Game) {
      in.QueueKey(a.key);
    }
    Frames(1);
  } else if (c.verb == "button") {
    const SDL_GameControllerButton b = SDL_GameControllerGetButtonFromString(c.args[0].c_str());
    if (button_) {
      button_(b);
    } else if (const KeyAction a = SdlKeys::MapButton(b); a.kind == KeyAction::Kind::Back) {
      in.QueueBack();
    } else if (a.kind == KeyAction::Kind::Game) {
      in.QueueKey(a.key);
    }
    Frames(1);
  } else if (c.verb == "screenshot") {
    // A callback that was not supplied counts as a failed write.
    if (!screenshot_ || !screenshot_(c.args[0])) return "cannot write screenshot '" + c.args[0] + "'";
  } else if (c.verb == "dump") {
    if (!dump_ || !dump_(c.args[0])) return "cannot write dump '" + c.args[0] + "'";
  } else if (c.verb == "wait-until") {
    return WaitUntil(c.args[0], c.args[1], c.numbers[0]);
  }
  return std::nullopt;
}

std::optional<std::string> ScriptRunner::WaitUntil(const std::string& key, const std::string& value, float seconds) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  // The cast is needed because seconds held as a double do not convert to the clock's own ticks
  // implicitly.
  const Clock::time_point deadline = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  std::optional<std::string> seen;
  for (long frames = 0;; ++frames) {
    // The value is read before the deadline is tested, so it is checked at least once even with 0
    // seconds, and again after the last frame.
    seen = ValueAt(StateDump::Build(engine_), key);
    // A missing value is nullopt and equals no text.
    if (seen == value) return std::nullopt;
    // Unlike in Run, a quit here leads to the error below, since the value was never reached.
    if (Clock::now() >= deadline || engine_.quitRequested()) break;
    // Game time keeps to the wall clock here, so the game's own timed waits (the
    // shop's 8 s for the server's time) give the world its real time to answer.
    std::this_thread::sleep_until(start + std::chrono::duration_cast<Clock::duration>(
                                              std::chrono::duration<double>(frames * double{kFrameTime})));
    // After a slow frame sleep_until returns at once, so frames follow without a pause until game
    // time has caught up.
    Frames(1);
  }
  return "'" + key + "' is " + (seen ? "'" + *seen + "'" : "missing") + ", not '" + value + "', after " +
         FormatNumber(seconds) + " s";
}

}  // namespace quorvel

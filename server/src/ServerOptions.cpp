/*
 * Builds one ServerOptions from three layers: the defaults in the struct, then the settings file,
 * then the command line, each overwriting the one before. Parse looks for --config-file first,
 * because the file has to be applied before the other arguments. Both sources pass through the
 * same Apply, so ranges and messages are the same wherever a value comes from. The rules that join
 * several options are checked once the last argument has been read.
 */
#include "ServerOptions.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "ServerConfigFile.h"
#include "TrustedProxies.h"

namespace quorvel {

namespace {

// Accepts the text only when the whole of it is a number in range: "80x" stops at the x, so ptr is
// not end, and " 80" or "+80" does not start as from_chars wants. out keeps its old value on
// failure.
bool ParseInt(const std::string& text, int low, int high, int& out) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || ptr != end || value < low || value > high) return false;
  out = value;
  return true;
}

// The same rules in 64 bits. The optional result lets callers tell an option that was not given
// from one given as 0.
bool ParseInt64(const std::string& text, int64_t low, int64_t high, std::optional<int64_t>& out) {
  int64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || ptr != end || value < low || value > high) return false;
  out = value;
  return true;
}

// Ten years either way, and times from 1970 to 2200: enough for any test day.
constexpr int64_t kMaxOffsetMs = 10LL * 366 * 86400000;
constexpr int64_t kMaxFixedMs = 7258118400000;

// "50" gives rate 50 and burst 100, "50:80" gives burst 80. "50:" and "50:0" are refused because a
// written burst must be at least 1; a lone "0" gives 0 for both.
bool ParseRate(const std::string& text, double& rate, double& burst) {
  const auto colon = text.find(':');
  int r = 0;
  int b = 0;
  // Without a colon the position is npos, and substr then takes the whole text.
  if (!ParseInt(text.substr(0, colon), 0, 1000000, r)) return false;
  if (colon == std::string::npos) {
    // At most 2000000, the same ceiling as a written burst, so the doubling cannot overflow an
    // int.
    b = r * 2;
  } else if (!ParseInt(text.substr(colon + 1), 1, 2000000, b)) {
    return false;
  }
  rate = r;
  burst = b;
  return true;
}

// Sets one option from its dashed name. Success is read from error being empty at the end, so
// error must be empty on entry. A field may already hold a refused value when this returns false,
// so the caller has to drop the options then, as Parse does.
bool Apply(ServerOptions& options, const std::string& name, const std::string& value, std::string& error) {
  if (name == "--bind") {
    if (value.empty()) error = "--bind needs an address";
    options.bind = value;
  } else if (name == "--port") {
    if (!ParseInt(value, 0, 65535, options.port)) error = "--port needs a number from 0 to 65535";
  } else if (name == "--db") {
    if (value.empty()) error = "--db needs a file path or a postgresql:// URI";
    options.db = value;
  } else if (name == "--config") {
    if (value.empty()) error = "--config needs a file";
    options.configPath = value;
  } else if (name == "--ads") {
    if (value.empty()) error = "--ads needs a file";
    options.adsPath = value;
  } else if (name == "--rate-limit") {
    if (!ParseRate(value, options.ratePerSecond, options.burst)) {
      error = "--rate-limit needs RATE or RATE:BURST (requests a second, 0 = no limit)";
    }
  } else if (name == "--threads") {
    if (!ParseInt(value, 1, 256, options.threads)) error = "--threads needs a number from 1 to 256";
  } else if (name == "--header-timeout" || name == "--body-timeout" || name == "--idle-timeout") {
    // Bound to the chosen field, so the three timeouts share one range check and one message.
    int& seconds = name == "--header-timeout" ? options.headerTimeout
                   : name == "--body-timeout" ? options.bodyTimeout
                                              : options.idleTimeout;
    if (!ParseInt(value, 1, 3600, seconds)) error = name + " needs seconds from 1 to 3600";
  } else if (name == "--keep-days") {
    if (!ParseInt(value, 1, 100000, options.keepDays)) error = "--keep-days needs a number of days from 1 to 100000";
  } else if (name == "--trusted-proxy") {
    // A temporary object only tests the syntax; the text is kept and added to the real list when
    // the server starts.
    if (!TrustedProxies().Add(value)) error = "--trusted-proxy needs IP addresses (ADDR or ADDR/PREFIX, comma-separated)";
    // Appends where other options overwrite: proxies from the settings file stay in the list when
    // the command line names more.
    options.trustedProxies.push_back(value);
  } else if (name == "--clock-offset") {
    if (!ParseInt64(value, -kMaxOffsetMs, kMaxOffsetMs, options.clockOffsetMs))
      error = "--clock-offset needs milliseconds (at most ten years either way)";
  } else if (name == "--fixed-time") {
    if (!ParseInt64(value, 1, kMaxFixedMs, options.fixedTimeMs))
      error = "--fixed-time needs a Unix time in milliseconds";
  } else {
    error = "unknown option " + name;
  }
  return error.empty();
}

// The names here must match the branches of Apply: one missing here is reported as unknown before
// Apply sees it. The switches --help, --version and --allow-test-clock are left out, as is
// --config-file, because Parse handles them itself.
bool TakesValue(const std::string& name) {
  return name == "--bind" || name == "--port" || name == "--db" || name == "--config" || name == "--ads" ||
         name == "--rate-limit" || name == "--threads" || name == "--clock-offset" || name == "--fixed-time" ||
         name == "--header-timeout" || name == "--body-timeout" || name == "--idle-timeout" ||
         name == "--trusted-proxy" || name == "--keep-days";
}

// The value of the last --config-file, or "" when there is none; false when one lacks its value.
bool FindConfigFile(const std::vector<std::string>& args, std::string& path, std::string& error) {
  for (size_t i = 0; i < args.size(); ++i) {
    // rfind with position 0 looks at the start only, which makes it a prefix test.
    if (args[i].rfind("--config-file=", 0) == 0) {
      path = args[i].substr(std::string("--config-file=").size());
    } else if (args[i] == "--config-file") {
      if (i + 1 >= args.size()) {
        error = "--config-file needs a value";
        return false;
      }
      // Steps over the value as well, so it is not looked at as an option of its own.
      path = args[++i];
    } else {
      continue;
    }
    if (path.empty()) {
      error = "--config-file needs a file";
      return false;
    }
  }
  return true;
}

// Applies the settings in file order, so a later line overwrites an earlier one for single-valued
// options. Each error gets the file and line in front, for example "server.conf:3: --port needs a
// number from 0 to 65535".
bool ApplyConfigFile(ServerOptions& options, std::string& error) {
  std::vector<ServerConfigFile::Setting> settings;
  if (!ServerConfigFile::Read(options.configFilePath, settings, error)) return false;
  for (const auto& setting : settings) {
    const std::string where = options.configFilePath + ":" + std::to_string(setting.line) + ": ";
    if (!TakesValue(setting.option)) {
      // The dashes that ServerConfigFile added are cut off again, so the message shows the name as
      // the file spells it.
      error = where + "unknown option " + setting.option.substr(2);
      return false;
    }
    if (!Apply(options, setting.option, setting.value, error)) {
      error = where + error;
      return false;
    }
  }
  return true;
}

}  // namespace

// Reads the arguments from left to right after the settings file, so the last value of a repeated
// option wins. The test clock rules wait until the loop is over, which lets --allow-test-clock
// stand before or after the options that need it, and lets them see both clock options together.
std::optional<ServerOptions> ServerOptions::Parse(const std::vector<std::string>& args, std::string& error) {
  ServerOptions options;
  if (!FindConfigFile(args, options.configFilePath, error)) return std::nullopt;
  // Help and version must work even when the settings file is missing or broken, so either of them
  // keeps the file from being read.
  const bool wantsHelp = std::any_of(args.begin(), args.end(), [](const std::string& a) {
    return a == "--help" || a == "-h" || a == "--version";
  });
  if (!options.configFilePath.empty() && !wantsHelp && !ApplyConfigFile(options, error)) return std::nullopt;
  size_t i = 0;
  // The mode word counts only in first place; later on, "report" is an unexpected argument.
  if (!args.empty() && (args[0] == "serve" || args[0] == "report")) {
    options.mode = args[0] == "report" ? Mode::Report : Mode::Serve;
    i = 1;
  }
  for (; i < args.size(); ++i) {
    std::string name = args[i];
    std::optional<std::string> value;
    // Only arguments with two dashes are split, at their first "=": "--db=a=b" gives the value
    // "a=b". "--port=" gives an empty value, which differs from no value and does not take the
    // next argument.
    if (const auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = name.substr(eq + 1);
      name = name.substr(0, eq);
    }
    if (name == "--help" || name == "-h" || name == "--version") {
      options.mode = name == "--version" ? Mode::Version : Mode::Help;
      // Returns at once, so what follows is not checked; a wrong argument before it is still an
      // error.
      return options;
    }
    // With a value, as in "--allow-test-clock=1", this does not match and the option ends up as
    // unknown.
    if (name == "--allow-test-clock" && !value) {
      options.allowTestClock = true;
      continue;
    }
    if (name == "--config-file") {
      if (!value) ++i;  // read above, before every other option
      continue;
    }
    if (!TakesValue(name)) {
      error = name.rfind("-", 0) == 0 ? "unknown option " + name : "unexpected argument " + name;
      return std::nullopt;
    }
    if (!value) {
      if (i + 1 >= args.size()) {
        error = name + " needs a value";
        return std::nullopt;
      }
      // Taken as it stands, even when it starts with a dash, so "--clock-offset -500" works.
      value = args[++i];
    }
    if (!Apply(options, name, *value, error)) return std::nullopt;
  }
  // A moved clock in production would hand every player the wrong shop day.
  if ((options.clockOffsetMs || options.fixedTimeMs) && !options.allowTestClock) {
    error = "--clock-offset and --fixed-time are for test deployments only: add --allow-test-clock";
    return std::nullopt;
  }
  // The two are refused together because the server would otherwise have to pick one of them.
  if (options.clockOffsetMs && options.fixedTimeMs) {
    error = "--clock-offset and --fixed-time cannot be used together";
    return std::nullopt;
  }
  return options;
}

// The defaults and limits in this text are written by hand: a change to the struct's defaults or
// to the ranges in Apply has to be repeated here. For example, 200:400 stands for ratePerSecond
// and burst.
std::string ServerOptions::Usage() {
  return R"(Usage: quorvel-server [serve] [OPTIONS]
       quorvel-server report [--db DB | --config-file FILE]

The Quorvel backend: remote configuration, the getTimestamp function, house adverts,
analytics events and crash reports over HTTP (see docs/backend-api.md, installed
in /usr/share/doc/quorvel-server/, and quorvel-server(8)).

Options:
  --bind ADDR          address to listen on (default 127.0.0.1; 0.0.0.0 for every interface)
  --port N             port to listen on (default 8765; 0 picks a free one). The chosen
                       address is printed as "quorvel-server listening on http://ADDR:PORT"
  --db DB              where events are kept: a SQLite file (default quorvel-server.db) or
                       a postgresql://USER@HOST:PORT/NAME URI. Keep the password out of the
                       URI: libpq reads PGPASSWORD or ~/.pgpass
  --config FILE        remote values, a JSON object of key -> value; re-read when it changes
  --config-file FILE   settings, one "OPTION = VALUE" a line (a long option without its
                       dashes, e.g. "port = 8765"; "#" starts a comment), read first:
                       the command line wins. The package's is
                       /etc/quorvel-server/quorvel-server.conf
  --ads FILE           house adverts: {"units":[...],"creatives":[...]}, put into the
                       database at start (replacing its catalogue)
  --keep-days N        events are kept N days (default 400), by the day of their time;
                       older days are removed every hour, whole partitions on PostgreSQL
  --rate-limit R[:B]   requests a second per client address, burst B (default 200:400; 0 = off)
  --threads N          network threads (default one a core, at most 8); the database has
                       threads of its own behind a bounded queue (full: 503 "storage busy")
  --header-timeout S   seconds for a request's whole header (default 10)
  --body-timeout S     seconds for a request's whole body (default 20)
  --idle-timeout S     seconds a kept-alive connection may wait for its next request (default 5)
  --trusted-proxy ADDR a reverse proxy (ADDR, ADDR/PREFIX or a comma-separated list; may be
                       repeated): its X-Forwarded-For names the client the rate limit counts.
                       Any other peer is counted by its own address
  --clock-offset MS    test deployments only: getTimestamp answers the system time plus MS
  --fixed-time MS      test deployments only: getTimestamp always answers this Unix time (ms)
  --allow-test-clock   required by the two options above; the server then says so at start
  --help               this text
  --version            the version

report prints the events per day and name, the level funnel and the house adverts
(served, impressions, clicks, rewarded views by unit and creative) of the database.
SIGTERM or SIGINT: stop accepting, finish the requests in flight, then exit.
)";
}

}  // namespace quorvel

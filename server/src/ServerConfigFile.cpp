/*
 * Reads a settings file into a list of options with their line numbers, without judging the
 * values. Read loads the file within a size limit and hands the text to Parse, which stops at the
 * first bad line. Whether an option exists and its value fits is decided by the caller, which uses
 * the line number in its own messages.
 */
#include "ServerConfigFile.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace quorvel {

namespace {

// Strips "\r" too, since getline removes only the "\n" of a CRLF line.
std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return "";
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

bool IsOptionName(const std::string& name) {
  if (name.empty() || name.front() == '-') return false;
  for (const char c : name)
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')) return false;
  return true;
}

// Switches and the test clock stay on the command line: a file left behind from a
// test must never move a production server's clock.
bool CommandLineOnly(const std::string& name) {
  return name == "config-file" || name == "help" || name == "version" || name == "allow-test-clock" ||
         name == "clock-offset" || name == "fixed-time";
}

}  // namespace

bool ServerConfigFile::Read(const std::string& path, std::vector<Setting>& settings, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read the configuration file " + path + ": " + std::strerror(errno);
    return false;
  }
  // One byte more than allowed, so an oversized file shows itself: 65536 bytes pass, 65537 do not.
  std::string text(kMaxBytes + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  // Only bad() counts here: a file shorter than the buffer also sets the fail and end flags.
  if (in.bad()) {
    error = "cannot read the configuration file " + path;
    return false;
  }
  text.resize(static_cast<size_t>(in.gcount()));
  if (text.size() > kMaxBytes) {
    error = path + ": larger than " + std::to_string(kMaxBytes / 1024) + " KiB, not a configuration file";
    return false;
  }
  return Parse(text, path, settings, error);
}

bool ServerConfigFile::Parse(const std::string& text, const std::string& path, std::vector<Setting>& settings,
                             std::string& error) {
  std::istringstream lines(text);
  std::string raw;
  int number = 0;
  while (std::getline(lines, raw)) {
    ++number;
    const std::string line = Trim(raw);
    if (line.empty() || line.front() == '#') continue;
    const std::string where = path + ":" + std::to_string(number) + ": ";
    // The first "=" splits the line, so a value may hold more of them: "db = x?a=b" gives "x?a=b".
    const auto eq = line.find('=');
    if (eq == std::string::npos) {
      error = where + "expected OPTION = VALUE";
      return false;
    }
    const std::string name = Trim(line.substr(0, eq));
    if (!IsOptionName(name)) {
      error = where + "'" + name + "' is not an option name (write it without dashes)";
      return false;
    }
    if (CommandLineOnly(name)) {
      error = where + name + " belongs on the command line, not in the configuration file";
      return false;
    }
    // An empty value is passed on for the option's own check to judge.
    settings.push_back({"--" + name, Trim(line.substr(eq + 1)), number});
  }
  return true;
}

}  // namespace quorvel

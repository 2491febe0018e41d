/*
 * Appends lines to a file that is opened anew for each one, so after a rotation the next open
 * creates a fresh file; one mutex covers both the size check and the write.
 */
#include "platform/cloud/JsonLinesLog.h"

#include <fstream>
#include <system_error>

#include "platform/base/Log.h"

namespace quorvel {

JsonLinesLog::JsonLinesLog(std::filesystem::path file, std::uintmax_t maxBytes)
    : file_(std::move(file)), maxBytes_(maxBytes) {}

void JsonLinesLog::RotateIfNeeded(std::uintmax_t adding) {
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(file_, ec);
  // With maxBytes_ 100 and 95 bytes on disk, adding 5 stays and adding 6 rotates. An empty file is
  // never rotated, even for an oversized line.
  if (ec || size == 0 || size + adding <= maxBytes_) return;
  std::filesystem::path old = file_;
  old += ".1";
  std::filesystem::rename(file_, old, ec);
  if (ec) Log("[JsonLinesLog][Rotate] Cannot rotate " + file_.string() + ": " + ec.message());
}

bool JsonLinesLog::Append(const std::string& line) {
  try {
    std::lock_guard lock(mutex_);
    RotateIfNeeded(line.size() + 1);
    std::ofstream out(file_, std::ios::app | std::ios::binary);
    out << line << '\n';
    out.flush();
    if (!out) {
      Log("[JsonLinesLog][Append] Cannot write " + file_.string());
      return false;
    }
    return true;
  } catch (const std::exception& e) {
    Log(std::string("[JsonLinesLog][Append] Exception occurred: ") + e.what());
    return false;
  }
}

}  // namespace quorvel

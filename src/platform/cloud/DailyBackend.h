#pragma once
// Where the daily challenge's requests go: the project's server over HTTP, or nowhere
// (the embedded backend of an offline game, which keeps results at home). Completions
// may run on any thread; the caller brings them to its own. The paths and bodies are
// the daily challenge's business; this only carries them.
#include <functional>
#include <string>

namespace quorvel {

class DailyBackend {
 public:
  struct Reply {
    int status = 0;  // 0: no answer (offline, timed out, refused connection)
    std::string body;
  };
  using Done = std::function<void(Reply)>;

  virtual ~DailyBackend() = default;
  // False for a backend that has no server to send to.
  virtual bool Online() const = 0;
  // signature: the "X-Quorvel-Signature" header's value, "" for none.
  virtual void Post(const std::string& path, const std::string& body, const std::string& signature, Done done) = 0;
  virtual void Get(const std::string& pathAndQuery, Done done) = 0;
};

// The offline game's: every request answers "no answer" at once.
class OfflineDailyBackend : public DailyBackend {
 public:
  bool Online() const override { return false; }
  void Post(const std::string&, const std::string&, const std::string&, Done done) override { done(Reply{}); }
  void Get(const std::string&, Done done) override { done(Reply{}); }
};

}  // namespace quorvel

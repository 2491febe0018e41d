#pragma once
// A private nginx for one test: its own prefix, configuration and logs in a temp dir,
// a self-signed certificate for 127.0.0.1 made with openssl, and a free loopback port
// for TLS. Run as root (as CI does), it runs as the nobody user.
#include <sys/types.h>

#include <functional>
#include <memory>
#include <string>

#include "support/TempDir.h"

namespace quorvel::test {

class NginxInstance {
 public:
  // site builds the configuration of the http block from the instance's port and
  // files. nullptr with error when nginx or openssl is missing or nginx did not start.
  static std::unique_ptr<NginxInstance> Start(const std::function<std::string(const NginxInstance&)>& site,
                                              std::string& error);
  ~NginxInstance();
  NginxInstance(const NginxInstance&) = delete;
  NginxInstance& operator=(const NginxInstance&) = delete;

  int tlsPort() const { return tlsPort_; }
  int plainPort() const { return plainPort_; }
  // The certificate, also the CA file that clients verify it with.
  std::string certificate() const { return dir_.File("cert.pem"); }
  std::string key() const { return dir_.File("key.pem"); }
  std::string ErrorLog() const;

 private:
  NginxInstance() = default;
  bool MakeCertificate(std::string& error);
  bool Launch(const std::string& siteText, std::string& error);

  TempDir dir_;
  int tlsPort_ = 0;
  int plainPort_ = 0;
  pid_t pid_ = -1;
};

}  // namespace quorvel::test

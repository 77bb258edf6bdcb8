#pragma once

#include <string>

namespace gateway {

struct TestCertificate {
  std::string certificatePem;
  std::string privateKeyPem;
};

// A fresh self-signed certificate (P-256 key, valid for a day) for servers
// that tests start, naming the given subject alternative names.
TestCertificate MakeSelfSignedCertificate(const std::string& subjectAltNames = "IP:127.0.0.1,DNS:localhost");

}  // namespace gateway

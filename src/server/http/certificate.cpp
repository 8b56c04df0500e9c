/*
 * Provides the certificate and key for HTTPS, either read from given files or made here and kept
 * in a directory. OwnCertificate reuses the stored pair while Covers accepts it; otherwise it
 * makes a key, signs a certificate with that same key and writes both. Either way the result is
 * read back from disk through LoadCertificate. GnuTLS objects live in owning handles, so a failing
 * step, which Check turns into an exception, still frees them.
 */
#include "server/http/certificate.h"

#include <arpa/inet.h>
#include <fmt/format.h>
#include <gnutls/crypto.h>
#include <gnutls/x509.h>

#include <algorithm>
#include <array>
#include <ctime>
#include <memory>
#include <stdexcept>
#include <string_view>

#include "base/files.h"
#include "server/clock.h"

namespace tharn::server {
namespace {

namespace fs = std::filesystem;

constexpr std::time_t kLifetime = 3650 * kDay;
constexpr std::string_view kCommonName = "Tharn server";

using CertificateHandle = std::unique_ptr<gnutls_x509_crt_int, decltype(&gnutls_x509_crt_deinit)>;
using KeyHandle = std::unique_ptr<gnutls_x509_privkey_int, decltype(&gnutls_x509_privkey_deinit)>;

// GnuTLS reports errors as negative numbers; zero and above pass.
void Check(int result) {
  if (result < 0)
    throw std::runtime_error(fmt::format("Cannot make a certificate: {}", gnutls_strerror(result)));
}

CertificateHandle EmptyCertificate() {
  gnutls_x509_crt_t certificate = nullptr;
  Check(gnutls_x509_crt_init(&certificate));
  return {certificate, gnutls_x509_crt_deinit};
}

KeyHandle NewKey() {
  gnutls_x509_privkey_t raw = nullptr;
  Check(gnutls_x509_privkey_init(&raw));
  KeyHandle key(raw, gnutls_x509_privkey_deinit);
  // For ECDSA the size argument can carry a curve, which this macro packs into it, so P-256 is
  // chosen by name.
  Check(gnutls_x509_privkey_generate(raw, GNUTLS_PK_ECDSA,
                                     GNUTLS_CURVE_TO_BITS(GNUTLS_ECC_CURVE_SECP256R1), 0));
  return key;
}

// Appends, so that names added earlier stay; the default would replace them.
void AddName(gnutls_x509_crt_t certificate, const std::string& name) {
  const auto add = [&](gnutls_x509_subject_alt_name_t type, const void* data, std::size_t size) {
    Check(gnutls_x509_crt_set_subject_alt_name(certificate, type, data, size, GNUTLS_FSAN_APPEND));
  };
  in_addr address{};
  if (inet_pton(AF_INET, name.c_str(), &address) == 1) {
    add(GNUTLS_SAN_IPADDRESS, &address, sizeof address);
  } else {
    add(GNUTLS_SAN_DNSNAME, name.data(), name.size());
  }
}

CertificateHandle SelfSigned(gnutls_x509_privkey_t key, const std::vector<std::string>& names) {
  CertificateHandle handle = EmptyCertificate();
  gnutls_x509_crt_t certificate = handle.get();

  // The first byte is fixed below, which leaves 15 random bytes to keep the serial numbers of
  // successive certificates apart.
  std::array<unsigned char, 16> serial{};
  Check(gnutls_rnd(GNUTLS_RND_NONCE, serial.data(), serial.size()));
  serial[0] = 1;  // a serial number is positive and has no leading zero
  const std::time_t now = std::time(nullptr);

  Check(gnutls_x509_crt_set_version(certificate, 3));
  Check(gnutls_x509_crt_set_serial(certificate, serial.data(), serial.size()));
  Check(gnutls_x509_crt_set_activation_time(certificate,
                                            now - kDay));  // players' clocks may run behind
  // Counted from now and not from the activation time, so the whole span is 3651 days.
  Check(gnutls_x509_crt_set_expiration_time(certificate, now + kLifetime));
  Check(gnutls_x509_crt_set_dn_by_oid(certificate, GNUTLS_OID_X520_COMMON_NAME, 0,
                                      kCommonName.data(), kCommonName.size()));
  Check(gnutls_x509_crt_set_key(certificate, key));
  // Zero marks it as no authority, so it cannot vouch for other certificates; -1 leaves out the
  // path length.
  Check(gnutls_x509_crt_set_basic_constraints(certificate, 0, -1));
  Check(gnutls_x509_crt_set_key_purpose_oid(certificate, GNUTLS_KP_TLS_WWW_SERVER, 0));
  for (const std::string& name : names) AddName(certificate, name);
  // Signing comes last because the signature covers all the fields set above. The certificate is
  // passed as its own issuer, which makes it self-signed.
  Check(gnutls_x509_crt_sign2(certificate, certificate, key, GNUTLS_DIG_SHA256, 0));
  return handle;
}

// Serves both keys and certificates, whose export functions differ only in the object they take.
// The exporter allocates the buffer, so it is copied into a string and released with gnutls_free.
template <class Object>
std::string ToPem(int (*exporter)(Object, gnutls_x509_crt_fmt_t, gnutls_datum_t*), Object object) {
  gnutls_datum_t data{};
  Check(exporter(object, GNUTLS_X509_FMT_PEM, &data));
  std::string pem(reinterpret_cast<const char*>(data.data), data.size);
  gnutls_free(data.data);
  return pem;
}

// The text is taken by value because the GnuTLS struct wants a pointer to mutable bytes.
bool Covers(std::string pem, const std::vector<std::string>& names) {
  const CertificateHandle certificate = EmptyCertificate();
  const gnutls_datum_t data{reinterpret_cast<unsigned char*>(pem.data()),
                            static_cast<unsigned>(pem.size())};
  // A file that does not parse counts as one that covers nothing, so it leads to a new pair and
  // not to an exception.
  if (gnutls_x509_crt_import(certificate.get(), &data, GNUTLS_X509_FMT_PEM) < 0) return false;
  if (gnutls_x509_crt_get_expiration_time(certificate.get()) < std::time(nullptr)) return false;
  // One name that does not match is enough to fail, so adding a host name to the settings brings a
  // new certificate.
  return std::ranges::all_of(names, [&](const std::string& name) {
    return gnutls_x509_crt_check_hostname(certificate.get(), name.c_str());
  });
}

std::string Read(const fs::path& file) {
  std::optional<std::string> content = ReadFile(file);
  if (!content) throw std::runtime_error(fmt::format("Cannot read {}", file.string()));
  return *std::move(content);
}

}  // namespace

Certificate LoadCertificate(const fs::path& file, const fs::path& keyFile) {
  return {file, Read(file), Read(keyFile)};
}

Certificate OwnCertificate(const fs::path& directory, std::vector<std::string> hostNames) {
  const fs::path file = directory / "server.crt";
  const fs::path keyFile = directory / "server.key";
  hostNames.insert(hostNames.end(), {"localhost", "127.0.0.1"});

  // The order matters: Read throws on a file that it cannot read, so it runs only once both files
  // are known to exist.
  if (!fs::exists(file) || !fs::exists(keyFile) || !Covers(Read(file), hostNames)) {
    const KeyHandle key = NewKey();
    fs::remove(file);  // a crash between the two writes must not leave a pair that does not match
    // The key goes first. If the process dies after this write, server.crt is still absent and the
    // next call makes both anew.
    WriteFileAtomically(keyFile, ToPem(gnutls_x509_privkey_export2, key.get()));
    WriteFileAtomically(file,
                        ToPem(gnutls_x509_crt_export2, SelfSigned(key.get(), hostNames).get()));
  }
  return LoadCertificate(file, keyFile);
}

}  // namespace tharn::server

/*
 * Computes MD5 through OpenSSL's EVP interface. Each object owns one digest context, started in
 * the constructor and started again by Final, so Update can follow either. Of and OfFile use a
 * local object; OfFile feeds it 64 KiB blocks, so memory use does not depend on the file's size.
 */
#include "platform/codec/Md5.h"

#include <openssl/evp.h>

#include <cstring>
#include <limits>
#include <stdexcept>
#include <vector>

#include "engine/RegularFile.h"

namespace platform::codec {

struct Md5::State {
  EVP_MD_CTX* ctx = nullptr;
};

namespace {

// EVP_DigestInit_ex returns 1 on success; an OpenSSL setup that does not offer MD5 ends in this
// exception.
void Begin(EVP_MD_CTX* ctx) {
  if (EVP_DigestInit_ex(ctx, EVP_md5(), nullptr) != 1) throw std::runtime_error("MD5 is not available");
}

}  // namespace

Md5::Md5() : state_(std::make_unique<State>()) {
  state_->ctx = EVP_MD_CTX_new();
  if (!state_->ctx) throw std::bad_alloc();
  Begin(state_->ctx);
}

Md5::~Md5() { EVP_MD_CTX_free(state_->ctx); }

void Md5::Update(std::span<const uint8_t> bytes) {
  // An empty span may carry a null pointer; skipping it leaves the digest unchanged.
  if (!bytes.empty()) EVP_DigestUpdate(state_->ctx, bytes.data(), bytes.size());
}

void Md5::Update(std::string_view bytes) {
  if (!bytes.empty()) EVP_DigestUpdate(state_->ctx, bytes.data(), bytes.size());
}

Md5::Digest Md5::Final() {
  Digest d{};
  unsigned int n = 0;
  EVP_DigestFinal_ex(state_->ctx, d.data(), &n);
  // A finalised context takes no more data until it is initialised again.
  Begin(state_->ctx);
  return d;
}

Md5::Digest Md5::Of(std::string_view bytes) {
  Md5 md5;
  md5.Update(bytes);
  return md5.Final();
}

std::optional<Md5::Digest> Md5::OfFile(const std::string& path, std::string* error) {
  // A FIFO or a device at the path is refused, never waited on.
  engine::RegularFile::Error failure;
  std::optional<engine::RegularFile> file =
      engine::RegularFile::Open(path, {std::numeric_limits<std::uintmax_t>::max()}, &failure);
  Md5 md5;
  std::vector<char> block(std::size_t{64} << 10);
  for (;;) {
    // A failed open takes the same path as a failed read: no value, with the reason in failure.
    const std::optional<std::size_t> got =
        file ? file->Read(block.data(), block.size(), &failure) : std::nullopt;
    if (!got) {
      if (error) *error = failure.text;
      return std::nullopt;
    }
    // Zero bytes read means the end of the file, so an empty file yields the digest of empty
    // input, not an error.
    if (*got == 0) return md5.Final();
    md5.Update(std::string_view(block.data(), *got));
  }
}

std::string Md5::ToHex(const Digest& digest) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(32);
  for (uint8_t b : digest) {
    // High half first: 0x9f becomes "9f".
    out.push_back(kHex[b >> 4]);
    out.push_back(kHex[b & 15]);
  }
  return out;
}

}  // namespace platform::codec

#pragma once

#include <cstddef>
#include <memory>

#include <boost/json/storage_ptr.hpp>

namespace platform::json {

// Bounds on a document read from outside.
struct Limits {
  std::size_t maxBytes = 4 * 1024 * 1024;  // longest accepted text
  std::size_t maxDepth = 64;               // deepest accepted nesting of arrays and objects
};

struct ReadOptions {
  Limits limits;
  // Match member names ignoring ASCII case, for every type read (a type can
  // also opt in for itself with the CaseInsensitive policy).
  bool caseInsensitiveMembers = false;
  // Match enumeration member names ignoring ASCII case.
  bool caseInsensitiveEnums = false;
  // Where untyped members (boost::json value, object, array, string) read
  // keep their copies: the default heap, or a resource the caller chose.
  boost::json::storage_ptr storage;
  // Null, or a resource held without a count and freeing nothing piece by
  // piece (boost::json::is_deallocate_trivial), for example one arena for
  // everything a decoded message holds. When set, untyped members are made
  // in it, so destroying them costs nothing, and `keeper` keeps it alive:
  // the caller holds `keeper` for as long as anything read, and the shared
  // holders of untyped parts (SharedUntyped) share it. A copy that must
  // outlive it goes to storage of its own (a copy made by construction would
  // share the uncounted resource).
  boost::json::storage_ptr uncounted;
  std::shared_ptr<const void> keeper;

  // Where untyped members are made: `uncounted` when set, else `storage`.
  const boost::json::storage_ptr& KeptStorage() const {
    return uncounted.is_deallocate_trivial() ? uncounted : storage;
  }
};

// What to do with NaN and infinities, which JSON cannot hold.
enum class NonFinite {
  Error,      // writing fails with JsonError
  WriteNull,  // the number is written as null
};

struct WriteOptions {
  NonFinite nonFinite = NonFinite::Error;
};

}  // namespace platform::json

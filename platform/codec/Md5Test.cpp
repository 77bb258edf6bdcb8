/*
 * Compares hashing a file with hashing the same bytes in memory, then checks that a missing path,
 * a FIFO and a directory give an error instead of a digest. All paths live in a fresh temporary
 * directory that is removed at the end.
 */
#include "platform/codec/Md5.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/FifoTestSupport.h"

namespace platform::codec {
namespace {

namespace fs = std::filesystem;

TEST(Md5, AFileHashesAsItsBytesAndAnythingButARegularFileHasNoDigest) {
  std::string tmpl = (fs::temp_directory_path() / "md5-XXXXXX").string();
  ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
  // mkdtemp has replaced the X's in tmpl in place, so it now holds the real path.
  const fs::path dir = tmpl;
  // Larger than one read block, so that the blocks are joined.
  std::string bytes(3u << 19, 'a');
  // 3 << 19 is exactly 24 blocks of 64 KiB; these three bytes add a short 25th.
  bytes += "abc";
  std::ofstream(dir / "file", std::ios::binary) << bytes;
  // A known digest anchors the algorithm, since the comparison below only shows that OfFile and Of
  // agree.
  EXPECT_EQ(Md5::ToHex(Md5::Of("abc")), "900150983cd24fb0d6963f7d28e17f72");
  const auto digest = Md5::OfFile((dir / "file").string());
  ASSERT_TRUE(digest);
  EXPECT_EQ(*digest, Md5::Of(bytes));

  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  fs::create_directory(dir / "folder");
  for (const char* name : {"missing", "fifo", "folder"}) {
    SCOPED_TRACE(name);
    std::string error;
    const fs::path path = dir / name;
    EXPECT_FALSE(engine::test::CallNotBlockedBy(path, [&] { return Md5::OfFile(path.string(), &error); }));
    EXPECT_NE(error.find(path.string()), std::string::npos) << error;
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace platform::codec

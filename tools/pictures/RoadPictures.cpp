/*
 * Names numbered picture files and builds the writer that takes pictures of the screen and saves
 * them. A writer's three callbacks share one run: draw takes and writes at once, keep holds a
 * picture back, and drawKept writes the held one under the next number. Each call of the factory
 * starts a new run at 01.
 */
#include "tools/pictures/RoadPictures.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>

#include "tools/pictures/ScreenPicture.h"

namespace pictures {

std::string PictureFileName(int32_t n, const std::string& moment) {
  char number[16];
  std::snprintf(number, sizeof number, "%02d", n);
  std::string slug;
  for (const char c : moment) {
    const bool kept = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    if (kept || (c >= 'A' && c <= 'Z')) {
      slug += kept ? c : static_cast<char>(c - 'A' + 'a');
    } else if (!slug.empty() && slug.back() != '-') {
      // Nothing is added before the first letter or digit, and a run adds one dash: "Battle: turn
      // 2" gives "battle-turn-2".
      slug += '-';
    }
  }
  while (!slug.empty() && slug.back() == '-') slug.pop_back();
  if (slug.empty()) slug = "moment";
  return std::string(number) + "-" + slug + ".png";
}

Corvane::PictureWriterFactory RoadPictures() {
  return [](const std::string& folder, std::ostream& err) -> Corvane::PictureWriter {
    struct Run {
      std::string folder;
      std::ostream* err = nullptr;
      int32_t drawn = 0;
      bool failed = false;
      std::optional<ScreenPicture> kept;
      void Write(const std::string& moment, const ScreenPicture& picture) {
        if (failed) return;
        const std::string path =
            (std::filesystem::path(folder) / PictureFileName(drawn + 1, moment)).string();
        if (const std::string why = picture.WritePng(path); !why.empty()) {
          failed = true;
          *err << "corvane-client: " << why << "; no further pictures are drawn\n";
          return;
        }
        ++drawn;
      }
    };
    auto run = std::make_shared<Run>();
    run->folder = folder;
    // Only the address is held, so the stream must outlive the writer and its copies.
    run->err = &err;
    Corvane::PictureWriter writer;
    writer.draw = [run](const std::string& moment) { run->Write(moment, ScreenPicture::Take()); };
    writer.keep = [run] { run->kept = ScreenPicture::Take(); };
    writer.drawKept = [run](const std::string& moment) {
      // With nothing kept, the screen as it is now is taken instead.
      run->Write(moment, run->kept ? *run->kept : ScreenPicture::Take());
      run->kept.reset();
    };
    return writer;
  };
}

}  // namespace pictures

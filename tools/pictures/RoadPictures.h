#pragma once

#include <string>

#include "client/ClientMain.h"

namespace pictures {

// The file name of the n-th picture of a road, for the moment it shows:
// "03-main-menu.png", "09-battle-turn-2.png" (the moment in lower case,
// each run of other characters than letters and digits one "-").
std::string PictureFileName(int32_t n, const std::string& moment);

// The client's --pictures DIR: each moment the road names is drawn
// (ScreenPicture) into the next numbered file of the folder. A picture that
// cannot be written is one line on the stream given, and no later picture is
// drawn.
Corvane::PictureWriterFactory RoadPictures();

}  // namespace pictures

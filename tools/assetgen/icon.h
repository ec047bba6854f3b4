// The application icon for the desktop's menu, dock and window list, in the hicolor theme's sizes.
#pragma once

#include <array>
#include <string>

namespace assetgen {

inline constexpr std::array<int, 6> kIconSizes{16, 32, 48, 64, 128, 256};

// Writes themeDir/hicolor/<N>x<N>/apps/<name>.png for every size of kIconSizes.
void WriteIcons(const std::string& themeDir, const std::string& name);

} // namespace assetgen

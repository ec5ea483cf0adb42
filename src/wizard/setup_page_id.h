// The wizard's pages, in the order their ids compare. spUpgrade and spUpgrading
// have no page: no rule leads to them and going there does nothing.
#pragma once

#include <cstdint>

namespace vantor {

enum TSetupPageID : uint8_t {
  spWelcome = 0,
  spDownload = 1,
  spComponents = 2,
  spFolder = 3,
  spIcons = 4,
  spStart = 5,
  spInstalling = 6,
  spUpgrade = 7,
  spUpgrading = 8,
  spFinish = 9,
};

// Stands for "no page" wherever a page id has not been set.
inline constexpr TSetupPageID kDefaultPageID = spWelcome;

}  // namespace vantor

// The installer's product configuration, compiled in: nothing is read from a
// file or stored between runs. The setup server is the build's
// (VANTOR_SERVER_URL); "-server:URL" on the command line names another for one
// run.
#pragma once

#include <cstdint>
#include <string>

namespace vantor {

class TNxParams;

// Application name and installer version sent with the setup request, and the
// product code sent as "lgver" with the languages request.
inline constexpr const char* kProductAppName = "vantor";
inline constexpr const char* kProductSetupVersion = "5.4";
inline constexpr const char* kProductCode = "ivantor510";
// The application's title (task bar, message dialogs without a caption).
inline constexpr const char* kApplicationTitle = "Install";

// Colours are Windows colour values; 0xFF00000F is the system's button face
// colour (clBtnFace), resolved by the window when it paints.
using TColor = uint32_t;
inline constexpr TColor kClBtnFace = 0xFF00000F;
inline constexpr TColor kDefaultTitleFontColor = 0;
inline constexpr int32_t kDefaultTitleFontSize = 16;

// The language registry's identity: every language file must carry it.
inline constexpr uint32_t kSetupLanguageAppID = 111;
inline constexpr uint32_t kSetupLanguageAppVer = 510;

// The names of the built-in images.
inline constexpr const char* kImageIcon = "icon";
inline constexpr const char* kImageBackground = "bg";
inline constexpr const char* kImageLogo = "logo";
inline constexpr const char* kImageLogoX2 = "logo_x2";

struct TXProductConfig {
  std::string AppName = kProductAppName;
  std::string SetupVersion = kProductSetupVersion;
  std::string ProductCode = kProductCode;
  std::string SetupUrl;
  std::string LanguagesUrl;
};

// The configuration with the endpoints on `server` ("https://host[:port]").
TXProductConfig ProductConfigFor(const std::string& server);
// The configuration for a run: the compiled-in server, or the one a valid
// "-server:" switch names (an unacceptable one is ignored).
TXProductConfig ProductConfig(const TNxParams& switches);

}  // namespace vantor

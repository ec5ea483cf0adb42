#include "net/params_writer.h"

#include <cstdio>

#include "lang/lg.h"
#include "platform/display.h"
#include "platform/locale.h"
#include "platform/system_info.h"
#include "setup/version_number.h"

namespace vantor {
namespace {

std::string Hex4(uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof(text), "%04x", static_cast<unsigned>(value & 0xFFFFu));
  return text;
}

}  // namespace

Ref<IXHTTPParamsWriter> TXCustomHTTPParamsWriter::AddLocale() {
  const uint32_t user = platform::UserDefaultLanguageId();
  Add("lg", CurrentLg().GetLgCode());
  Add("lgiso", CurrentLg().GetText(2));
  Add("loc", Hex4(user));
  Add("locp", Hex4(user & 0xFFu));
  Add("lociso", platform::LocaleIso639Name(user) + "-" + platform::LocaleIso3166Name(user));
  return Self();
}

Ref<IXHTTPParamsWriter> TXCustomHTTPParamsWriter::AddScreen() {
  const platform::DisplaySize size = platform::PrimaryDisplaySize();
  if (size.Width <= 0 || size.Height <= 0) return Self();
  Add("scr", std::to_string(size.Width) + "x" + std::to_string(size.Height));
  // The first decimal of the aspect ratio: 16:9 gives 7 (1.77...), 4:3 gives 3.
  const int64_t tenths = int64_t{size.Width} * 10 / size.Height;
  Add("scrr", std::to_string(tenths % 10));
  return Self();
}

Ref<IXHTTPParamsWriter> TXCustomHTTPParamsWriter::AddVersion() {
  VersionNumber version;
  GetFileVersionNumber(platform::ExecutablePath(), version);
  Add("version", version.ToString());
  return Self();
}

Ref<IXHTTPParamsWriter> TXCustomHTTPParamsWriter::AddSystem() {
  AddLocale();
  AddScreen();
  return Self();
}

Ref<IXHTTPParamsWriter> TXCustomHTTPParamsWriter::AddApp(std::string_view app,
                                                         std::string_view release,
                                                         std::string_view cgi) {
  Add("app", app);
  Add("release", release);
  Add("cgi", cgi);
  AddLocale();
  return Self();
}

Ref<IXHTTPParamsWriter> TXPostParamsStringsWriter::Add(std::string_view name,
                                                       std::string_view value) {
  std::string line(name);
  line.push_back('=');
  line.append(value);
  list_->Add(std::move(line));
  return Self();
}

Ref<IXHTTPParamsWriter> TXGetParamsWriter::Add(std::string_view name, std::string_view value) {
  if (!query_.empty()) query_.push_back('&');
  query_.append(name);
  query_.push_back('=');
  query_.append(value);
  return Self();
}

Ref<IXHTTPParamsWriter> TXHTTPParamsService::CreatePostWriter(TXStringList& list) {
  list.Clear();
  return New<TXPostParamsStringsWriter>(list);
}

Ref<IXHTTPParamsWriter> TXHTTPParamsService::AttachPostWriter(TXStringList& list) {
  return New<TXPostParamsStringsWriter>(list);
}

Ref<IXHTTPParamsWriter> TXHTTPParamsService::CreateOwnPostWriter(const TXStringList& options) {
  return New<TXPostParamsWriter>(options);
}

Ref<IXHTTPParamsWriter> TXHTTPParamsService::CreateOwnPostWriter() {
  return New<TXPostParamsWriter>();
}

Ref<IXHTTPParamsWriter> TXHTTPParamsService::CreateGetWriter() {
  return New<TXGetParamsWriter>();
}

Ref<IXHTTPParamsWriter> TXHTTPParamsService::CreateGetWriter(std::string_view query) {
  return New<TXGetParamsWriter>(std::string(query));
}

IXHTTPParamsService& HTTPParamsService() {
  static TXHTTPParamsService service;
  return service;
}

}  // namespace vantor

// vantor-pack script SCRIPT.xml -o SETUP.bin [--files DIR]: builds a setup
// script container from a script written as XML (see src/setup/script_xml.h).
//
// Each file item takes its content from a file under DIR (default: the
// script's folder): the one its Data's FileName names, or else the last part
// of the item's own FileName. Its Version comes from the file's version
// resource when it has one, its TimeStamp from the file's modification time.
// A design TopImage with a FileName and no bytes is read the same way.
#include <cerrno>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/error_store.h"
#include "pack_builders.h"
#include "pack_command.h"
#include "setup/install_filer.h"
#include "setup/items_file.h"
#include "setup/script_xml.h"
#include "setup/version_number.h"

namespace vantor::pack {
namespace {

namespace fs = std::filesystem;

// Days since 30 December 1899 of a civil date (proleptic Gregorian).
int64_t DaysFromCivil(int64_t year, unsigned month, unsigned day) {
  year -= month <= 2;
  const int64_t era = (year >= 0 ? year : year - 399) / 400;
  const auto year_of_era = static_cast<unsigned>(year - era * 400);
  const unsigned day_of_year = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const unsigned day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
  return era * 146097 + static_cast<int64_t>(day_of_era) - 719468 + 25569;
}

// The file's modification time as a local date-time (days since 1899-12-30).
bool FileTimeStamp(const fs::path& path, double& time_stamp) {
  std::error_code error;
  const fs::file_time_type written = fs::last_write_time(path, error);
  if (error) return false;
  const auto system = std::chrono::file_clock::to_sys(written);
  const std::time_t seconds = std::chrono::system_clock::to_time_t(system);
  std::tm local{};
  if (localtime_r(&seconds, &local) == nullptr) return false;
  const int64_t days = DaysFromCivil(local.tm_year + 1900, static_cast<unsigned>(local.tm_mon + 1),
                                     static_cast<unsigned>(local.tm_mday));
  const int second_of_day = local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
  time_stamp = static_cast<double>(days) + second_of_day / 86400.0;
  return true;
}

bool ReadBytes(const fs::path& path, std::vector<uint8_t>& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

// The file a name in the script stands for: names may use "\" like Windows paths.
fs::path SourcePath(const fs::path& folder, std::string name) {
  for (char& c : name) {
    if (c == '\\') c = '/';
  }
  return folder / fs::path(name);
}

// The last part of a destination path such as "<install>bin\vantor.exe".
std::string LastPart(const std::string& path) {
  const size_t cut = path.find_last_of("\\/>");
  return cut == std::string::npos ? path : path.substr(cut + 1);
}

std::string LowerExtension(const std::string& name) {
  std::string extension = fs::path(name).extension().string();
  for (char& c : extension) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  }
  return extension;
}

bool FillFileItem(TXUIFileItem& item, const fs::path& folder, std::string& error) {
  if (!item.Data.IsEmpty()) return true;  // the script carries the bytes itself
  const std::string name =
      item.Data.FileName.empty() ? LastPart(item.FileName) : item.Data.FileName;
  if (name.empty()) {
    error = "the file item names no source file (set FileName, or Data's FileName)";
    return false;
  }
  const fs::path path = SourcePath(folder, name);
  std::error_code status_error;
  if (!fs::is_regular_file(path, status_error)) {
    error = "file not found: " + path.string();
    return false;
  }
  std::vector<uint8_t> bytes;
  double time_stamp = 0;
  if (!ReadBytes(path, bytes) || !FileTimeStamp(path, time_stamp)) {
    error = "cannot read " + path.string();
    return false;
  }
  const std::string data_class =
      item.Data.DataClass.empty() ? LowerExtension(name) : item.Data.DataClass;
  const std::string script_version = item.Data.Version;
  if (!item.Data.LoadData(data_class, bytes)) {
    error = "cannot take in " + path.string();
    return false;
  }
  item.Data.FileName = name;
  VersionNumber version;
  item.Data.Version =
      GetFileVersionNumber(path.string(), version) ? version.ToString() : script_version;
  item.Data.TimeStamp = time_stamp;
  return true;
}

bool FillTopImage(TXImageObject& image, const fs::path& folder, std::string& error) {
  if (!image.IsEmpty() || image.FileName.empty()) return true;
  const std::string name = image.FileName;
  const fs::path path = SourcePath(folder, name);
  std::error_code status_error;
  if (!fs::is_regular_file(path, status_error)) {
    error = "image file not found: " + path.string();
    return false;
  }
  if (!image.LoadImageFile(path.string())) {
    error = "not a picture this installer can show: " + path.string();
    return false;
  }
  image.FileName = name;
  return true;
}

}  // namespace

int BuildScriptContainer(const ScriptOptions& options) {
  std::ifstream in(options.script, std::ios::binary);
  if (!in) {
    std::cerr << "vantor-pack script: cannot read " << options.script << "\n";
    return 1;
  }
  std::ostringstream text;
  text << in.rdbuf();

  TXInstall script;
  TXScriptXmlReport report;
  if (!ReadScriptXml(text.str(), script, report)) {
    std::cerr << options.script << ": " << report.error << "\n";
    return 1;
  }
  const fs::path folder =
      options.files.empty() ? fs::path(options.script).parent_path() : fs::path(options.files);

  std::string error;
  if (!FillTopImage(script.Design.TopImage, folder, error)) {
    std::cerr << options.script << ": line " << report.top_image_line << ": " << error << "\n";
    return 1;
  }
  for (int i = 0; i < script.Items.Count(); ++i) {
    auto* file = script.Items.As<TXUIFileItem>(i);
    if (file == nullptr || FillFileItem(*file, folder, error)) continue;
    const int line = static_cast<size_t>(i) < report.item_lines.size() ? report.item_lines[i] : 0;
    std::cerr << options.script << ": line " << line << ": " << error << "\n";
    return 1;
  }
  if (!SaveInstallFile(options.output, script)) {
    std::cerr << "vantor-pack script: cannot write " << options.output << " (error "
              << GetErrorCode() << ")\n";
    return 1;
  }
  return 0;
}

namespace {

const PackCommand kScript{
    "script", [](CLI::App& app) {
      auto options = std::make_shared<ScriptOptions>();
      auto* cmd =
          app.add_subcommand("script", "Build a setup script container from a script in XML");
      cmd->add_option("SCRIPT", options->script, "the script (XML object form with Items)")
          ->required();
      cmd->add_option("-o,--output", options->output, "container to write")->required();
      cmd->add_option("--files", options->files,
                      "folder of the files the file items install (default: the script's folder)");
      cmd->callback([options] {
        if (const int code = BuildScriptContainer(*options); code != 0) {
          throw CLI::RuntimeError(code);
        }
      });
    }};

}  // namespace
}  // namespace vantor::pack

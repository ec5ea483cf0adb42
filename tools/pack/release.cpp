// vantor-pack release MANIFEST -o DIR: builds a release folder that
// vantor-server (or any web server, for the static files) serves.
//
// MANIFEST uses the line syntax of tools/release/manifest_lines.h. Paths are
// relative to the manifest's folder. Keys:
//
//   app = vantor                   required; the "app" requests must name
//   version = 5.10.0.0             product version the release offers
//   title / subtitle / link        localised values, copied as written
//   message = ...                  a server message answered to every request
//   search = search.xml            setup script of the version search
//   base = base.xml                setup scripts of the base containers, in order
//   files = extra.xml              setup scripts of the further containers, in order
//   script_files = payload         folder of the files the scripts' file items
//                                  install (default: each script's own folder)
//   lgver = ivantor510             product code of the language list
//   language = fr.txt              a language source; phrases = <phr ...> lines
//                                  after it belong to it
//   installer = VantorSetup.exe    a newer installer, copied as it is, with
//   installer_version = 5.5        the version below which requests get it
//
// DIR receives files/NAME.bin for every script, lang/NAME.xlg for every
// language, setup/NAME for the installer, and release.manifest (written last,
// so a server never reads a manifest whose files are not all there). Every
// container and the installer are named with a "#sha256=" fragment.
//
// Exit codes: 0 built; 1 the manifest or a source is wrong (the message names
// the file and line); 2 the output folder cannot be written.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "manifest_lines.h"
#include "pack_builders.h"
#include "pack_command.h"
#include "release_manifest.h"
#include "sha256.h"

namespace vantor::pack {
namespace {

namespace fs = std::filesystem;
using release::ReleaseFile;
using release::ReleaseManifest;

constexpr int kBadInput = 1;
constexpr int kCannotWrite = 2;

struct ReleaseOptions {
  std::string manifest;
  std::string output;
};

struct SourceLine {
  std::string key;
  fs::path source;
  int line = 0;
};

class ReleaseBuilder {
 public:
  explicit ReleaseBuilder(const ReleaseOptions& options)
      : options_(options), folder_(fs::path(options.manifest).parent_path()) {}

  int Run() {
    if (const int code = ReadSourceManifest(); code != 0) return code;
    std::error_code error;
    fs::create_directories(options_.output, error);
    if (error || !fs::is_directory(options_.output)) {
      std::cerr << "vantor-pack release: cannot make the folder " << options_.output << "\n";
      return kCannotWrite;
    }
    for (size_t index = 0; index < sources_.size(); ++index) {
      if (const int code = Build(index); code != 0) return code;
    }
    return WriteManifest();
  }

 private:
  int Fail(int line, const std::string& reason) {
    std::cerr << options_.manifest << ": line " << line << ": " << reason << "\n";
    return kBadInput;
  }

  int ReadSourceManifest() {
    std::ifstream in(options_.manifest, std::ios::binary);
    if (!in) {
      std::cerr << "vantor-pack release: cannot read " << options_.manifest << "\n";
      return kBadInput;
    }
    std::string text(release::kMaxManifestSize + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<size_t>(in.gcount()));
    std::vector<release::ManifestLine> lines;
    std::string error;
    if (!release::ParseManifestLines(text, lines, error)) {
      std::cerr << options_.manifest << ": " << error << "\n";
      return kBadInput;
    }
    std::map<std::string, int> single_lines;
    for (const release::ManifestLine& line : lines) {
      std::string* single = nullptr;
      if (line.Key == "app") single = &manifest_.App;
      if (line.Key == "version") single = &manifest_.Version;
      if (line.Key == "title") single = &manifest_.Title;
      if (line.Key == "subtitle") single = &manifest_.Subtitle;
      if (line.Key == "link") single = &manifest_.Link;
      if (line.Key == "message") single = &manifest_.Message;
      if (line.Key == "lgver") single = &manifest_.LgVer;
      if (line.Key == "installer_version") single = &manifest_.InstallerVersion;
      if (line.Key == "script_files") single = &script_files_;
      const bool once = single != nullptr || line.Key == "search" || line.Key == "installer";
      if (once && !single_lines.emplace(line.Key, line.Line).second) {
        return Fail(line.Line, line.Key + " is given twice");
      }
      if (single != nullptr) {
        *single = line.Value;
      } else if (line.Key == "search" || line.Key == "base" || line.Key == "files" ||
                 line.Key == "language" || line.Key == "installer") {
        if (line.Value.empty()) return Fail(line.Line, line.Key + " names no file");
        sources_.push_back({line.Key, folder_ / line.Value, line.Line});
      } else if (line.Key == "phrases") {
        if (sources_.empty() || sources_.back().key != "language") {
          return Fail(line.Line, "phrases belong right after their language line");
        }
        phrases_[sources_.size() - 1] += line.Value;
      } else {
        return Fail(line.Line, "unknown key \"" + line.Key + "\"");
      }
    }
    if (manifest_.App.empty()) {
      std::cerr << options_.manifest << ": the manifest names no app\n";
      return kBadInput;
    }
    const bool has_installer = single_lines.count("installer") > 0;
    if (has_installer != !manifest_.InstallerVersion.empty()) {
      std::cerr << options_.manifest << ": installer and installer_version go together\n";
      return kBadInput;
    }
    bool has_containers = false;
    for (const SourceLine& line : sources_) {
      has_containers = has_containers || line.key == "base" || line.key == "files";
    }
    if (!has_containers && manifest_.Message.empty()) {
      std::cerr << options_.manifest
                << ": the release has no containers (base or files) and no message, so "
                   "a current installer would get nothing to install\n";
      return kBadInput;
    }
    if (!script_files_.empty()) script_files_ = (folder_ / script_files_).string();
    return 0;
  }

  // files/base.bin for base.xml: outputs keep the sources' names, so a release
  // folder reads like its manifest.
  int OutputPath(const SourceLine& line, std::string& path) {
    std::string sub = "files/";
    std::string name = line.source.stem().string() + ".bin";
    if (line.key == "language") {
      sub = "lang/";
      name = line.source.stem().string() + ".xlg";
    } else if (line.key == "installer") {
      sub = "setup/";
      name = line.source.filename().string();
    }
    path = sub + name;
    if (!release::IsSafeReleasePath(path)) {
      return Fail(line.line, "the output name \"" + path +
                                 "\" needs plain characters (letters, digits, . _ -): rename " +
                                 line.source.string());
    }
    if (!outputs_.emplace(path, line.line).second) {
      return Fail(line.line, "a second source would also become " + path + " (see line " +
                                 std::to_string(outputs_[path]) + ")");
    }
    return 0;
  }

  int Build(size_t index) {
    const SourceLine& line = sources_[index];
    std::string relative;
    if (const int code = OutputPath(line, relative); code != 0) return code;
    const fs::path output = fs::path(options_.output) / relative;
    std::error_code error;
    fs::create_directories(output.parent_path(), error);
    if (error) {
      std::cerr << "vantor-pack release: cannot make the folder " << output.parent_path() << "\n";
      return kCannotWrite;
    }
    if (!fs::is_regular_file(line.source, error)) {
      return Fail(line.line, "file not found: " + line.source.string());
    }
    int code = 0;
    if (line.key == "language") {
      code = CompileLanguage({line.source.string(), output.string(), false});
    } else if (line.key == "installer") {
      fs::copy_file(line.source, output, fs::copy_options::overwrite_existing, error);
      if (error) {
        std::cerr << "vantor-pack release: cannot copy " << line.source << " to " << output << "\n";
        return kCannotWrite;
      }
    } else {
      code = BuildScriptContainer({line.source.string(), output.string(), script_files_});
    }
    if (code != 0) return Fail(line.line, "building " + relative + " failed");

    ReleaseFile file{relative, {}};
    if (!release::Sha256OfFile(output.string(), file.Sha256)) {
      std::cerr << "vantor-pack release: cannot read back " << output << "\n";
      return kCannotWrite;
    }
    if (line.key == "search") manifest_.Search = file;
    if (line.key == "base") manifest_.BaseFiles.push_back(file);
    if (line.key == "files") manifest_.Files.push_back(file);
    if (line.key == "installer") manifest_.Installer = file;
    if (line.key == "language") {
      manifest_.Languages.push_back({relative, phrases_[index]});
    }
    return 0;
  }

  int WriteManifest() {
    const fs::path final_path = fs::path(options_.output) / release::kReleaseManifestName;
    const fs::path temporary = final_path.string() + ".new";
    {
      std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
      out << release::WriteReleaseManifest(manifest_);
      if (!out.flush()) {
        std::cerr << "vantor-pack release: cannot write " << temporary << "\n";
        return kCannotWrite;
      }
    }
    std::error_code error;
    fs::rename(temporary, final_path, error);
    if (error) {
      std::cerr << "vantor-pack release: cannot write " << final_path << "\n";
      return kCannotWrite;
    }
    return 0;
  }

  const ReleaseOptions& options_;
  const fs::path folder_;
  ReleaseManifest manifest_;
  std::string script_files_;
  std::vector<SourceLine> sources_;
  std::map<size_t, std::string> phrases_;  // index into sources_ -> phrases text
  std::map<std::string, int> outputs_;     // output path -> manifest line
};

const PackCommand kRelease{
    "release", [](CLI::App& app) {
      auto options = std::make_shared<ReleaseOptions>();
      auto* cmd = app.add_subcommand(
          "release",
          "Build a release folder (containers, language files, release.manifest) from a "
          "release manifest; exit 1: the manifest or a source is wrong, 2: DIR cannot be "
          "written");
      cmd->add_option("MANIFEST", options->manifest,
                      "release manifest (key = value lines; see tools/pack/release.cpp)")
          ->required();
      cmd->add_option("-o,--output", options->output, "release folder to fill")->required();
      cmd->callback([options] {
        if (const int code = ReleaseBuilder(*options).Run(); code != 0) {
          throw CLI::RuntimeError(code);
        }
      });
    }};

}  // namespace
}  // namespace vantor::pack

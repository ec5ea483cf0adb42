#pragma once

// A wizard engine on a private machine, with the process around it recorded
// instead of done: what the shell was asked to start, whether the
// application was told to end, and the pauses.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/temp_machine_root.h"
#include "core/error_store.h"
#include "platform/system_folders.h"
#include "setup/install_filer.h"
#include "setup/install_variables.h"
#include "setup/macro_providers.h"
#include "setup/macros.h"
#include "storage/memory_stream.h"
#include "wizard/wizard_engine.h"

namespace vantor::test_support {

class EngineTest : public ::testing::Test {
 protected:
  struct Started {
    std::string file, parameters, verb;
    bool operator==(const Started&) const = default;
  };

  void SetUp() override {
    ResetErrorStoreForTesting();
    ResetInstallVariables();
    InstallLgID = 9;
    AddMacroProvider(InstallPathsMacroProvider, nullptr);
    std::filesystem::create_directories(Path("inst"));
    std::filesystem::create_directories(Path("tmp"));
  }
  void TearDown() override {
    RemoveMacroProvider(InstallPathsMacroProvider, nullptr);
    ResetInstallVariables();
    InstallLgID = 9;
  }

  std::string Path(const std::string& relative) const { return root_ / relative; }
  std::string Folder(const std::string& relative) const {
    return platform::WithTrailingDelimiter(Path(relative));
  }

  // An engine for the program at `program` (relative to the root) started
  // with `arguments`.
  std::unique_ptr<TXInstallWizardEngine> MakeEngine(
      const std::string& arguments = {}, const std::string& program = "inst/Tessel.exe") {
    const std::string path = Path(program);
    auto engine = std::make_unique<TXInstallWizardEngine>(
        "\"" + path + "\"" + (arguments.empty() ? "" : " " + arguments));
    engine->ProgramPath = path;
    engine->TempFolder = Folder("tmp");
    engine->ShellExecute = [this](const std::string& file, const std::string& parameters,
                                  const std::string& verb) {
      started_.push_back({file, parameters, verb});
      return true;
    };
    engine->Terminate = [this](int exit_code) { terminated_.push_back(exit_code); };
    engine->Pause = [this](std::chrono::milliseconds) { ++pauses_; };
    return engine;
  }

  // The script as a setup-script container.
  static std::unique_ptr<TMemoryStream> Saved(TXInstall& script) {
    auto stream = std::make_unique<TMemoryStream>();
    EXPECT_TRUE(SaveToStream(*stream, FilerClassOf<TXInstallFiler>(), &script)) << GetErrorCode();
    stream->SetPosition(0);
    return stream;
  }

  // The names in a folder, sorted.
  std::vector<std::string> Listing(const std::string& relative) const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(Path(relative))) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  TempMachineRoot root_;
  std::vector<Started> started_;
  std::vector<int> terminated_;
  int pauses_ = 0;
};

}  // namespace vantor::test_support

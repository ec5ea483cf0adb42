// A download page against the in-process HTTPS test server, with a host that
// loads, merges and installs for real below a temporary machine root and
// records what the page asked of the wizard.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "async/ui_pump.h"
#include "common/temp_machine_root.h"
#include "https_test_server.h"
#include "platform/files.h"
#include "platform/http_client.h"
#include "platform/ui_thread.h"
#include "setup/install_filer.h"
#include "setup/install_variables.h"
#include "setup/items_file.h"
#include "setup/message_dialog.h"
#include "wizard/attempt_log.h"
#include "wizard/download_steps.h"
#include "wizard/install_aspects.h"

namespace vantor::testing {

class RecordingHost : public IXDownloadHost {
 public:
  bool typical = true;
  std::string setup_url;
  bool installed_current = false;
  bool replace_throws = false;

  std::vector<std::string> raised;
  std::vector<bool> cancel_allowed;
  std::vector<std::string> cancel_button;  // "caption|visible|enabled"
  std::vector<bool> searches;              // whether the search stream arrived
  int loads = 0, merges = 0, installs = 0;
  int end_code = -1;
  std::string replaced;  // the program handed to ReplaceAndRestart
  bool replace_called = false;
  std::string title, subtitle, link;
  std::function<void()> on_load;
  std::unique_ptr<TXInstall> script = std::make_unique<TXInstall>();

  bool Done() const { return !raised.empty() || end_code >= 0 || replace_called; }

  bool TypicalMode() const override { return typical; }
  std::string SetupUrl() const override { return setup_url; }
  std::string AppName() const override { return "vantor"; }
  std::string SetupVersion() const override { return "5.4"; }
  void SetCancelAllowed(bool allowed) override { cancel_allowed.push_back(allowed); }
  void SetDocumentValues(const std::string& t, const std::string& s,
                         const std::string& l) override {
    title = t;
    subtitle = s;
    link = l;
  }
  bool IsInstalledVersionCurrent(TStream* search, const std::string&) override {
    searches.push_back(search != nullptr);
    return installed_current;
  }
  bool LoadSetup(TStream& stream) override {
    ++loads;
    if (on_load) on_load();
    script = std::make_unique<TXInstall>();
    return LoadInstall(stream, *script);
  }
  bool MergeData(TStream& stream) override {
    ++merges;
    TXInstall more;
    if (!LoadInstall(stream, more)) return false;
    while (!more.Items.Empty()) script->Items.Add(more.Items.Extract(0));
    return true;
  }
  RunOutcome RunInstall(const InstallProgressProc& progress) override {
    ++installs;
    return RunInstallationOutcome(*script, progress);
  }
  void ReplaceAndRestart(TStream& program) override {
    replace_called = true;
    if (replace_throws) throw std::runtime_error("cannot write the new installer");
    replaced.resize(static_cast<size_t>(program.Size()));
    program.Read(replaced.data(), static_cast<int64_t>(replaced.size()));
  }
  void Raise(TXCustomAspect& aspect) override { raised.push_back(aspect.ClassInfo().ClassName()); }
  void CancelButtonChanged(const std::string& caption, bool visible, bool enabled) override {
    cancel_button.push_back(caption + "|" + (visible ? "1" : "0") + "|" + (enabled ? "1" : "0"));
  }
  void EndProcess(int exit_code) override { end_code = exit_code; }
};

struct ShownDialog {
  std::string text;
  uint32_t icon;
  TXCommandFrameClass frame;
};

// The setup-script container of `script` (written through `scratch`).
inline std::string ContainerOf(TXInstall& script, const std::string& scratch) {
  EXPECT_TRUE(SaveInstallFile(scratch, script));
  std::ifstream in(scratch, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// A setup-script container whose items create the given folders.
inline std::string ContainerCreating(const std::vector<std::string>& folders,
                                     const std::string& scratch) {
  TXInstall script;
  for (const std::string& folder : folders) {
    auto item = std::make_unique<TXUIFolderItem>();
    item->FolderName = folder;
    script.Items.Add(std::move(item));
  }
  return ContainerOf(script, scratch);
}

inline std::string Envelope(const std::string& document) {
  return "<cgi_status><code>1</code><format>0</format></cgi_status><cgi_data>" + document +
         "</cgi_data>";
}

class DownloadTest : public ::testing::Test {
 public:
  void SetUp() override {
    platform::SetUiThread();
    server_ = std::make_unique<HttpsTestServer>(root_ / "https");
    ASSERT_TRUE(server_->Ok()) << server_->Error();
    platform::SetHttpTestCaFile(server_->CaPemPath());
    host_.setup_url = Url("/cgi/tessel/tessel.php");
    ResetInstallVariables();
    InstallLgID = 9;
    MessageDialog = [this](const std::string& text, const std::string&, uint32_t icon,
                           TXCommandFrameClass frame, int default_result) {
      dialogs_.push_back({text, icon, frame});
      return default_result;
    };
    log_path_ = root_ / "attempt.log";
    ASSERT_TRUE(OpenAttemptLog(log_path_));
    NewPage();
  }
  void TearDown() override {
    page_.reset();
    // Whatever a step still delivers lands before the server goes.
    platform::ProcessPendingMessages();
    CloseAttemptLog();
    server_.reset();
    MessageDialog = nullptr;
  }

  void NewPage() {
    page_ = std::make_unique<TXDownloadSteps>(host_);
    page_->SetOnViewChanged([this](const TXDownloadView& view) {
      if (view.ProgressVisible &&
          (positions_.empty() || positions_.back() != view.ProgressPosition)) {
        positions_.push_back(view.ProgressPosition);
      }
    });
  }

  std::string Url(const std::string& path) const { return server_->BaseUrl() + path; }
  void Serve(const std::string& path, const std::string& body, int status = 200) {
    TestAnswer answer;
    answer.Status = status;
    answer.Body = body;
    server_->SetAnswer(path, answer);
  }
  void ServeDocument(const std::string& document) {
    Serve("/cgi/tessel/tessel.php", Envelope(document));
  }
  // A container at /files/NAME whose items make root/NAME.d.
  std::string ServeContainer(const std::string& name) {
    Serve("/files/" + name,
          ContainerCreating({root_ / (name + ".d")}, root_ / ("scratch-" + name)));
    return Url("/files/" + name);
  }

  // Runs the page from the download action until it reports its end.
  void Run() {
    TXInstallActionDownload action;
    page_->ProcessInitPageDataNotification(&action);
    ASSERT_TRUE(PumpUntil([this] { return host_.Done(); })) << "the run did not end";
  }

  std::string Log() const {
    std::ifstream in(log_path_, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  test_support::TempMachineRoot root_;
  std::unique_ptr<HttpsTestServer> server_;
  RecordingHost host_;
  std::unique_ptr<TXDownloadSteps> page_;
  std::vector<ShownDialog> dialogs_;
  std::vector<int32_t> positions_;
  std::string log_path_;
};

}  // namespace vantor::testing

// The download page's work: the whole exchange with the setup server, then
// loading what it fetched into the engine and, in Typical mode, the
// installation. Every network step and the installation run as background
// tasks whose results come back on the ui thread; the guardian keeps late
// results off a page that is gone. The page's frame (TXInstallDownloadFrm)
// owns one and shows its view; the silent program runs one without a frame.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "async/guardian.h"
#include "async/progress.h"
#include "core/aspect.h"
#include "storage/memory_stream.h"
#include "wizard/download_host.h"

namespace vantor {

using TXStreamList = std::vector<std::unique_ptr<TMemoryStream>>;

// The Working frame's parts that the page drives.
struct TXDownloadView {
  std::string MainSubTitle;
  std::string WorkingTitle;
  bool ProgressVisible = false;
  bool ProgressMarquee = false;
  int32_t ProgressPosition = 0;  // 0..1000
};

// Shares of the root progress.
inline constexpr uint8_t kShareRequest = 10;
inline constexpr uint8_t kShareInstaller = 80;
inline constexpr uint8_t kShareFilesTypical = 40;
inline constexpr uint8_t kShareFilesAdvanced = 80;
inline constexpr uint8_t kShareLoading = 10;
inline constexpr uint8_t kShareInstalling = 40;

class TXDownloadSteps {
 public:
  explicit TXDownloadSteps(IXDownloadHost& host);
  // Keeps the host alive for a background step that outlives this object.
  explicit TXDownloadSteps(std::shared_ptr<IXDownloadHost> host);
  ~TXDownloadSteps();
  TXDownloadSteps(const TXDownloadSteps&) = delete;
  TXDownloadSteps& operator=(const TXDownloadSteps&) = delete;

  // Starts a run only when `aspect` is a TXInstallActionDownload.
  void ProcessInitPageDataNotification(const TXCustomAspect* aspect);

  void DownloadCode();
  void DownloadData(const std::string& document);
  void DownloadSetup(const std::string& setup_link, const std::string& msg);
  void DownloadFiles(const std::vector<std::string>& file_list);
  void LoadDownloaded(TXStreamList streams);
  void DoInstall();
  // Any thread: queues the update without waiting.
  void OnInstallProgress(int32_t percent);
  void BeginDownload();
  void FinishDownload(bool success, const std::string& reason);

  const TXDownloadView& View() const { return view_; }
  // Called on the ui thread whenever the view changed (the window repaints,
  // tests record the progress figures).
  void SetOnViewChanged(std::function<void(const TXDownloadView&)> handler) {
    on_view_changed_ = std::move(handler);
  }
  TNxProgressManager& ProgressManager() { return progress_; }
  // Why the last run ended ("" while one runs or after success).
  const std::string& LastReason() const { return last_reason_; }
  // The installation's outcome in Typical mode, once it returned.
  RunOutcome LastOutcome() const { return last_outcome_; }
  bool Running() const { return running_; }

 private:
  // Whether a closure made during run `run` may still touch the page.
  bool Current(uint64_t run) const;
  void SetCurrentPermille(uint64_t run, int32_t permille);
  void SetCurrentPercent(uint64_t run, int32_t percent);
  void Connect();

  void ViewChanged();

  IXDownloadHost& host_;
  std::shared_ptr<IXDownloadHost> keeper_;
  std::function<void(const TXDownloadView&)> on_view_changed_;
  Ref<TNxGuardian> guardian_;
  TNxProgressManager progress_;
  TXDownloadView view_;
  uint64_t run_ = 0;
  bool running_ = false;
  std::string last_reason_;
  RunOutcome last_outcome_ = RunOutcome::kAborted;
};

// "Installation failed": the one text of this page that is not in the
// language files, shown when a fetched container does not load.
inline constexpr const char* kInstallationFailedText = "Installation failed";

}  // namespace vantor

#include "wizard/download_steps.h"

#include <any>
#include <exception>
#include <stdexcept>
#include <utility>

#include "async/async.h"
#include "lang/lg.h"
#include "lang/lg_keys.h"
#include "net/nx_http.h"
#include "net/params_writer.h"
#include "net/setup_document.h"
#include "platform/ui_thread.h"
#include "setup/install_variables.h"
#include "setup/message_dialog.h"
#include "storage/string_list.h"
#include "wizard/attempt_log.h"
#include "wizard/install_aspects.h"

namespace vantor {
namespace {

std::string StepText(uint32_t key) {
  return CurrentLg().GetText(key) + "...";
}

// Runs `body` on a task thread; its outcome reaches `ok` or `fail` on the ui
// thread while the task waits. The handlers are attached before the task
// starts, so an outcome never overtakes the reports the task queued before it
// and never runs inside the call that started the step.
void StartTask(TNxAsyncPromiseCallback body, TNxSuccessCallback ok, TNxFailureCallback fail) {
  Ref<INxPromise> outcome = TNxPromise::Create();
  outcome->Synchronized()->OnSuccess(std::move(ok))->OnFailure(std::move(fail));
  Async([body = std::move(body), outcome](const Ref<INxPromise>& task) {
    try {
      body(outcome);
    } catch (const std::exception& e) {
      outcome->Reject(e.what());
    } catch (...) {
      outcome->Reject("Error");
    }
    task->Resolve(std::any());
  });
}

using SharedStream = std::shared_ptr<TMemoryStream>;
using SharedStreamList = std::shared_ptr<TXStreamList>;

}  // namespace

TXDownloadSteps::TXDownloadSteps(IXDownloadHost& host)
    : host_(host), guardian_(TNxGuardian::Create()) {
  Connect();
}

TXDownloadSteps::TXDownloadSteps(std::shared_ptr<IXDownloadHost> host)
    : host_(*host), keeper_(std::move(host)), guardian_(TNxGuardian::Create()) {
  Connect();
}

void TXDownloadSteps::Connect() {
  progress_.SetOnText([this](TNxProgressManager&, const std::string& text) {
    view_.WorkingTitle = text;
    ViewChanged();
  });
  progress_.SetOnStyle([this](TNxProgressManager&, bool indeterminate) {
    view_.ProgressMarquee = indeterminate;
    ViewChanged();
  });
  progress_.SetOnPosition([this](TNxProgressManager&, int32_t position) {
    view_.ProgressPosition = position;
    ViewChanged();
  });
}

TXDownloadSteps::~TXDownloadSteps() {
  // First, so that nothing a background step still delivers reaches this page.
  guardian_->Dismiss();
}

void TXDownloadSteps::ViewChanged() {
  if (on_view_changed_) on_view_changed_(view_);
}

bool TXDownloadSteps::Current(uint64_t run) const {
  return guardian_->IsAlive() && running_ && run == run_;
}

void TXDownloadSteps::SetCurrentPermille(uint64_t run, int32_t permille) {
  if (!Current(run)) return;
  if (TNxProgress* current = progress_.Current()) current->SetPermille(permille);
}

void TXDownloadSteps::ProcessInitPageDataNotification(const TXCustomAspect* aspect) {
  view_.MainSubTitle.clear();
  ViewChanged();
  if (aspect && aspect->InheritsFrom(TXInstallActionDownload::ClassType())) DownloadCode();
}

void TXDownloadSteps::BeginDownload() {
  ++run_;
  running_ = true;
  last_reason_.clear();
  host_.SetCancelAllowed(true);
  view_.ProgressMarquee = false;
  view_.ProgressPosition = 0;
  view_.ProgressVisible = true;
  ViewChanged();
  progress_.Start(StepText(kTextDownloading));
  // The manager keeps the furthest point of an earlier run; a new run (after
  // a retry) starts from the beginning of the bar.
  progress_.Root()->SetPosition(0);
}

void TXDownloadSteps::DownloadCode() {
  BeginDownload();
  const uint64_t run = run_;
  TNxProgress* request = progress_.Root()->StartChild(kShareRequest);
  Ref<TNxGuardian> guardian = guardian_;
  TXStringList fields;
  HTTPParamsService()
      .CreatePostWriter(fields)
      ->Add("app", host_.AppName())
      ->Add("ver", host_.SetupVersion());
  const std::string url = host_.SetupUrl();
  LogAttempt("setup request: POST " + url + " app=" + host_.AppName() +
             " ver=" + host_.SetupVersion());
  auto report = [this, guardian, run, request](int32_t permille) {
    guardian->Queue([this, run, request, permille] {
      // The request's own node, as long as it is still the root's child.
      if (Current(run) && progress_.Root() && progress_.Root()->Child() == request) {
        request->SetPermille(permille);
      }
    });
  };
  StartTask(
      [url, fields, report](const Ref<INxPromise>& promise) {
        const TNxFutureResult result = TNxHTTP::PostFormFuture(url, fields, report)->Result();
        if (result.IsResolved()) {
          promise->Resolve(result.Value());
        } else {
          promise->Reject(result.IsRejected() ? result.Error() : std::string("HTTP"));
        }
      },
      [this, guardian, run](const std::any& value) {
        if (!guardian->IsAlive() || run != run_) return;
        const std::string& document = std::any_cast<const std::string&>(value);
        LogAttempt("setup request: answered, " + std::to_string(document.size()) + " bytes");
        DownloadData(document);
      },
      [this, guardian, run](const std::string& text) {
        if (!guardian->IsAlive() || run != run_) return;
        LogAttempt("setup request: failed (" + text + ")");
        FinishDownload(false, "HTTP");
      });
}

void TXDownloadSteps::DownloadData(const std::string& document) {
  const TXSetupDocument values = ParseSetupDocument(document, InstallLgID);
  const TXSetupDecision decision = DecideSetup(values);
  if (decision.Outcome == TXSetupOutcome::NewerInstaller) {
    LogAttempt("setup document: newer installer " + values.SetupLink);
    DownloadSetup(values.SetupLink, values.Msg);
    return;
  }
  host_.SetDocumentValues(values.Title, values.Subtitle, values.Link);
  if (decision.Outcome == TXSetupOutcome::ServerMessage) {
    LogAttempt("setup document: message: " + values.Msg);
    ShowMessageDialog(values.Msg, "", kIconWarning, TXCommandFrameClass::TXCmdOK, kResultOK);
    FinishDownload(false, "RESTART");
    return;
  }
  view_.MainSubTitle = values.Subtitle;
  ViewChanged();
  const bool typical = host_.TypicalMode();
  if (!decision.NeedsSearch) {
    DownloadFiles(SetupFileList(values, false, typical, false));
    return;
  }
  LogAttempt("search script: GET " + values.BaseSearch + " (offered version " + values.Version +
             ")");
  const uint64_t run = run_;
  Ref<TNxGuardian> guardian = guardian_;
  IXDownloadHost* host = &host_;
  std::shared_ptr<IXDownloadHost> keeper = keeper_;
  StartTask(
      [host, keeper, guardian, values](const Ref<INxPromise>& promise) {
        std::unique_ptr<TMemoryStream> search = TNxHTTP::FetchStream(values.BaseSearch);
        LogAttempt(search ? "search script: " + std::to_string(search->Size()) + " bytes"
                          : std::string("search script: not fetched"));
        if (search) search->Seek(0, SeekOrigin::kBeginning);
        // A page closed meanwhile no longer wants the answer; asking would touch
        // a host that may be gone.
        if (!guardian->IsAlive()) {
          promise->Reject("CLOSED");
          return;
        }
        promise->Resolve(host->IsInstalledVersionCurrent(search.get(), values.Version));
      },
      [this, guardian, run, values, typical](const std::any& value) {
        if (!guardian->IsAlive() || run != run_) return;
        const bool current = std::any_cast<bool>(value);
        LogAttempt(std::string("search script: installed copy ") +
                   (current ? "is current" : "is not current"));
        DownloadFiles(SetupFileList(values, true, typical, current));
      },
      [this, guardian, run](const std::string& text) {
        if (!guardian->IsAlive() || run != run_) return;
        LogAttempt("search script: failed (" + text + ")");
        FinishDownload(false, "HTTP");
      });
}

void TXDownloadSteps::DownloadSetup(const std::string& setup_link, const std::string& msg) {
  const uint64_t run = run_;
  if (progress_.Root()) progress_.Root()->StartChild(kShareInstaller);
  Ref<TNxGuardian> guardian = guardian_;
  auto report = [this, guardian, run](int32_t permille) {
    guardian->Queue([this, run, permille] { SetCurrentPermille(run, permille); });
  };
  LogAttempt("installer: GET " + setup_link);
  StartTask(
      [setup_link, report](const Ref<INxPromise>& promise) {
        std::unique_ptr<TMemoryStream> program = TNxHTTP::FetchStream(setup_link, report);
        if (!program) {
          promise->Reject("HTTP");
          return;
        }
        promise->Resolve(SharedStream(std::move(program)));
      },
      [this, guardian, run, msg](const std::any& value) {
        if (!guardian->IsAlive() || run != run_) return;
        const SharedStream& program = std::any_cast<const SharedStream&>(value);
        LogAttempt("installer: " + std::to_string(program->Size()) + " bytes; replacing");
        try {
          program->Seek(0, SeekOrigin::kBeginning);
          host_.ReplaceAndRestart(*program);
        } catch (const std::exception& e) {
          LogAttempt(std::string("installer: replacing failed: ") + e.what());
          ShowMessageDialog(msg, "", kIconError, TXCommandFrameClass::TXCmdClose, kResultOK);
          running_ = false;
          last_reason_ = "REPLACE";
          host_.EndProcess(1);
        }
      },
      [this, guardian, run](const std::string& text) {
        if (!guardian->IsAlive() || run != run_) return;
        LogAttempt("installer: fetch failed (" + text + ")");
        FinishDownload(false, "HTTP");
      });
}

void TXDownloadSteps::DownloadFiles(const std::vector<std::string>& file_list) {
  const uint64_t run = run_;
  // SetupFileList never gives an empty list; one empty entry fetches nothing
  // and fails like any other missing container.
  const size_t n = file_list.empty() ? 1 : file_list.size();
  const uint8_t share = host_.TypicalMode() ? kShareFilesTypical : kShareFilesAdvanced;
  TNxProgress* step = progress_.Root() ? progress_.Root()->StartChild(share) : nullptr;
  // 100 div n, at least 1 so that a long list still moves the bar.
  const uint8_t each = static_cast<uint8_t>(n >= 100 ? 1 : 100 / n);
  Ref<TNxGuardian> guardian = guardian_;
  auto start_child = [this, guardian, run, step, each] {
    guardian->Queue([this, run, step, each] {
      if (Current(run) && step && progress_.Root() && progress_.Root()->Child() == step) {
        step->StartChild(each);
      }
    });
  };
  auto report = [this, guardian, run](int32_t permille) {
    guardian->Queue([this, run, permille] { SetCurrentPermille(run, permille); });
  };
  StartTask(
      [file_list, start_child, report](const Ref<INxPromise>& promise) {
        auto streams = std::make_shared<TXStreamList>();
        for (size_t i = 0; i < file_list.size(); ++i) {
          start_child();
          LogAttempt("container " + std::to_string(i + 1) + "/" + std::to_string(file_list.size()) +
                     ": GET " + file_list[i]);
          std::unique_ptr<TMemoryStream> stream = TNxHTTP::FetchStream(file_list[i], report);
          if (!stream) {
            LogAttempt("container " + std::to_string(i + 1) +
                       ": fetch failed; the rest not fetched");
            promise->Reject("HTTP");
            return;
          }
          LogAttempt("container " + std::to_string(i + 1) + ": " + std::to_string(stream->Size()) +
                     " bytes");
          streams->push_back(std::move(stream));
        }
        promise->Resolve(streams);
      },
      [this, guardian, run](const std::any& value) {
        if (!guardian->IsAlive() || run != run_) return;
        SharedStreamList streams = std::any_cast<SharedStreamList>(value);
        LoadDownloaded(std::move(*streams));
      },
      [this, guardian, run](const std::string&) {
        if (!guardian->IsAlive() || run != run_) return;
        FinishDownload(false, "HTTP");
      });
}

void TXDownloadSteps::LoadDownloaded(TXStreamList streams) {
  try {
    if (streams.empty()) throw std::runtime_error("Error");
    TNxProgress* loading = nullptr;
    if (progress_.Root()) {
      loading = progress_.Root()->StartChild(StepText(kTextPreparing), kShareLoading);
      loading->SetMax(static_cast<int32_t>(streams.size()));
    }
    for (size_t i = 0; i < streams.size(); ++i) {
      TMemoryStream& stream = *streams[i];
      stream.Seek(0, SeekOrigin::kBeginning);
      const bool ok = i == 0 ? host_.LoadSetup(stream) : host_.MergeData(stream);
      LogAttempt("container " + std::to_string(i + 1) + ": " + (i == 0 ? "load" : "merge") +
                 (ok ? " ok" : " failed"));
      if (!ok) throw std::runtime_error("Error");
      if (loading) loading->Step();
    }
    streams.clear();
    DoInstall();
  } catch (const std::exception&) {
    streams.clear();
    ShowMessageDialog(kInstallationFailedText, "", kIconError, TXCommandFrameClass::TXCmdClose,
                      kResultOK);
    running_ = false;
    last_reason_ = "LOAD";
    progress_.Stop();
    view_.ProgressVisible = false;
    ViewChanged();
    host_.EndProcess(1);
  }
}

void TXDownloadSteps::DoInstall() {
  if (!host_.TypicalMode()) {
    FinishDownload(true, "DOWNLOADED");
    return;
  }
  host_.SetCancelAllowed(false);
  host_.CancelButtonChanged("", false, false);
  if (progress_.Root()) progress_.Root()->StartChild(StepText(kTextInstalling), kShareInstalling);
  const uint64_t run = run_;
  Ref<TNxGuardian> guardian = guardian_;
  IXDownloadHost* host = &host_;
  // Reaches this object only through the guardian's queue.
  InstallProgressProc progress = [this, guardian, run](TXUISection, int32_t percent,
                                                       const std::string&) {
    guardian->Queue([this, run, percent] { SetCurrentPercent(run, percent); });
  };
  LogAttempt("installation: start");
  std::shared_ptr<IXDownloadHost> keeper = keeper_;
  StartTask([host, keeper, progress](
                const Ref<INxPromise>& promise) { promise->Resolve(host->RunInstall(progress)); },
            [this, guardian, run](const std::any& value) {
              if (!guardian->IsAlive() || run != run_) return;
              last_outcome_ = std::any_cast<RunOutcome>(value);
              LogAttempt(std::string("installation: ") +
                         (last_outcome_ == RunOutcome::kInstalled ? "installed"
                          : last_outcome_ == RunOutcome::kAborted ? "aborted"
                                                                  : "cancelled"));
              // Stopped at the running-application question, the run wrote
              // nothing: the Finish page would call the product installed
              // and start it, so the attempt ends unfinished instead.
              if (last_outcome_ == RunOutcome::kCancelled) {
                FinishDownload(false, "CANCELLED");
                return;
              }
              FinishDownload(true, "INSTALLED");
            },
            [this, guardian, run](const std::string& text) {
              if (!guardian->IsAlive() || run != run_) return;
              LogAttempt("installation: failed: " + text);
              FinishDownload(false, "FAILED " + text);
            });
}

void TXDownloadSteps::OnInstallProgress(int32_t percent) {
  // Through the guardian after all: an update still queued when the page goes
  // away must not touch it.
  const uint64_t run = run_;
  guardian_->Queue([this, run, percent] { SetCurrentPercent(run, percent); });
}

void TXDownloadSteps::SetCurrentPercent(uint64_t run, int32_t percent) {
  if (!Current(run)) return;
  if (TNxProgress* current = progress_.Current()) current->SetPercent(percent);
}

void TXDownloadSteps::FinishDownload(bool success, const std::string& reason) {
  progress_.Stop();
  view_.ProgressVisible = false;
  ViewChanged();
  running_ = false;
  last_reason_ = success ? std::string() : reason;
  if (success) {
    if (host_.TypicalMode()) {
      TXInstallCompletedAspect aspect;
      host_.Raise(aspect);
    } else {
      TXDownloadCompletedAspect aspect;
      host_.Raise(aspect);
    }
    return;
  }
  if (reason == "RESTART") {
    TXInstallRetryAspect aspect;
    host_.Raise(aspect);
    return;
  }
  if (reason == "HTTP") {
    ShowMessageDialog(CurrentLg().GetText(kTextNetworkError), "", kIconWarning,
                      TXCommandFrameClass::TXCmdOK, kResultOK);
    TXInstallRetryAspect aspect;
    host_.Raise(aspect);
    return;
  }
  host_.EndProcess(1);
}

}  // namespace vantor

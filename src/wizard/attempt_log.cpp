#include "wizard/attempt_log.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <mutex>

#include "setup/installation_run.h"
#include "storage/persistent.h"

namespace vantor {
namespace {

struct Log {
  std::mutex mutex;
  // stdio, not std::ofstream: the product links no iostream machinery.
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file{nullptr, &std::fclose};
  std::chrono::steady_clock::time_point start;
};

Log& TheLog() {
  // Never destroyed: task threads may still write while the process exits.
  static Log* log = new Log();
  return *log;
}

}  // namespace

bool OpenAttemptLog(const std::string& file_name) {
  Log& log = TheLog();
  std::lock_guard lock(log.mutex);
  std::FILE* file = std::fopen(file_name.c_str(), "wb");
  if (!file) return false;
  log.file.reset(file);
  log.start = std::chrono::steady_clock::now();
  return true;
}

bool OpenAttemptLogForRun(const std::string& file_name) {
  if (!OpenAttemptLog(file_name)) return false;
  InstallRunObservers.ItemDone = [](const TXUICustomItem& item, bool ok, int32_t code,
                                    const std::string& text) {
    std::string line =
        "item " + item.ClassName() + " " + item.GetTarget() + ": " + (ok ? "ok" : "failed");
    if (code != 0) {
      line += " (error " + std::to_string(code) + (text.empty() ? "" : ": " + text) + ")";
    }
    LogAttempt(line);
  };
  InstallRunObservers.RecordSaved = [](const std::string& path, bool written) {
    LogAttempt("uninstall record " + path + (written ? ": written" : ": NOT written"));
  };
  return true;
}

void CloseAttemptLog() {
  InstallRunObservers = {};
  Log& log = TheLog();
  std::lock_guard lock(log.mutex);
  log.file.reset();
}

bool AttemptLogOpen() {
  Log& log = TheLog();
  std::lock_guard lock(log.mutex);
  return log.file != nullptr;
}

void LogAttempt(const std::string& line) {
  Log& log = TheLog();
  std::lock_guard lock(log.mutex);
  if (!log.file) return;
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                      std::chrono::steady_clock::now() - log.start)
                      .count();
  char head[32];
  std::snprintf(head, sizeof head, "[%6lld.%03lld] ", static_cast<long long>(ms / 1000),
                static_cast<long long>(ms % 1000));
  std::string flat = line;
  for (char& c : flat) {
    if (static_cast<unsigned char>(c) < 0x20) c = ' ';
  }
  flat += '\n';
  std::fputs(head, log.file.get());
  std::fwrite(flat.data(), 1, flat.size(), log.file.get());
  std::fflush(log.file.get());
}

}  // namespace vantor

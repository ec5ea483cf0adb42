// The installer's own aspects: the wizard's install engine raises them when
// the download and the installation start, are retried and complete.
#pragma once

#include "core/aspect.h"

namespace vantor {

class TXCustomInstallAspect : public TXAspectBase<TXCustomInstallAspect, TXCustomAspect> {
 public:
  static constexpr const char* kClassName = "TXCustomInstallAspect";
};

// The engine's installation state was reset. Not a TXCustomInstallAspect.
class TXInstallInitAspect : public TXAspectBase<TXInstallInitAspect, TXCustomAspect> {
 public:
  static constexpr const char* kClassName = "TXInstallInitAspect";
};

// Start the download.
class TXInstallActionDownload
    : public TXAspectBase<TXInstallActionDownload, TXCustomInstallAspect> {
 public:
  static constexpr const char* kClassName = "TXInstallActionDownload";
};
// Start the installation.
class TXInstallAction : public TXAspectBase<TXInstallAction, TXCustomInstallAspect> {
 public:
  static constexpr const char* kClassName = "TXInstallAction";
};

class TXInstallRetryAspect : public TXAspectBase<TXInstallRetryAspect, TXCustomInstallAspect> {
 public:
  static constexpr const char* kClassName = "TXInstallRetryAspect";
};
class TXDownloadCompletedAspect
    : public TXAspectBase<TXDownloadCompletedAspect, TXCustomInstallAspect> {
 public:
  static constexpr const char* kClassName = "TXDownloadCompletedAspect";
};
class TXInstallCompletedAspect
    : public TXAspectBase<TXInstallCompletedAspect, TXCustomInstallAspect> {
 public:
  static constexpr const char* kClassName = "TXInstallCompletedAspect";
};

}  // namespace vantor

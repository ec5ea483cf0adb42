#include "wizard/install_aspects.h"

#include <gtest/gtest.h>

#include <vector>

namespace vantor {
namespace {

// A subscription to the installer's base aspect hears every install step but
// not the reset of the installation state, which stands apart from them.
TEST(InstallAspects, SubscriptionsMatchTheInstallStepsByClass) {
  struct Case {
    const TXAspectClass& subscribed;
    std::vector<const TXAspectClass*> received, ignored;
  };
  const Case cases[] = {
      {TXCustomInstallAspect::ClassType(),
       {&TXInstallCompletedAspect::ClassType(), &TXInstallActionDownload::ClassType(),
        &TXInstallAction::ClassType(), &TXInstallRetryAspect::ClassType(),
        &TXDownloadCompletedAspect::ClassType()},
       {&TXInstallInitAspect::ClassType(), &TXCustomAspect::ClassType()}},
      {TXAspectClass::Root(),
       {&TXCustomAspect::ClassType(), &TXInstallInitAspect::ClassType(),
        &TXInstallCompletedAspect::ClassType()},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.subscribed.ClassName());
    for (const TXAspectClass* cls : c.received) {
      EXPECT_TRUE(cls->InheritsFrom(c.subscribed)) << cls->ClassName();
    }
    for (const TXAspectClass* cls : c.ignored) {
      EXPECT_FALSE(cls->InheritsFrom(c.subscribed)) << cls->ClassName();
    }
  }
}

}  // namespace
}  // namespace vantor

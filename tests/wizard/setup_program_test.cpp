#include "wizard/setup_program.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "lang/language_listeners.h"
#include "lang/lg.h"
#include "lang/word_list.h"
#include "net/server_address.h"
#include "setup/install_variables.h"
#include "setup/macros.h"
#include "storage/stream_item.h"
#include "wizard/builtin_images.h"

namespace vantor {
namespace {

class SetupProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetLanguageListenersForTesting();
    CurrentLg().Clear();
    InstallLgID = 1050;  // start-up sets 9
  }
  void TearDown() override {
    ResetLanguageListenersForTesting();
    CurrentLg().Clear();
    InstallLgID = 9;
  }

  // Makes the language with that id current, by its index among the
  // available ones.
  static void Select(TXSetupProgram& program, uint32_t lg_id) {
    const auto& available = program.Module().AppWiz.AvailableLanguages();
    for (size_t i = 0; i < available.size(); ++i) {
      if (available[i]->LgID == lg_id) program.Module().AppWiz.SelectLanguage(static_cast<int>(i));
    }
    ASSERT_EQ(CurrentLg().GetLgID(), lg_id);
  }
};

TEST_F(SetupProgramTest, StartUpConfiguresTheEngineInEnglish) {
  TXSetupProgram program("setup.exe");
  program.Start();
  TXInstallWizardEngine& engine = program.Engine();

  TXAppWizard& registry = program.Module().AppWiz;
  EXPECT_EQ(TXAppWizard::Instance(), &registry);
  EXPECT_EQ(registry.AppID, 111u);
  EXPECT_EQ(registry.AppVer, 510u);
  EXPECT_FALSE(registry.AllowReadOnly);
  std::vector<uint32_t> known;
  for (const auto& header : registry.KnownLanguages()) known.push_back(header->LgID);
  EXPECT_EQ(known, (std::vector<uint32_t>{9, 7, 1050}));
  EXPECT_EQ(CurrentLg().GetLgID(), 9u);
  EXPECT_EQ(engine.MainTitle, "Vantor Calendar") << "the listener ran when it was registered";

  EXPECT_EQ(engine.AppName, "vantor");
  EXPECT_EQ(engine.SetupVersion, "5.4");
  EXPECT_EQ(engine.ProductCode, "ivantor510");
  EXPECT_EQ(engine.SetupUrl, DefaultServerUrl() + "/cgi/tessel/tessel.php");
  EXPECT_EQ(engine.LanguagesUrl, DefaultServerUrl() + "/cgi/languages/languages.php");
  EXPECT_EQ(engine.FormColor, 0xFF00000Fu);
  EXPECT_EQ(engine.PanelColor, 0xFF00000Fu);
  EXPECT_EQ(engine.TitleFontColor, 0u);
  EXPECT_EQ(engine.TitleFontSize, 16);
  EXPECT_EQ(engine.Images, &program.Data().Images.Images);
  EXPECT_TRUE(engine.TypicalMode);

  EXPECT_EQ(InstallLgID, 9);
  EXPECT_NE(ExpandMacros("<tmp>"), "<tmp>") << "the macro providers are there";
  EXPECT_EQ(program.Data().Engine(), &engine);
}

TEST_F(SetupProgramTest, TheMainTitleFollowsTheLanguage) {
  TXSetupProgram program("setup.exe");
  program.Start();
  std::string& title = program.Engine().MainTitle;
  Select(program, 7);
  EXPECT_EQ(title, "Vantor Kalender");
  Select(program, 1050);
  EXPECT_EQ(title, "Vantor Calendar");
  Select(program, 9);
  EXPECT_EQ(title, "Vantor Calendar");

  // A downloaded language names the title in its phrases; without the
  // phrase (or with an empty one) the product's own name stays.
  CurrentLg().Clear();
  CurrentLg().SetPhrases(R"(<phr key="MainTitle">Calendrier Vantor</phr>)");
  CurrentLg().LoadWordsText(WriteWordList({{1, "12"}}));
  EXPECT_EQ(title, "Calendrier Vantor");
  CurrentLg().Clear();
  CurrentLg().LoadWordsText(WriteWordList({{1, "1031"}}));
  EXPECT_EQ(title, "Vantor Calendar");
  CurrentLg().Clear();
  CurrentLg().SetPhrases(R"(<phr key="MainTitle"></phr>)");
  CurrentLg().LoadWordsText(WriteWordList({{1, "12"}}));
  EXPECT_EQ(title, "Vantor Calendar");
}

TEST_F(SetupProgramTest, AServerSwitchMovesBothEndpointsForOneRun) {
  struct Case {
    const char* command_line;
    std::string server;
  } cases[] = {
      {"setup.exe -server:https://127.0.0.1:8443", "https://127.0.0.1:8443"},
      {"setup.exe /SERVER=https://localhost/", "https://localhost"},
      {"setup.exe -server:\"https://localhost:1\"", "https://localhost:1"},
      // Only https addresses of a host and port are taken.
      {"setup.exe -server:http://127.0.0.1", DefaultServerUrl()},
      {"setup.exe -server:https://evil@127.0.0.1", DefaultServerUrl()},
      {"setup.exe -server:", DefaultServerUrl()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command_line);
    TXSetupProgram program(c.command_line);
    program.Start();
    EXPECT_EQ(program.Engine().SetupUrl, c.server + "/cgi/tessel/tessel.php");
    EXPECT_EQ(program.Engine().LanguagesUrl, c.server + "/cgi/languages/languages.php");
  }
}

// The pictures are what the window expects of them.
TEST_F(SetupProgramTest, TheBuiltInImagesAreReadBackIntoTheImagesBox) {
  TXSetupProgram program("setup.exe");
  program.Start();
  const TXImageCollection& images = *program.Engine().Images;
  struct Case {
    const char* name;
    const char* graphic_class;
    int32_t width, height;
  } cases[] = {
      {"icon", "TIcon", 32, 32},
      {"bg", "TPngImage", 624, 410},
      {"logo", "TPngImage", 48, 48},
      {"logo_x2", "TPngImage", 96, 96},
  };
  ASSERT_EQ(images.Count(), 4);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TXImageItem* item = images.Find(c.name);
    ASSERT_NE(item, nullptr);
    const TXImageObject& image = *item->GetData();
    EXPECT_EQ(image.DataClass, c.graphic_class);
    EXPECT_EQ(image.Width, c.width);
    EXPECT_EQ(image.Height, c.height);
    EXPECT_FALSE(image.Compressed);
    EXPECT_EQ(image.Size, static_cast<int64_t>(image.Bytes().size()));
  }

  // The icon holds its three sizes, largest first.
  const auto icon = images.Find("icon")->GetData()->Bytes();
  ASSERT_GE(icon.size(), 6u + 3 * 16);
  EXPECT_EQ(icon[2] | (icon[3] << 8), 1) << "an icon, not a cursor";
  ASSERT_EQ(icon[4] | (icon[5] << 8), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(icon[6 + 16 * i], (std::vector<int>{32, 24, 16}[i]));
}

// Start-up never shows an error: a built-in language that cannot be read is
// left out, and the installer starts with the others.
TEST_F(SetupProgramTest, ABuiltInLanguageThatCannotBeReadIsLeftOut) {
  TSetupModule module;
  EXPECT_EQ(module.enLgStream.Data.DataClass, ".xlg");
  EXPECT_EQ(module.enLgStream.Data.Version, "0.0.0.0");
  const std::vector<uint8_t> broken = {'X', 'X', 'F', 'Q', 0, 0, 0};
  module.enLgStream.Data.LoadData(".xlg", broken);
  module.AppWiz.AppID = kSetupLanguageAppID;
  module.AppWiz.AppVer = kSetupLanguageAppVer;
  EXPECT_EQ(module.AddBuiltinLanguages(), 2);
  module.AppWiz.SelectLanguage(0);
  EXPECT_EQ(CurrentLg().GetLgID(), 7u);

  // A registry of another application takes none of them.
  TSetupModule foreign;
  foreign.AppWiz.AppID = 112;
  EXPECT_EQ(foreign.AddBuiltinLanguages(), 0);
}

// Records the program's steps as a front end sees them.
class RecordingFrontEnd : public IXSetupFrontEnd {
 public:
  bool Attach(TXSetupProgram& program) override {
    TXInstallWizardEngine& engine = program.Engine();
    log.push_back("attach " + engine.MainTitle);
    engine.ParseCommandLine();
    engine.ShellExecute = [this](const std::string& file, const std::string&, const std::string&) {
      log.push_back("shell " + file);
      return true;
    };
    return attach_result;
  }
  int Run(TXSetupProgram& program) override {
    log.push_back(std::string("run ") + (program.Engine().TypicalMode ? "t" : "a"));
    program.Engine().FinishReached = finish;
    program.Engine().Link = "https://127.0.0.1/thanks";
    return 5;
  }
  void Detach(TXSetupProgram& program) override {
    log.push_back(std::string("detach ") + (program.Started() ? "with engine" : "without"));
  }

  bool attach_result = true;
  bool finish = true;
  std::vector<std::string> log;
};

TEST_F(SetupProgramTest, TheProgramRunsTheFrontEndAndEndsInOrder) {
  const size_t listeners = LanguageListenerCount();
  RecordingFrontEnd front_end;
  EXPECT_EQ(RunSetupProgram("setup.exe -mode:a -lg:7", front_end), 5);
  EXPECT_EQ(front_end.log,
            (std::vector<std::string>{"attach Vantor Calendar", "run a",
                                      "shell https://127.0.0.1/thanks", "detach with engine"}));
  EXPECT_EQ(TXAppWizard::Instance(), nullptr) << "the language module is gone";
  EXPECT_EQ(LanguageListenerCount(), listeners);
  EXPECT_EQ(ExpandMacros("<tmp>"), "<tmp>") << "the macro providers are gone";

  // Leaving before the Finish page runs no end-of-program action.
  RecordingFrontEnd unfinished;
  unfinished.finish = false;
  RunSetupProgram("setup.exe", unfinished);
  EXPECT_EQ(unfinished.log,
            (std::vector<std::string>{"attach Vantor Calendar", "run t", "detach with engine"}));

  // A front end that cannot attach ends the program without running it.
  RecordingFrontEnd refused;
  refused.attach_result = false;
  EXPECT_EQ(RunSetupProgram("setup.exe", refused), 1);
  EXPECT_EQ(refused.log,
            (std::vector<std::string>{"attach Vantor Calendar", "detach with engine"}));
}

TEST_F(SetupProgramTest, TheEngineGoesBeforeTheDataModuleWithoutBeingTouchedAgain) {
  TXSetupProgram program("setup.exe");
  program.Start();
  TSetupData& data = program.Data();
  // What the window does when it frees the engine before the module.
  data.EngineFreed();
  Select(program, 7);  // a language change now reaches no engine
  EXPECT_EQ(program.Engine().MainTitle, "Vantor Calendar");
  program.Shutdown();
  EXPECT_FALSE(program.Started());
  program.Shutdown();  // twice is harmless
}

}  // namespace
}  // namespace vantor

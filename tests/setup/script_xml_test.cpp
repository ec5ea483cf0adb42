#include "setup/script_xml.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "setup/items_file.h"
#include "setup/items_registry.h"
#include "setup/items_text.h"

namespace vantor {
namespace {

class ScriptXmlTest : public ::testing::Test {
 protected:
  static void Build(TXInstall& script) {
    script.Title = "Vantor Calendar";
    script.UIExt = "Vantor";
    script.LgIDs.SetText("9\r\n1050");
    script.Design.TopColor2 = -16777201;
    ASSERT_TRUE(script.Design.TopImage.LoadData("TPngImage", std::vector<uint8_t>(40, 0x89)));
    TXUIAppItem& app = script.AppItems.Add();
    app.Mutex = "one\r\ntwo";
    app.CleanFolders.SetText("<install>logs\r\n<install>cache");
    app.UIInfo.AddText("Publisher", 1050, "Vantor d.o.o. & <partneri>");
    auto& text = script.Items.AddNew<TXUITextItem>();
    text.TextName = "License";
    text.Text = "  leading and trailing blanks  ";
    auto& file = script.Items.AddNew<TXUIFileItem>();
    file.FileName = "<install>vantor.exe";
    file.LgID = 1050;
    file.Condition = {cdNotOld, cdSingleUser};
    ASSERT_TRUE(file.Data.LoadData(".exe", std::vector<uint8_t>{'M', 'Z', 0, 0xFF}));
    file.Data.FileName = "vantor.exe";
    file.Data.Version = "5.1.0.42";
    file.Data.TimeStamp = 46367.5;
    auto& reg = script.Items.AddNew<TXUIRegValItem>();
    reg.KeyName = "Software\\Vantor";
    reg.ValueType = optrInteger;
    reg.RootID = 0x80000002u;
  }
};

TEST_F(ScriptXmlTest, InlineFormRoundTripsTheWholeScript) {
  TXInstall script;
  Build(script);
  const std::string xml = WriteScriptXml(script, TXScriptDataForm::kInline);
  TXInstall loaded;
  TXScriptXmlReport report;
  ASSERT_TRUE(ReadScriptXml(xml, loaded, report)) << report.error << "\n" << xml;
  EXPECT_TRUE(loaded.Equals(script)) << FirstDifference(loaded, script);
  EXPECT_EQ(loaded.Items.As<TXUITextItem>(0)->Text, "  leading and trailing blanks  ");
  EXPECT_EQ(loaded.AppItems[0].Mutex, "one\r\ntwo");
  EXPECT_EQ(loaded.Items.As<TXUIFileItem>(1)->Data.Bytes().size(), 4u);
  EXPECT_EQ(report.item_lines.size(), 3u);
  EXPECT_GT(report.top_image_line, 0);
  // Writing does not change the script's inline storage.
  EXPECT_TRUE(script.Items.As<TXUIFileItem>(1)->Data.Stored());
}

TEST_F(ScriptXmlTest, SummaryFormNamesSizeAndCrcInsteadOfTheBytes) {
  TXInstall script;
  Build(script);
  const std::string xml = WriteScriptXml(script, TXScriptDataForm::kSummary);
  // CRC-32 of "MZ\0\xFF" and of forty 0x89 bytes.
  EXPECT_NE(xml.find("<!-- 4 bytes, CRC-32 "), std::string::npos) << xml;
  EXPECT_NE(xml.find("<!-- 40 bytes, CRC-32 "), std::string::npos) << xml;
  EXPECT_EQ(xml.find("<p name=\"Data\">"), std::string::npos) << xml;
  EXPECT_TRUE(script.Items.As<TXUIFileItem>(1)->Data.Stored());
  EXPECT_TRUE(script.Design.TopImage.Stored());

  TXInstall loaded;
  TXScriptXmlReport report;
  ASSERT_TRUE(ReadScriptXml(xml, loaded, report)) << report.error;
  auto* file = loaded.Items.As<TXUIFileItem>(1);
  ASSERT_NE(file, nullptr);
  EXPECT_TRUE(file->Data.IsEmpty());
  EXPECT_EQ(file->Data.FileName, "vantor.exe");
  EXPECT_EQ(file->Data.Version, "5.1.0.42");
  EXPECT_EQ(file->Data.TimeStamp, 46367.5);
  EXPECT_EQ(file->Condition, (TXUIConditions{cdNotOld, cdSingleUser}));
}

std::string Document(const std::string& obj_content, const std::string& class_name = "TXInstall") {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"  // line 1
         "<objects>\n"                                   // line 2
         "<o name=\"\">\n"                               // line 3
         "<p name=\"ObjClassName\">" +
         class_name +
         "</p>\n"                // line 4
         "<o name=\"Obj\">\n" +  // line 5
         obj_content +           // from line 6
         "</o>\n</o>\n</objects>\n";
}

struct ErrorCase {
  std::string label;
  std::string document;
  std::string expected;  // the start of the error
};

class ScriptXmlErrorTest : public ScriptXmlTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(ScriptXmlErrorTest, NamesTheLineAndTheProblem) {
  const ErrorCase& c = GetParam();
  TXInstall script;
  TXScriptXmlReport report;
  EXPECT_FALSE(ReadScriptXml(c.document, script, report)) << c.label;
  EXPECT_EQ(report.error.substr(0, c.expected.size()), c.expected) << c.label;
}

const std::string kItems = "<o name=\"Items\">\n";  // line 6

INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptXmlErrorTest,
    ::testing::Values(
        ErrorCase{
            "unknown item class",
            Document(kItems + "<i type=\"TXUIFolderItem\"/>\n<i type=\"TXUIFoldrItem\"/>\n</o>\n"),
            "line 8: unknown class \"TXUIFoldrItem\""},
        ErrorCase{"class that is no item", Document(kItems + "<i type=\"TXInstall\"/>\n</o>\n"),
                  "line 7: an object of class TXInstall cannot stand here"},
        ErrorCase{"unknown property of an item",
                  Document(kItems +
                           "<i type=\"TXUIFolderItem\">\n<p name=\"Colour\">1</p>\n</i>\n</o>\n"),
                  "line 8: TXUIFolderItem has no property \"Colour\""},
        ErrorCase{"unknown property of the root", Document("<p name=\"Titel\">x</p>\n"),
                  "line 6: TXInstall has no property \"Titel\""},
        ErrorCase{
            "unknown enumeration identifier",
            Document(kItems +
                     "<i type=\"TXUIFolderItem\"><p name=\"Section\">isNowhere</p></i>\n</o>\n"),
            "line 7: unknown identifier \"isNowhere\" for TXUIFolderItem.Section"},
        ErrorCase{"unknown condition",
                  Document(kItems + "<i type=\"TXUIFolderItem\"><p "
                                    "name=\"Condition\">[cdAlways,cdMaybe]</p></i>\n</o>\n"),
                  "line 7: \"[cdAlways,cdMaybe]\" is not a set of known identifiers"},
        ErrorCase{
            "number that is no number",
            Document(kItems + "<i type=\"TXUIFolderItem\"><p name=\"LogIdx\">one</p></i>\n</o>\n"),
            "line 7: \"one\" is not a valid number for TXUIFolderItem.LogIdx"},
        ErrorCase{"byte out of range",
                  Document(kItems +
                           "<i type=\"TXUIFolderItem\"><p name=\"Component\">256</p></i>\n</o>\n"),
                  "line 7: \"256\" is out of range for TXUIFolderItem.Component"},
        ErrorCase{
            "negative unsigned",
            Document(kItems + "<i type=\"TXUIRegKeyItem\"><p name=\"RootID\">-1</p></i>\n</o>\n"),
            "line 7: \"-1\" is not a valid number for TXUIRegKeyItem.RootID"},
        ErrorCase{"bad Boolean", Document("<p name=\"optSilent\">yes</p>\n"),
                  "line 6: unknown identifier \"yes\" for TXInstall.optSilent"},
        ErrorCase{"bad float",
                  Document(kItems + "<i type=\"TXUIFileItem\">\n<o name=\"Data\"><p "
                                    "name=\"TimeStamp\">noon</p></o></i>\n</o>\n"),
                  "line 8: \"noon\" is not a valid number for TXStreamObject.TimeStamp"},
        ErrorCase{"bad hexadecimal data",
                  Document(kItems + "<i type=\"TXUIFileItem\">\n<o name=\"Data\">\n<p "
                                    "name=\"Data\">4D5X</p></o></i>\n</o>\n"),
                  "line 9: the data of Data is not pairs of hexadecimal digits"},
        ErrorCase{"odd number of hexadecimal digits",
                  Document(kItems + "<i type=\"TXUIFileItem\">\n<o name=\"Data\">\n<p "
                                    "name=\"Data\">4D5</p></o></i>\n</o>\n"),
                  "line 9: the data of Data is not pairs of hexadecimal digits"},
        ErrorCase{"object written as a value", Document("<p name=\"Design\">blue</p>\n"),
                  "line 6: property Design of TXInstall holds an object"},
        ErrorCase{"value written as an object", Document("<o name=\"Title\"/>\n"),
                  "line 6: property Title of TXInstall is a value"},
        ErrorCase{"stray text", Document("hello\n"), "line 5: text outside a property"},
        ErrorCase{"unknown element", Document("<q/>\n"), "line 6: unknown element <q>"},
        ErrorCase{"item list holds something else", Document(kItems + "<p name=\"x\"/>\n</o>\n"),
                  "line 7: only <i type=\"...\"> elements may stand in Items"},
        ErrorCase{"item without type", Document(kItems + "<i/>\n</o>\n"),
                  "line 7: <i> without a type"},
        ErrorCase{"wrong root class", Document("", "TXUndo"),
                  "line 4: the script's class is \"TXUndo\"; expected TXInstall"},
        ErrorCase{"malformed XML", Document("<p name=\"Title\">x</o>\n"), "line 6: malformed XML"},
        ErrorCase{"not an object document", "<?xml version=\"1.0\"?>\n<script/>\n",
                  "line 2: the document element must be <objects>"},
        ErrorCase{"empty document", "", "line 1: malformed XML"},
        ErrorCase{"no Obj",
                  "<objects><o name=\"\"><p name=\"ObjClassName\">TXInstall</p></o></objects>",
                  "line 1: no <o name=\"Obj\">"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(ScriptXmlTest, DeeplyNestedDocumentFailsInsteadOfRecursingWithoutBound) {
  std::string nested;
  for (int i = 0; i < 100000; ++i) nested += "<o name=\"Design\">";
  for (int i = 0; i < 100000; ++i) nested += "</o>";
  TXInstall script;
  TXScriptXmlReport report;
  EXPECT_FALSE(ReadScriptXml(Document(nested), script, report));
  EXPECT_FALSE(report.error.empty());
}

TEST_F(ScriptXmlTest, PropertyNamesAndIdentifiersIgnoreCaseLikeTheStoredForm) {
  TXInstall script;
  TXScriptXmlReport report;
  ASSERT_TRUE(ReadScriptXml(
      Document("<p name=\"title\">T</p>\n" + kItems +
               "<i type=\"txuifolderitem\"><p name=\"section\">ISTEMP</p></i>\n</o>\n"),
      script, report))
      << report.error;
  EXPECT_EQ(script.Title, "T");
  ASSERT_EQ(script.Items.Count(), 1);
  EXPECT_EQ(script.Items.Item(0).Section, isTemp);
  EXPECT_EQ(report.item_lines, std::vector<int>{8});
}

}  // namespace
}  // namespace vantor

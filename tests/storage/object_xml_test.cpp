// The XML object form: exact output, round trips of every kind, the reading
// rules and hostile input.
#include "storage/object_xml.h"

#include <gtest/gtest.h>

#include <string>

#include "core/error_store.h"
#include "storage/memory_stream.h"
#include "storage/persistent_test_classes.h"

namespace vantor {
namespace {

class ObjectXmlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(RegisterTestClasses());
    ClearError();
  }

  static std::string Store(const TXPersistent& object) {
    std::string xml;
    EXPECT_TRUE(StoreObject(object, xml));
    return xml;
  }

  // The wrapped object's element content of a stored document.
  static std::string Body(const std::string& xml) {
    const std::string open = "<o name=\"Obj\">";
    size_t start = xml.find(open);
    size_t end = xml.rfind("</o></o></objects>");
    if (start == std::string::npos || end == std::string::npos) return "<none>";
    return xml.substr(start + open.size(), end - start - open.size());
  }

  static std::string Wrap(const std::string& class_name, const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<objects><o name=\"\"><p "
           "name=\"ObjClassName\">" +
           class_name + "</p><o name=\"Obj\">" + body + "</o></o></objects>\r\n";
  }

  template <class T>
  static std::unique_ptr<T> RoundTrip(const T& object) {
    std::string xml = Store(object);
    auto loaded = LoadNewObject(xml);
    EXPECT_NE(loaded, nullptr) << xml;
    auto* typed = dynamic_cast<T*>(loaded.get());
    EXPECT_NE(typed, nullptr);
    if (typed == nullptr) return nullptr;
    loaded.release();
    return std::unique_ptr<T>(typed);
  }
};

TEST_F(ObjectXmlTest, GoldenDocumentByteForByte) {
  TXTestObject object;
  object.Title = "Demo";
  object.Colors = {tcRed, tcBlue};
  object.Ratio = 0.1;
  object.Stamp = 2.5;  // noon on 1 January 1900
  object.Lines = {"one", "two"};
  auto& item = object.Items.Add();
  item.Name = "A";
  item.Size = 1;
  object.bytes = {0x00, 0xAB};
  const std::string expected =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
      "<objects><o name=\"\"><p name=\"ObjClassName\">TXTestObject</p><o name=\"Obj\">"
      "<p name=\"Title\">Demo</p><p name=\"Count\">0</p><p name=\"Enabled\">False</p>"
      "<p name=\"Colors\">[tcRed,tcBlue]</p><p name=\"Ratio\">0.1</p><p name=\"Stamp\">2.5</p>"
      "<p name=\"Lines\">one\r\ntwo</p><o name=\"Child\"/>"
      "<o name=\"Items\"><i name=\"A\"><p name=\"Name\">A</p><p name=\"Size\">1</p></i></o>"
      "<p name=\"Data\">00AB</p></o></o></objects>\r\n";
  EXPECT_EQ(Store(object), expected);

  // A stream gets exactly the same bytes, its old content replaced.
  TMemoryStream stream(std::vector<uint8_t>(5000, 'x'));
  ASSERT_TRUE(StoreObject(object, stream));
  EXPECT_EQ(std::string(stream.Bytes().begin(), stream.Bytes().end()), expected);

  TXTestObject loaded;
  ASSERT_TRUE(LoadIntoObject(stream, loaded));
  EXPECT_TRUE(loaded.Equals(object)) << FirstDifference(loaded, object);
}

TEST_F(ObjectXmlTest, EveryKindRoundTrips) {
  TXTestObject object;
  object.LgID = 1050;
  object.Title = "Title";
  object.Count = -5;
  object.Small = 200;
  object.Big = 4000000000u;
  object.Huge = -1234567890123LL;
  object.Enabled = true;
  object.Color = tcBlue;
  object.Colors = {tcRed, tcGreen, tcBlue};
  object.Ratio = 1.0 / 3;  // 15 digits: not bit-exact, but close
  object.Stamp = 45000.75;
  object.Lines = {"one", "", "three"};
  object.Child.Caption = "child";
  object.Child.Count = 7;
  object.Extra = std::make_unique<TXTestChild>();
  object.Extra->Caption = "extra";
  object.Items.Add().Name = "first";
  object.Items.Add().Size = 9;
  object.SetLabel("label");
  object.bytes = {1, 2, 3, 0xFE, 0xFF};

  auto loaded = RoundTrip(object);
  ASSERT_NE(loaded, nullptr);
  EXPECT_NEAR(loaded->Ratio, object.Ratio, 1e-15);
  loaded->Ratio = object.Ratio;
  // Extra is an owned slot that is empty in a fresh object: nothing to read into.
  EXPECT_EQ(loaded->Extra, nullptr);
  loaded->Extra = std::make_unique<TXTestChild>();
  loaded->Extra->Caption = "extra";
  EXPECT_TRUE(loaded->Equals(object)) << FirstDifference(*loaded, object);

  // Reading into an object whose slot is filled fills it.
  TXTestObject target;
  target.Extra = std::make_unique<TXTestChild>();
  ASSERT_TRUE(LoadIntoObject(Store(object), target));
  EXPECT_EQ(target.Extra->Caption, "extra");
}

TEST_F(ObjectXmlTest, DefaultsAndUnstoredPropertiesAreLeftOut) {
  TXTestObject object;
  object.Hidden = "secret";
  std::string body = Body(Store(object));
  EXPECT_EQ(body,
            "<p name=\"Count\">0</p><p name=\"Enabled\">False</p><p name=\"Colors\">[]</p>"
            "<p name=\"Lines\"/><o name=\"Child\"/><o name=\"Items\"/>");
  object.LgID = 9;
  object.Color = tcRed;
  object.Child.Count = 3;
  body = Body(Store(object));
  EXPECT_NE(body.find("<p name=\"LgID\">9</p>"), std::string::npos) << body;
  EXPECT_NE(body.find("<p name=\"Color\">tcRed</p>"), std::string::npos) << body;
  EXPECT_NE(body.find("<o name=\"Child\"><p name=\"Count\">3</p></o>"), std::string::npos);
  EXPECT_EQ(body.find("Hidden"), std::string::npos);
}

TEST_F(ObjectXmlTest, AnEmptyStringKeepsTheFreshValueOnReading) {
  TXTestObject object;  // Title empty: not written
  TXTestObject target;
  target.Title = "kept";
  ASSERT_TRUE(LoadIntoObject(Store(object), target));
  EXPECT_EQ(target.Title, "kept");
}

TEST_F(ObjectXmlTest, SpecialTextIsEscapedAndComesBackUnchanged) {
  const std::string texts[] = {
      "a & b < c > d \" e ' f",
      "\xC4\x8C\xC4\x87\xC5\xBE \xE2\x82\xAC \xF0\x9F\x98\x80",  // non-ASCII
      "line1\r\nline2\nline3\rline4",
      "\ttab and  spaces ",
      " ",
      "control \x01\x1F",
      "]]> <![CDATA[ x ]]>",
      "&amp; &#13; &lt;",
  };
  for (const std::string& text : texts) {
    TXTestObject object;
    object.Title = text;
    object.Items.Add().Name = text;  // also an attribute value
    object.Lines = {text + "x"};
    std::string xml = Store(object);
    auto loaded = RoundTrip(object);
    ASSERT_NE(loaded, nullptr) << xml;
    EXPECT_EQ(loaded->Title, text) << xml;
    EXPECT_EQ(loaded->Items[0].Name, text) << xml;
  }
  TXTestObject object;
  object.Title = "a&b<c>";
  EXPECT_NE(Store(object).find("<p name=\"Title\">a&amp;b&lt;c&gt;</p>"), std::string::npos);
}

TEST_F(ObjectXmlTest, StringListsRoundTripLineByLine) {
  const std::vector<std::vector<std::string>> lists = {
      {}, {""}, {"", ""}, {"a"}, {"a", ""}, {"", "b"}, {"a", "", "c"}, {" x ", "\ty"},
  };
  for (const auto& lines : lists) {
    TXTestObject object;
    object.Lines.Lines() = lines;
    auto loaded = RoundTrip(object);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->Lines.Lines(), lines) << lines.size();
  }
}

TEST_F(ObjectXmlTest, BinaryDataIsUpperCaseHexInLinesOf32Bytes) {
  auto hex_of = [&](size_t size) {
    TXTestObject object;
    for (size_t i = 0; i < size; ++i) object.bytes.push_back(static_cast<uint8_t>(i * 7 + 0xA0));
    std::string xml = Store(object);
    const std::string open = "<p name=\"Data\">";
    size_t start = xml.find(open);
    if (start == std::string::npos) return std::string("<none>");
    start += open.size();
    return xml.substr(start, xml.find("</p>", start) - start);
  };
  EXPECT_EQ(hex_of(0), "<none>");
  EXPECT_EQ(hex_of(2), "A0A7");
  std::string h31 = hex_of(31);
  EXPECT_EQ(h31.size(), 62u);
  EXPECT_EQ(h31.find('\r'), std::string::npos);
  std::string h32 = hex_of(32);
  EXPECT_EQ(h32.size(), 64u);
  EXPECT_EQ(h32.find('\r'), std::string::npos);
  std::string h33 = hex_of(33);
  ASSERT_EQ(h33.size(), 64u + 2 + 2);
  EXPECT_EQ(h33.substr(64, 2), "\r\n");
  EXPECT_EQ(h33.substr(0, 64), h32);
  std::string h64 = hex_of(64);
  EXPECT_EQ(h64.size(), 64u + 2 + 64);  // nothing after the last line
  EXPECT_EQ(h33.find_first_of("abcdef"), std::string::npos);

  for (size_t size : {1u, 31u, 32u, 33u, 64u, 65u, 1000u}) {
    TXTestObject object;
    for (size_t i = 0; i < size; ++i) object.bytes.push_back(static_cast<uint8_t>(i * 13));
    auto loaded = RoundTrip(object);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->bytes, object.bytes) << size;
  }
}

TEST_F(ObjectXmlTest, HexReadingSkipsLineBreaksAndSpacesOnly) {
  struct Case {
    const char* text;
    std::vector<uint8_t> expected;
  };
  const Case cases[] = {
      {"00AB", {0x00, 0xAB}},
      {"00ab", {0x00, 0xAB}},
      {"0 0\r\nA\nB\b", {0x00, 0xAB}},
      {"00ABC", {0x77}},  // a final digit without its pair: data left as it was
      {"00AG", {0x77}},   // invalid digit: data left as it was
      {"", {0x77}},       // empty: not read
      {"   ", {}},        // only separators: empty data handed over
  };
  for (const Case& c : cases) {
    TXTestObject target;
    target.bytes = {0x77};
    ASSERT_TRUE(LoadIntoObject(
        Wrap("TXTestObject", std::string("<p name=\"data\">") + c.text + "</p>"), target));
    EXPECT_EQ(target.bytes, c.expected) << c.text;
  }
}

TEST_F(ObjectXmlTest, CollectionItemsKeepOrderAndDisplayNames) {
  TXTestObject object;
  for (const char* name : {"A", "B", "A"}) object.Items.Add().Name = name;
  std::string body = Body(Store(object));
  EXPECT_NE(body.find("<o name=\"Items\"><i name=\"A\"><p name=\"Name\">A</p><p name=\"Size\">0</p>"
                      "</i><i name=\"B\"><p name=\"Name\">B</p><p name=\"Size\">0</p></i>"
                      "<i name=\"A\"><p name=\"Name\">A</p><p name=\"Size\">0</p></i></o>"),
            std::string::npos)
      << body;
  // Reading replaces what the collection held; display names come from the
  // name attribute even without a Name property element.
  TXTestObject target;
  target.Items.Add().Name = "old";
  ASSERT_TRUE(LoadIntoObject(
      Wrap("TXTestObject", "<o name=\"Items\"><i name=\"A\"/><i name=\"B\"/><i name=\"A\"/></o>"),
      target));
  ASSERT_EQ(target.Items.Count(), 3);
  EXPECT_EQ(target.Items[0].Name, "A");
  EXPECT_EQ(target.Items[1].Name, "B");
  EXPECT_EQ(target.Items[2].Name, "A");
}

TEST_F(ObjectXmlTest, ObjectListsAppendRegisteredAdmittedClasses) {
  TXTestDrawing drawing;
  drawing.Name = "d";
  auto circle = std::make_unique<TXTestCircle>();
  circle->Name = "c";
  circle->Radius = 2.5;
  drawing.Shapes.Add(std::move(circle));
  auto square = std::make_unique<TXTestSquare>();
  square->Side = 4;
  drawing.Shapes.Add(std::move(square));
  drawing.SourceObject()->Caption = "behind an interface";
  std::string body = Body(Store(drawing));
  EXPECT_EQ(body,
            "<p name=\"Name\">d</p><o name=\"Shapes\"><i type=\"TXTestCircle\"><p "
            "name=\"Name\">c</p><p name=\"Radius\">2.5</p></i><i type=\"TXTestSquare\"><p "
            "name=\"Side\">4</p></i></o><o name=\"Source\"><p name=\"Caption\">behind an "
            "interface</p></o>");
  auto loaded = RoundTrip(drawing);
  ASSERT_NE(loaded, nullptr);
  EXPECT_TRUE(loaded->Equals(drawing)) << FirstDifference(*loaded, drawing);

  // Appends; skips unknown, unregistered-for-this-list and missing types.
  TXTestDrawing target;
  target.Shapes.Add(std::make_unique<TXTestSquare>());
  ASSERT_TRUE(LoadIntoObject(Wrap("TXTestDrawing",
                                  "<o name=\"Shapes\"><i type=\"TXNoSuchClass\"/>"
                                  "<i type=\"TXTestChild\"/><i/><i type=\"txtestcircle\">"
                                  "<p name=\"Radius\">1</p></i></o>"),
                             target));
  ASSERT_EQ(target.Shapes.Count(), 2);
  ASSERT_NE(target.Shapes.As<TXTestCircle>(1), nullptr);
  EXPECT_EQ(target.Shapes.As<TXTestCircle>(1)->Radius, 1.0);
}

TEST_F(ObjectXmlTest, ReadingIsForgivingAboutNamesAndValues) {
  TXTestObject target;
  target.Color = tcBlue;
  target.Count = 5;
  const std::string xml =
      "<?xml version='1.0'?>\n<objects>\n  <o name='x'>\n"
      "    <p name='objclassname'>TXTestChild</p>\n"
      "    <o name='OBJ'>\n"
      "      <p name='TITLE'>T</p>\n"
      "      <p name='Unknown'>1</p>\n"
      "      <o name='Unknown'><p name='Title'>no</p></o>\n"
      "      <x name='Title'>no</x>\n"
      "      <p>nameless</p>\n"
      "      <p name='Color'>tcPurple</p>\n"
      "      <p name='Count'>many</p>\n"
      "      <p name='Ratio'><![CDATA[0.]]>25</p>\n"
      "      <o name='Title'>ignored</o>\n"
      "      <p name='Child'>ignored</p>\n"
      "    </o>\n  </o>\n  <o name='second'><o name='Obj'><p name='Title'>no</p></o></o>\n"
      "</objects>";
  ASSERT_TRUE(LoadIntoObject(xml, target)) << GetErrorText();
  EXPECT_EQ(target.Title, "T");
  EXPECT_EQ(target.Color, tcBlue);  // unknown identifier: unchanged
  EXPECT_EQ(target.Count, 0);       // unconvertible number: 0
  EXPECT_EQ(target.Ratio, 0.25);
}

TEST_F(ObjectXmlTest, LoadNewObjectCreatesTheRecordedClass) {
  TXTestCircle circle;
  circle.Radius = 3;
  auto loaded = LoadNewObject(Store(circle));
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->ClassName(), "TXTestCircle");
  EXPECT_TRUE(loaded->Equals(circle));

  // The recorded name is found whatever the case of the property name.
  auto lower = LoadNewObject(
      "<objects><o name=\"\"><p name=\"objclassname\">TXTestSquare</p></o></objects>");
  ASSERT_NE(lower, nullptr);
  EXPECT_EQ(lower->ClassName(), "TXTestSquare");
}

TEST_F(ObjectXmlTest, LoadIntoObjectIgnoresTheRecordedClass) {
  TXTestCircle circle;
  circle.Name = "shape name";
  circle.Radius = 3;
  TXTestSquare square;
  ASSERT_TRUE(LoadIntoObject(Store(circle), square));
  EXPECT_EQ(square.Name, "shape name");  // shared property names are read
}

TEST_F(ObjectXmlTest, UnlockedWrapperCreatesTheNamedClass) {
  TXTestCircle circle;
  circle.Radius = 4;
  TXObjectComponent wrapper;
  ASSERT_TRUE(ReadObjectXmlText(Store(circle), wrapper));
  auto created = wrapper.TakeCreated();
  ASSERT_NE(created, nullptr);
  EXPECT_TRUE(created->Equals(circle));
}

TEST_F(ObjectXmlTest, FailuresAreReportedAsReadErrors) {
  const std::string inputs[] = {
      "garbage",
      "<objects>",
      "<objects><o></objects>",
      "<wrong><o name=\"\"/></wrong>",
      "object TXObjectComponent\r\n  ObjClassName = 'TXTestCircle'\r\nend",
      "<objects><o name=\"\"><p name=\"ObjClassName\">TXNoSuchClass</p></o></objects>",
      "<objects><o name=\"\"><p name=\"ObjClassName\">TXCollection</p></o></objects>",
      "<objects/>",
      "\x01\x02\x03",
      std::string("<objects>\0</objects>", 20),
  };
  for (const std::string& input : inputs) {
    ClearError();
    EXPECT_EQ(LoadNewObject(input), nullptr) << input;
    EXPECT_EQ(GetErrorCode(), kErrRead) << input;
  }
  for (size_t i = 0; i < 5; ++i) {
    ClearError();
    TXTestObject target;
    EXPECT_FALSE(LoadIntoObject(inputs[i], target)) << inputs[i];
    EXPECT_EQ(GetErrorCode(), kErrRead);
  }
}

TEST_F(ObjectXmlTest, WellFormedVariationsAreAccepted) {
  const std::string inputs[] = {
      "",  // an empty buffer reads nothing
      "<objects/>",
      "\xEF\xBB\xBF<objects><o name=\"\"><o name=\"Obj\"><p name=\"Title\">T</p></o></o></objects>",
      "<?xml version=\"1.0\"?><!DOCTYPE objects [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b "
      "\"&a;&a;&a;&a;&a;&a;&a;&a;\">]><objects><o name=\"\"><o name=\"Obj\"><p "
      "name=\"Title\">&b;</p></o></o></objects>",
      "<!-- c --><objects><!-- c --><o name=\"\"><?pi x?><o name=\"Obj\"/></o></objects>",
  };
  for (const std::string& input : inputs) {
    ClearError();
    TXTestObject target;
    EXPECT_TRUE(LoadIntoObject(input, target)) << input << GetErrorText();
    EXPECT_EQ(GetErrorCode(), 0);
  }
  // UTF-16 with a byte-order mark is well-formed XML too.
  std::string utf16 = "\xFF\xFE";
  for (char c : std::string("<objects><o name=\"\"><o name=\"Obj\"><p name=\"Title\">W</p>"
                            "</o></o></objects>")) {
    utf16 += c;
    utf16 += '\0';
  }
  TXTestObject target;
  ASSERT_TRUE(LoadIntoObject(utf16, target));
  EXPECT_EQ(target.Title, "W");
}

TEST_F(ObjectXmlTest, DeepNestingFailsCleanly) {
  std::string open;
  std::string close;
  for (int i = 0; i < 10000; ++i) {
    open += "<o name=\"Children\"><i type=\"TXTestNode\">";
    close += "</i></o>";
  }
  ClearError();
  TXTestNode root;
  EXPECT_FALSE(LoadIntoObject(Wrap("TXTestNode", open + close), root));
  EXPECT_EQ(GetErrorCode(), kErrRead);

  // Writing a tree deeper than the limit fails instead of exhausting the stack.
  TXTestNode deep;
  TXTestNode* node = &deep;
  for (int i = 0; i < kMaxObjectXmlDepth + 5; ++i) {
    node = static_cast<TXTestNode*>(node->Children.Add(std::make_unique<TXTestNode>()));
  }
  ClearError();
  std::string xml = "previous";
  EXPECT_FALSE(StoreObject(deep, xml));
  EXPECT_EQ(GetErrorCode(), kErrWrite);
  EXPECT_TRUE(xml.empty());

  // A tree within the limit round-trips.
  TXTestNode shallow;
  node = &shallow;
  for (int i = 0; i < 20; ++i) {
    node = static_cast<TXTestNode*>(node->Children.Add(std::make_unique<TXTestNode>()));
  }
  auto loaded = RoundTrip(shallow);
  ASSERT_NE(loaded, nullptr);
  EXPECT_TRUE(loaded->Equals(shallow));
}

TEST_F(ObjectXmlTest, LoadCollectionItemRemovesTheItemWhenTheReadFails) {
  TXTestItem stored;
  stored.Name = "stored";
  stored.Size = 12;
  TXCollectionOf<TXTestItem> items;
  TXCollectionItem* item = LoadCollectionItem(items, Store(stored));
  ASSERT_NE(item, nullptr);
  ASSERT_EQ(items.Count(), 1);
  EXPECT_EQ(items[0].Name, "stored");
  EXPECT_EQ(items[0].Size, 12);

  ClearError();
  EXPECT_EQ(LoadCollectionItem(items, "<objects><o"), nullptr);
  EXPECT_EQ(items.Count(), 1);
  EXPECT_EQ(GetErrorCode(), kErrRead);
}

TEST_F(ObjectXmlTest, WrapperNameIsTheRootElementsName) {
  TXObjectComponent wrapper;
  wrapper.Name = "box \"1\"";
  std::string xml;
  ASSERT_TRUE(WriteObjectXml(wrapper, xml));
  EXPECT_EQ(xml,
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<objects><o name=\"box "
            "&quot;1&quot;\"/></objects>\r\n");
  TMemoryStream stream;
  ASSERT_TRUE(WriteObjectXml(wrapper, stream));
  TXObjectComponent reread;
  ASSERT_TRUE(ReadObjectXml(stream, reread));
  TMemoryStream empty;
  EXPECT_TRUE(ReadObjectXml(empty, reread));
}

}  // namespace
}  // namespace vantor

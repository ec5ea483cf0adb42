// The one reader of the object form in its two modes: strict reports each
// fault with its line, lenient passes over the same fault and reads the rest;
// both read everything the writer writes; callers learn the line of each
// object read and can read extra elements into objects of their own.
#include "storage/object_xml_reader.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <string>
#include <tuple>
#include <vector>

#include "storage/object_xml.h"
#include "storage/persistent_test_classes.h"

namespace vantor {
namespace {

class ObjectXmlReaderTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(RegisterTestClasses()); }

  // Parses text (failing the test when it is not well-formed) and answers its
  // document element.
  pugi::xml_node Parse(const std::string& text) {
    pugi::xml_parse_result result = document_.load_buffer(
        text.data(), text.size(), pugi::parse_default | pugi::parse_ws_pcdata, pugi::encoding_utf8);
    EXPECT_TRUE(result) << result.description() << "\n" << text;
    return document_.document_element();
  }

  pugi::xml_document document_;
};

struct FaultCase {
  const char* label;
  const char* class_name;  // TXTestObject or TXTestDrawing
  std::string body;        // from line 2 on; the marker follows on its own line
  std::string expected;    // the start of the strict error
};

class ObjectXmlReaderFaultTest : public ObjectXmlReaderTest,
                                 public ::testing::WithParamInterface<FaultCase> {};

TEST_P(ObjectXmlReaderFaultTest, StrictNamesTheLineLenientReadsTheRest) {
  const FaultCase& c = GetParam();
  const bool drawing = std::string(c.class_name) == "TXTestDrawing";
  const std::string marker = drawing ? "<p name=\"Name\">ok</p>" : "<p name=\"Title\">ok</p>";
  const std::string text = "<o name=\"Obj\">\n" + c.body + "\n" + marker + "\n</o>\n";
  pugi::xml_node root = Parse(text);

  auto read = [&](bool strict, std::string& marker_value) {
    TXObjectXmlReader reader({.strict = strict, .text = text});
    bool ok = false;
    if (drawing) {
      TXTestDrawing object;
      ok = reader.Read(root, object);
      marker_value = object.Name;
    } else {
      TXTestObject object;
      ok = reader.Read(root, object);
      marker_value = object.Title;
    }
    return std::make_tuple(ok, reader.Error());
  };

  std::string value;
  auto [strict_ok, error] = read(true, value);
  EXPECT_FALSE(strict_ok) << c.label;
  EXPECT_EQ(error.substr(0, c.expected.size()), c.expected) << c.label << ": " << error;

  auto [lenient_ok, lenient_error] = read(false, value);
  EXPECT_TRUE(lenient_ok) << c.label << ": " << lenient_error;
  EXPECT_EQ(value, "ok") << c.label;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ObjectXmlReaderFaultTest,
    ::testing::Values(
        FaultCase{"unknown property", "TXTestObject", "<p name=\"Colour\">1</p>",
                  "line 2: TXTestObject has no property \"Colour\""},
        FaultCase{"unknown property of a held object", "TXTestObject",
                  "<o name=\"Child\">\n<p name=\"Width\">1</p></o>",
                  "line 3: TXTestChild has no property \"Width\""},
        FaultCase{"number that is no number", "TXTestObject", "<p name=\"Count\">one</p>",
                  "line 2: \"one\" is not a valid number for TXTestObject.Count"},
        FaultCase{"number beyond 32 bits", "TXTestObject", "<p name=\"Count\">2147483648</p>",
                  "line 2: \"2147483648\" is not a valid number for TXTestObject.Count"},
        FaultCase{"byte out of range", "TXTestObject", "<p name=\"Small\">256</p>",
                  "line 2: \"256\" is out of range for TXTestObject.Small"},
        FaultCase{"unknown identifier", "TXTestObject", "<p name=\"Color\">tcPink</p>",
                  "line 2: unknown identifier \"tcPink\" for TXTestObject.Color"},
        FaultCase{"bad Boolean", "TXTestObject", "<p name=\"Enabled\">yes</p>",
                  "line 2: unknown identifier \"yes\" for TXTestObject.Enabled"},
        FaultCase{"bad set", "TXTestObject", "<p name=\"Colors\">[tcRed,tcPink]</p>",
                  "line 2: \"[tcRed,tcPink]\" is not a set of known identifiers"},
        FaultCase{"bad float", "TXTestObject", "<p name=\"Ratio\">half</p>",
                  "line 2: \"half\" is not a valid number for TXTestObject.Ratio"},
        FaultCase{"odd hexadecimal digits", "TXTestObject", "\n<p name=\"Data\">4D5</p>",
                  "line 3: the data of Data is not pairs of hexadecimal digits"},
        FaultCase{"object written as a value", "TXTestObject", "<p name=\"Child\">x</p>",
                  "line 2: property Child of TXTestObject holds an object"},
        FaultCase{"value written as an object", "TXTestObject", "<o name=\"Title\"/>",
                  "line 2: property Title of TXTestObject is a value"},
        FaultCase{"empty object slot", "TXTestObject", "<o name=\"Extra\"/>",
                  "line 2: Extra holds no object to read into"},
        FaultCase{"value without a name", "TXTestObject", "<p>1</p>", "line 2: <p> without a name"},
        FaultCase{"element inside a value", "TXTestObject", "<p name=\"Title\"><b/></p>",
                  "line 2: unexpected <b> inside <p name=\"Title\">"},
        FaultCase{"stray text", "TXTestObject", "hello", "line 1: text outside a property"},
        FaultCase{"unknown element", "TXTestObject", "<q/>", "line 2: unknown element <q>"},
        FaultCase{"item in a plain object", "TXTestObject", "<o name=\"Child\">\n<i/></o>",
                  "line 3: <i> inside TXTestChild, which is neither"},
        FaultCase{"list element of an unknown class", "TXTestDrawing",
                  "<o name=\"Shapes\">\n<i type=\"TXTestCircle\"/>\n<i type=\"TXTestOval\"/></o>",
                  "line 4: unknown class \"TXTestOval\""},
        FaultCase{"list element without a type", "TXTestDrawing", "<o name=\"Shapes\"><i/></o>",
                  "line 2: <i> without a type"},
        FaultCase{"list element the list does not admit", "TXTestDrawing",
                  "<o name=\"Shapes\"><i type=\"TXTestItem\"/></o>",
                  "line 2: an object of class TXTestItem cannot stand here"},
        FaultCase{"value inside a list", "TXTestDrawing",
                  "<o name=\"Shapes\">\n<p name=\"Side\">1</p></o>",
                  "line 3: only <i type=\"...\"> elements may stand in Shapes"}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(ObjectXmlReaderTest, StrictReadsEverythingTheWriterWrites) {
  TXTestObject object;
  object.Title = "Title";
  object.Count = -5;
  object.Small = 200;
  object.Big = 4000000000u;
  object.Huge = -1234567890123LL;
  object.Enabled = true;
  object.Color = tcBlue;
  object.Colors = {tcRed, tcBlue};
  object.Ratio = 0.25;
  object.Stamp = 45000.75;
  object.Lines = {"one", "", "three"};
  object.Child.Caption = "child";
  object.Items.Add().Name = "first";
  object.Items.Add().Size = 9;
  object.SetLabel("label");
  object.bytes = std::vector<uint8_t>(70, 0xAB);  // more than one line of hexadecimal digits
  std::string stored;
  ASSERT_TRUE(StoreObject(object, stored));

  pugi::xml_node obj = Parse(stored).child("o").find_child_by_attribute("o", "name", "Obj");
  ASSERT_TRUE(obj);
  TXTestObject loaded;
  loaded.Items.Add().Name = "replaced";
  TXObjectXmlReader reader({.strict = true, .text = stored});
  ASSERT_TRUE(reader.Read(obj, loaded)) << reader.Error();
  EXPECT_TRUE(loaded.Equals(object)) << FirstDifference(loaded, object);
}

TEST_F(ObjectXmlReaderTest, ReportsTheLineOfEachObjectAndReadsExtraElementsIntoTheCallers) {
  const std::string text =
      "<o name=\"Obj\">\n"
      "<p name=\"Name\">d</p>\n"
      "<o name=\"Shapes\">\n"
      "<i type=\"TXTestCircle\"/>\n"
      "<i type=\"TXTestSquare\"><p name=\"Side\">2</p></i>\n"
      "</o>\n"
      "<o name=\"Spare\"><i type=\"TXTestCircle\"/></o>\n"
      "</o>\n";
  pugi::xml_node root = Parse(text);
  TXTestDrawing drawing;
  TXObjectList spare{&TXTestShape::StaticClass()};
  std::vector<std::tuple<const TXPersistent*, const TXPersistent*, int>> seen;
  for (bool strict : {true, false}) {
    drawing.Shapes.Clear();
    spare.Clear();
    seen.clear();
    TXObjectXmlReader reader(
        {.strict = strict,
         .text = text,
         .extra_object = [&](TXPersistent& owner, std::string_view name) -> TXPersistent* {
           return &owner == &drawing && name == "Spare" ? &spare : nullptr;
         },
         .on_element = [&](const TXPersistent& owner, const TXPersistent& object,
                           int line) { seen.emplace_back(&owner, &object, line); }});
    ASSERT_TRUE(reader.Read(root, drawing)) << reader.Error();
    ASSERT_EQ(drawing.Shapes.Count(), 2);
    ASSERT_EQ(spare.Count(), 1);
    using Seen = std::tuple<const TXPersistent*, const TXPersistent*, int>;
    EXPECT_EQ(seen, (std::vector<Seen>{{&drawing, &drawing.Shapes, 3},
                                       {&drawing.Shapes, &drawing.Shapes.At(0), 4},
                                       {&drawing.Shapes, &drawing.Shapes.At(1), 5},
                                       {&drawing, &spare, 7},
                                       {&spare, &spare.At(0), 7}}))
        << (strict ? "strict" : "lenient");
    EXPECT_EQ(static_cast<const TXTestSquare&>(drawing.Shapes.At(1)).Side, 2);
  }
}

}  // namespace
}  // namespace vantor

// The pieces of the transfer layer that need no network: the progress rule, the
// raw string stream, the URL checks, the form encoding, the parameter writers
// and the server address.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/error_store.h"
#include "lang/lg.h"
#include "net/form_encoding.h"
#include "net/net_data_filer.h"
#include "net/nx_http.h"
#include "net/params_writer.h"
#include "net/raw_string_stream.h"
#include "net/server_address.h"
#include "net/url_check.h"
#include "platform/ui_thread.h"

namespace vantor {
namespace {

TEST(Progress, FirstReportRaisedToTenAndNeverBack) {
  platform::SetUiThread();
  struct Event {
    int64_t length;
    int64_t read;
    int32_t reported;  // -1: no report
  };
  const std::vector<Event> events = {
      {1000, 0, 10},    {0, 900, -1},      // no length: nothing, not even a report
      {1000, 500, 500}, {1000, 400, 500},  // does not go back
      {-1, 999, -1},    {1000, 1000, 1000},
  };
  std::vector<int32_t> seen;
  TNxHTTP http([&](int32_t p) { seen.push_back(p); });
  std::vector<int32_t> expected;
  for (const auto& e : events) {
    http.ReceiveData(e.length, e.read);
    if (e.reported >= 0) expected.push_back(e.reported);
  }
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(http.Progress(), 1000);
}

TEST(Progress, PermilleRoundsHalvesToEven) {
  struct Case {
    int64_t read, length;
    int32_t permille;
  };
  const std::vector<Case> cases = {
      {1, 2000, 0},        // 0.5 -> 0 (even)
      {3, 2000, 2},        // 1.5 -> 2
      {5, 2000, 2},        // 2.5 -> 2
      {7, 2000, 4},        // 3.5 -> 4
      {1, 3, 333},         // 333.33
      {2, 3, 667},         // 666.67
      {1999, 2000, 1000},  // 999.5 -> 1000 (even)
      {1997, 2000, 998},   // 998.5 -> 998
      {0, 5, 0},
      {5, 5, 1000},
      {7, 5, 1000},  // more than announced is still the end, not beyond it
      {int64_t{1} << 30, int64_t{1} << 31, 500},
      {(int64_t{1} << 62) - 1, int64_t{1} << 62, 1000},  // no overflow near the top
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PermilleOf(c.read, c.length), c.permille) << c.read << "/" << c.length;
  }
}

TEST(RawStringStream, WritingCutsAtTheEndOfTheWrite) {
  TNxRawStringStream stream(std::string("0123456789"));
  ASSERT_EQ(stream.Seek(2, SeekOrigin::kBeginning), 2);
  ASSERT_EQ(stream.Write("abc", 3), 3);
  EXPECT_EQ(stream.DataString(), "01abc");  // ten bytes before, five after
  EXPECT_EQ(stream.Position(), 5);
  // Seeking clamps from every origin.
  EXPECT_EQ(stream.Seek(-3, SeekOrigin::kBeginning), 0);
  EXPECT_EQ(stream.Seek(99, SeekOrigin::kCurrent), 5);
  EXPECT_EQ(stream.Seek(-99, SeekOrigin::kEnd), 0);
  EXPECT_EQ(stream.Seek(INT64_MAX, SeekOrigin::kEnd), 5);
  EXPECT_EQ(stream.Seek(-2, SeekOrigin::kEnd), 3);
  char buffer[8] = {};
  EXPECT_EQ(stream.Read(buffer, 8), 2);
  EXPECT_EQ(std::string(buffer, 2), "bc");
  EXPECT_EQ(stream.Read(buffer, 8), 0);
  // Shrinking pulls the position back; growing fills with zeros.
  ASSERT_TRUE(stream.SetSize(2));
  EXPECT_EQ(stream.Position(), 2);
  ASSERT_TRUE(stream.SetSize(4));
  EXPECT_EQ(stream.DataString(), std::string("01\0\0", 4));
  EXPECT_FALSE(stream.SetSize(-1));
  stream.Clear();
  EXPECT_EQ(stream.Size(), 0);
  EXPECT_EQ(stream.Position(), 0);
  EXPECT_EQ(stream.Write("x", 0), 0);
  EXPECT_EQ(stream.Write("x", -1), -1);
}

TEST(NetDataFiler, ParseEnvelopeSetsFieldsRecordsTheCodeAndEmptiesTheStream) {
  struct Case {
    std::string body;
    bool ok;
    uint8_t status, format;
    std::string payload;
    int32_t code;
  };
  const std::vector<Case> cases = {
      {"<cgi_status><code>1</code><format>1</format></cgi_status><cgi_data>2L</cgi_data>", true, 1,
       1, "G", 0},
      {"<cgi_status><code>2</code></cgi_status>", true, 2, 0, "", -1},
      {"<cgi_status><code>3</code></cgi_status>", false, 3, 0, "", 1003},
      {"garbage", false, 0, 0, "", 44},
  };
  for (const auto& c : cases) {
    TXNetDataFiler filer;
    filer.Payload = "stale";
    filer.Stream().WriteBuffer(c.body.data(), static_cast<int64_t>(c.body.size()));
    SetError(77, 0, "earlier");
    EXPECT_EQ(filer.ParseEnvelope(), c.ok) << c.body;
    EXPECT_EQ(filer.Status, c.status) << c.body;
    EXPECT_EQ(filer.Format, c.format) << c.body;
    EXPECT_EQ(filer.Payload, c.payload) << c.body;
    EXPECT_EQ(GetErrorCode(), c.code) << c.body;
    EXPECT_EQ(filer.Stream().Size(), 0) << c.body;
  }
}

TEST(UrlCheck, HttpsSchemeAndSha256Fragment) {
  EXPECT_TRUE(IsHttpsUrl("https://localhost/x"));
  EXPECT_TRUE(IsHttpsUrl("HtTpS://h"));
  for (const char* bad : {"http://h/", "https:/h", "https://", "https:///x", "https://?q",
                          " https://h", "ftp://h", "httpsx://h"}) {
    EXPECT_FALSE(IsHttpsUrl(bad)) << bad;
  }
  const std::string hex = "000102030405060708090a0b0c0d0e0f101112131415161718191A1B1C1D1E1F";
  auto target = ParseUrlTarget("https://h/a.bin#sha256=" + hex);
  EXPECT_EQ(target.Address, "https://h/a.bin");
  ASSERT_TRUE(target.Sha256);
  for (size_t i = 0; i < 32; ++i) EXPECT_EQ((*target.Sha256)[i], i);
  EXPECT_TRUE(target.Valid);

  target = ParseUrlTarget("https://h/a.bin#top");
  EXPECT_EQ(target.Address, "https://h/a.bin");
  EXPECT_FALSE(target.Sha256);
  EXPECT_TRUE(target.Valid);
  // Present but unreadable: not valid, so the fetch is refused rather than unchecked.
  for (const std::string& bad :
       std::vector<std::string>{"sha256=", "sha256=" + hex.substr(2), "sha256=" + hex + "00",
                                "sha256=" + hex.substr(0, 62) + "zz"}) {
    EXPECT_FALSE(ParseUrlTarget("https://h/a#" + bad).Valid) << bad;
  }
}

TEST(FormEncoding, SpacesAsPlusEverythingElseEscaped) {
  EXPECT_EQ(UrlEncodeFormText("aZ09-._~"), "aZ09-._~");
  EXPECT_EQ(UrlEncodeFormText("a b&c=d+e%/\xC3\xBC"), "a+b%26c%3Dd%2Be%25%2F%C3%BC");
  EXPECT_EQ(EncodeFormFields({"a b=c&d"}), "a+b=c%26d");
  EXPECT_EQ(EncodeFormFields({}), "");
  EXPECT_EQ(EncodeFormFields({"x=1", "=2", "y"}), "x=1&=2&y=");
}

TEST(ParamsWriter, PostAndGetWritersAddUnescapedInOrder) {
  IXHTTPParamsService& service = HTTPParamsService();
  TXStringList list{"old=1"};
  service.CreatePostWriter(list)->Add("a b", "c&d")->Add("lgver", "ivantor510");
  EXPECT_EQ(list.Lines(), (std::vector<std::string>{"a b=c&d", "lgver=ivantor510"}));

  TXStringList kept{"old=1"};
  auto attached = service.AttachPostWriter(kept);
  attached->Add("n", "v");
  EXPECT_EQ(attached->GetParamsText(), "old=1\r\nn=v");

  auto own = service.CreateOwnPostWriter(TXStringList{"x=y"});
  own->Add("p", "q");
  EXPECT_EQ(own->GetParamsText(), "x=y\r\np=q");
  EXPECT_EQ(service.CreateOwnPostWriter()->Add("a", "b")->GetParamsText(), "a=b");

  EXPECT_EQ(service.CreateGetWriter()->Add("a", "1")->Add("b c", "2&3")->GetParamsText(),
            "a=1&b c=2&3");
  EXPECT_EQ(service.CreateGetWriter("q=0")->Add("a", "1")->GetParamsText(), "q=0&a=1");
  EXPECT_EQ(service.CreateGetWriter("")->GetParamsText(), "");
}

TEST(ParamsWriter, CompositeFieldsNameTheLocaleAndApp) {
  TXStringList list;
  HTTPParamsService().CreatePostWriter(list)->AddApp("vantor", "510", "tessel");
  std::vector<std::string> names;
  for (const auto& line : list) names.push_back(line.substr(0, line.find('=')));
  EXPECT_EQ(names, (std::vector<std::string>{"app", "release", "cgi", "lg", "lgiso", "loc", "locp",
                                             "lociso"}));
  EXPECT_EQ(list[0], "app=vantor");
  EXPECT_EQ(list[3], "lg=" + CurrentLg().GetLgCode());
  // Four lower-case hex digits, the low byte of "loc" in "locp".
  const std::string loc = list[5].substr(4);
  const std::string locp = list[6].substr(5);
  ASSERT_EQ(loc.size(), 4u);
  ASSERT_EQ(locp.size(), 4u);
  EXPECT_EQ(locp, "00" + loc.substr(2));
  EXPECT_EQ(loc.find_first_not_of("0123456789abcdef"), std::string::npos);

  TXStringList version;
  HTTPParamsService().CreatePostWriter(version)->AddVersion();
  ASSERT_EQ(version.Count(), 1);
  EXPECT_EQ(version[0].rfind("version=", 0), 0u);
}

TEST(ServerAddress, OnlyHttpsServersAreTaken) {
  EXPECT_TRUE(IsHttpsUrl(DefaultServerUrl()));
  EXPECT_EQ(DefaultServerUrl().find('/', 8), std::string::npos);
  struct Case {
    std::string argument;
    std::optional<std::string> server;
  };
  const std::vector<Case> cases = {
      {"-server:https://localhost:8443", "https://localhost:8443"},
      {"/SERVER=https://127.0.0.1:9/", "https://127.0.0.1:9"},
      {"-Server:\"https://h.test\"", "https://h.test"},
      {"-server:http://localhost:8080", ""},  // the switch, but refused
      {"-server:", ""},
      {"-server:https://", ""},
      {"-server:https://h/path", ""},
      {"-server:https://h?x", ""},
      {"-server:https://user@h", ""},
      {"-server:https://h x", ""},
      {"-server:https://h\"", ""},
      {"-server:https://:443", ""},
      {"-server:https://[::1]:8443", "https://[::1]:8443"},
      {"-servers:https://h", std::nullopt},  // not the switch
      {"-mode:t", std::nullopt},
      {"server:https://h", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseServerSwitch(c.argument), c.server) << c.argument;
  EXPECT_EQ(SetupUrlFor("https://h"), "https://h/cgi/tessel/tessel.php");
  EXPECT_EQ(LanguagesUrlFor("https://h"), "https://h/cgi/languages/languages.php");
}

}  // namespace
}  // namespace vantor

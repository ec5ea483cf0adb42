// TNxHTTP against the HTTPS test server, on both backends (libcurl natively,
// WinHTTP under Wine): plain fetches, form requests, progress, the mends.
#include <gtest/gtest.h>
#ifdef _WIN32
#include <windows.h>
#endif

#include <cstdio>
#include <string>
#include <vector>

#include "core/error_store.h"
#include "net/nx_http.h"
#include "net/setup_document.h"
#include "net/test_routes.h"
#include "net/test_server.h"
#include "platform/sha256.h"
#include "platform/ui_thread.h"

namespace vantor {
namespace {

using testing::TestFileBytes;

std::string Body(const TMemoryStream& stream) {
  return std::string(stream.Bytes().begin(), stream.Bytes().end());
}

std::string Sha256Hex(const std::string& bytes) {
  platform::Sha256 sha;
  platform::Sha256::Digest digest{};
  sha.Update(bytes.data(), bytes.size());
  sha.Final(digest);
  std::string hex;
  for (uint8_t b : digest) {
    char two[3];
    std::snprintf(two, sizeof(two), "%02x", b);
    hex += two;
  }
  return hex;
}

// Wine's WinHTTP ends a chunked body cut before its last chunk as if it were
// complete (libcurl and Windows report the cut). Only a digest in the URL, or
// the container's own checks, catch that there.
bool CutChunkedAnswerIsDetected() {
#ifdef _WIN32
  HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
  return ntdll == nullptr || ::GetProcAddress(ntdll, "wine_get_version") == nullptr;
#else
  return true;
#endif
}

class Transfer : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetUiThread();
    std::string why;
    base_ = testing::TestServerUrl(&why);
    ASSERT_FALSE(base_.empty()) << why;
  }
  void TearDown() override { TNxHTTP::SetMaxBodySize(TNxHTTP::kDefaultMaxBodySize); }
  std::string Url(const std::string& path) const { return base_ + path; }

  std::string base_;
};

TEST_F(Transfer, FetchStreamReturnsOnlyCompleteSuccessfulBodies) {
  const std::string bytes = TestFileBytes(testing::kTestFileSize);
  const std::string port_part = base_.substr(base_.rfind(':'));
  struct Case {
    std::string url;
    bool ok;
    std::string body;
  };
  const std::vector<Case> cases = {
      {Url("/files/small.bin"), true, bytes},
      {Url("/files/chunked.bin"), true, bytes},
      {Url("/files/redirect.bin"), true, bytes},
      {Url("/files/empty.bin"), true, ""},
      // An error page is never handed on as a container or an installer.
      {Url("/files/missing.bin"), false, ""},
      {Url("/files/error.bin"), false, ""},
      // A connection cut inside the body, with and without a length.
      {Url("/files/cut.bin"), false, ""},
      {Url("/files/cut-chunked.bin"), !CutChunkedAnswerIsDetected(), ""},
      // Announced beyond the 1 GiB cap: refused before the body.
      {Url("/files/huge.bin"), false, ""},
      // https only: refused redirect targets, schemes and URLs without a host.
      {Url("/files/redirect-http.bin"), false, ""},
      {"http://localhost" + port_part + "/files/small.bin", false, ""},
      {"HTTP://localhost" + port_part + "/files/small.bin", false, ""},
      {"ftp://localhost" + port_part + "/files/small.bin", false, ""},
      {"file:///etc/hostname", false, ""},
      {"https:///files/small.bin", false, ""},
      {"", false, ""},
      // Upper-case scheme is still https.
      {"HTTPS" + Url("/files/small.bin").substr(5), true, bytes},
  };
  for (const auto& c : cases) {
    auto stream = TNxHTTP::FetchStream(c.url);
    ASSERT_EQ(stream != nullptr, c.ok) << c.url;
    if (!stream) continue;
    if (c.url.find("cut-chunked") != std::string::npos) {
      // Wine: the cut chunked body comes back short, as if complete.
      EXPECT_EQ(Body(*stream), bytes.substr(0, testing::kCutAfter));
      continue;
    }
    EXPECT_EQ(Body(*stream), c.body) << c.url;
    EXPECT_EQ(stream->Position(), stream->Size()) << c.url;  // position at the end
  }
}

TEST_F(Transfer, GetWritesAtTheStreamsPosition) {
  const std::string bytes = TestFileBytes(testing::kTestFileSize);
  for (const char* path : {"/files/small.bin", "/files/chunked.bin"}) {
    TMemoryStream stream;
    stream.WriteBuffer("head", 4);
    TNxHTTP http;
    ASSERT_TRUE(http.Get(Url(path), stream)) << path << ": " << http.FailureText();
    EXPECT_EQ(Body(stream), "head" + bytes) << path;
    EXPECT_EQ(stream.Position(), stream.Size()) << path;

    // Not at the end: the body overwrites from the position on.
    TMemoryStream tail(std::vector<uint8_t>(testing::kTestFileSize + 10, 'x'));
    tail.SeekTo(2);
    ASSERT_TRUE(http.Get(Url(path), tail)) << path;
    EXPECT_EQ(Body(tail), "xx" + bytes + std::string(8, 'x')) << path;
  }
}

TEST_F(Transfer, Sha256FragmentIsCheckedAndNeverSent) {
  const std::string bytes = TestFileBytes(testing::kTestFileSize);
  const std::string good = Sha256Hex(bytes);
  std::string upper = good;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  std::string wrong = good;
  wrong[10] = wrong[10] == '0' ? '1' : '0';
  struct Case {
    std::string fragment;
    bool ok;
  };
  const std::vector<Case> cases = {
      {"", true},
      {"#sha256=" + good, true},
      {"#sha256=" + upper, true},
      {"#other", true},  // a fragment of another kind is only not sent
      {"#sha256=" + wrong, false},
      {"#sha256=" + good.substr(1), false},  // 63 digits: not a digest, not ignored
      {"#sha256=" + good + "0", false},
      {"#sha256=" + good.substr(0, 63) + "g", false},
  };
  // A cut body fails its digest on every backend, also where the cut itself
  // goes unnoticed.
  EXPECT_FALSE(TNxHTTP::FetchStream(Url("/files/cut-chunked.bin") + "#sha256=" + good));
  EXPECT_FALSE(TNxHTTP::FetchStream(Url("/files/cut.bin") + "#sha256=" + good));
  for (const char* path : {"/files/small.bin", "/files/chunked.bin"}) {
    for (const auto& c : cases) {
      auto stream = TNxHTTP::FetchStream(Url(path) + c.fragment);
      EXPECT_EQ(stream != nullptr, c.ok) << path << c.fragment;
      if (stream) {
        EXPECT_EQ(Body(*stream), bytes);
      }
    }
  }
  // The digest of an empty body.
  EXPECT_TRUE(TNxHTTP::FetchStream(
      Url("/files/empty.bin") +
      "#sha256=e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"));
}

TEST_F(Transfer, BodyCapFailsAnnouncedBodiesAtOnceAndStreamedOnesOnTheWay) {
  TNxHTTP::SetMaxBodySize(50000);
  std::vector<int32_t> seen;
  EXPECT_FALSE(
      TNxHTTP::FetchStream(Url("/files/small.bin"), [&](int32_t p) { seen.push_back(p); }));
  EXPECT_TRUE(seen.empty()) << "no byte of an announced over-long body is taken";
  // An error answer fails at its status line, before any of its page is taken.
  EXPECT_FALSE(
      TNxHTTP::FetchStream(Url("/files/missing.bin"), [&](int32_t p) { seen.push_back(p); }));
  EXPECT_TRUE(seen.empty());
  EXPECT_FALSE(TNxHTTP::FetchStream(Url("/files/chunked.bin")));
  TNxHTTP::SetMaxBodySize(testing::kTestFileSize);  // exactly the size is fine
  EXPECT_TRUE(TNxHTTP::FetchStream(Url("/files/small.bin")));
  EXPECT_TRUE(TNxHTTP::FetchStream(Url("/files/chunked.bin")));
}

TEST_F(Transfer, ProgressRisesInPermilleOnlyWithAKnownLength) {
  std::vector<int32_t> seen;
  auto stream = TNxHTTP::FetchStream(Url("/files/small.bin"), [&](int32_t p) {
    EXPECT_TRUE(platform::IsUiThread());
    seen.push_back(p);
  });
  ASSERT_TRUE(stream);
  ASSERT_FALSE(seen.empty());
  EXPECT_GE(seen.front(), 10);
  EXPECT_EQ(seen.back(), 1000);
  for (size_t i = 1; i < seen.size(); ++i) EXPECT_LE(seen[i - 1], seen[i]);

  // Chunked: no length, so no report at all, but the body arrives.
  seen.clear();
  stream = TNxHTTP::FetchStream(Url("/files/chunked.bin"), [&](int32_t p) { seen.push_back(p); });
  ASSERT_TRUE(stream);
  EXPECT_EQ(stream->Size(), static_cast<int64_t>(testing::kTestFileSize));
  EXPECT_TRUE(seen.empty());
}

TEST_F(Transfer, ProgressCallbackExceptionStopsTheTransfer) {
  TNxHTTP http([](int32_t) { throw std::runtime_error("user gave up"); });
  TMemoryStream body;
  EXPECT_THROW(http.Get(Url("/files/small.bin"), body), std::runtime_error);
  // FetchStream turns it into "no stream", as any other failure.
  EXPECT_FALSE(TNxHTTP::FetchStream(Url("/files/small.bin"),
                                    [](int32_t) { throw std::runtime_error("x"); }));
}

TEST_F(Transfer, FormRequestsUnwrapEveryEnvelope) {
  for (const auto& e : testing::TestEnvelopes()) {
    const std::string url = Url("/envelope/" + e.Name);
    ClearError();
    EXPECT_EQ(TNxHTTP::PostForm(url, {"app=vantor", "ver=5.4"}), e.Payload) << e.Name;
    EXPECT_EQ(GetErrorCode(), e.ErrorCode) << e.Name;

    const auto result = TNxHTTP::PostFormFuture(url, {"app=vantor"})->Result();
    ASSERT_FALSE(result.IsPending()) << e.Name << ": the future comes back settled";
    if (e.Ok) {
      ASSERT_TRUE(result.IsResolved()) << e.Name;
      EXPECT_EQ(std::any_cast<std::string>(result.Value()), e.Payload) << e.Name;
    } else {
      ASSERT_TRUE(result.IsRejected()) << e.Name;
      EXPECT_EQ(result.Error(), "HTTP") << e.Name;
    }
  }
}

TEST_F(Transfer, FormFieldsGoOutEncodedInOrder) {
  const std::string payload = TNxHTTP::PostForm(
      Url("/echo"), {"app=vantor", "ver=5.4", "a b=c&d", "\xC3\xBC=\xC3\x9F+%", "flag", "k=v=w"});
  EXPECT_EQ(payload,
            "application/x-www-form-urlencoded; charset=utf-8|"
            "app=vantor&ver=5.4&a+b=c%26d&%C3%BC=%C3%9F%2B%25&flag=&k=v%3Dw");
}

TEST_F(Transfer, LocalisedMessageComesThroughTheWire) {
  const std::string document = TNxHTTP::PostForm(Url("/envelope/leading-text"), {"app=vantor"});
  EXPECT_EQ(GetResponseValue("msg", document, 1050), "Zauzeto");
  EXPECT_EQ(GetResponseValue("msg", document, 9), "Busy\r\nlater");
  EXPECT_EQ(GetResponseValue("msg", document, 7), "Busy\r\nlater");
}

TEST_F(Transfer, FormRequestErrorsAndTransportFailures) {
  // A form request's error page is read as an envelope, which it is not.
  ClearError();
  EXPECT_EQ(TNxHTTP::PostForm(Url("/envelope-404"), {"app=vantor"}), "");
  EXPECT_EQ(GetErrorCode(), 44);

  // Nothing listens on port 1: the transport fails, PostForm raises and the
  // future comes back already rejected.
  const std::string unreachable = "https://localhost:1/cgi/tessel/tessel.php";
  EXPECT_THROW(TNxHTTP::PostForm(unreachable, {"app=vantor"}), ENxHTTPError);
  auto future = TNxHTTP::PostFormFuture(unreachable, {"app=vantor"});
  const auto result = future->Result();
  ASSERT_TRUE(result.IsRejected());
  EXPECT_EQ(result.Error(), "HTTP");
  EXPECT_FALSE(TNxHTTP::FetchStream("https://localhost:1/files/small.bin"));

  // Refused schemes fail the same way, before any connection.
  const std::string port_part = base_.substr(base_.rfind(':'));
  EXPECT_THROW(TNxHTTP::PostForm("http://localhost" + port_part + "/echo", {"a=b"}), ENxHTTPError);
  EXPECT_TRUE(TNxHTTP::PostFormFuture("http://localhost" + port_part + "/echo", {"a=b"})
                  ->Result()
                  .IsRejected());
}

}  // namespace
}  // namespace vantor

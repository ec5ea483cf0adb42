// Transfer cases that need the in-process server (answers of the test's own)
// or the libcurl backend's CA option; the same backend rules hold for WinHTTP,
// whose tests run the shared route table.
#ifndef _WIN32

#include <gtest/gtest.h>

#include <string>

#include "https_test_server.h"
#include "lang/app_wizard.h"
#include "lang/base64.h"
#include "lang/language_files.h"
#include "net/language_request.h"
#include "net/nx_http.h"
#include "net/protocol_codec.h"
#include "net/server_address.h"
#include "net/test_server.h"
#include "platform/http_client.h"

namespace vantor {
namespace {

using testing::HttpsTestServer;
using testing::NativeTestServer;
using testing::SeenRequest;
using testing::TestAnswer;

class NativeTransfer : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    base_ = testing::TestServerUrl(&why);
    ASSERT_FALSE(base_.empty()) << why;
  }
  std::string base_;
};

TEST_F(NativeTransfer, LanguagesEndpointAddsTheNewLanguagesOfItsList) {
  const auto file = [](uint32_t id, const char* name) {
    return "<language><phrases></phrases><xlg>" +
           Base64Encode(testing::MakeLanguageFile({id, name, {}})) + "</xlg></language>";
  };
  const std::string list = file(1029, "Cestina") + file(9, "English again") + file(1045, "Polski");
  NativeTestServer().SetPostHandler(
      "/cgi/languages/languages.php", [list](const SeenRequest& seen) {
        TestAnswer answer;
        answer.ContentType = "text/html";
        // Only this product's request gets the list; anything else is refused.
        const auto status =
            seen.Body == "lgver=ivantor510" ? TXEnvelopeStatus::Payload : TXEnvelopeStatus::Refused;
        WriteEnvelope(status, kFormatRaw, list, answer.Body);
        return answer;
      });
  const std::string url = LanguagesUrlFor(base_);
  EXPECT_EQ(RequestLanguageList(url, "ivantor510"), list);
  EXPECT_EQ(RequestLanguageList(url, "other"), "");

  TMemoryStream english(testing::MakeLanguageFile({9, "English", {}}));
  TXAppWizard registry;
  registry.AddLanguageStream(english);
  EXPECT_EQ(AddLanguagesFromServer(registry, url, "ivantor510"), 2);
  EXPECT_TRUE(registry.FindLanguage(1029));
  EXPECT_TRUE(registry.FindLanguage(1045));
  // Silent on a server that is not there.
  EXPECT_EQ(AddLanguagesFromServer(registry, "https://localhost:1/cgi/languages/languages.php",
                                   "ivantor510"),
            0);
}

TEST_F(NativeTransfer, CertificatesAreVerified) {
  // The system's CAs do not know the test CA: the same server is now untrusted.
  platform::SetHttpTestCaFile("/etc/ssl/certs/ca-certificates.crt");
  EXPECT_FALSE(TNxHTTP::FetchStream(base_ + "/files/small.bin"));
  // 127.0.0.1 is in the certificate as well, so the failure above is the CA's.
  platform::SetHttpTestCaFile(NativeTestServer().CaPemPath());
  const std::string port = base_.substr(base_.rfind(':'));
  EXPECT_TRUE(TNxHTTP::FetchStream("https://127.0.0.1" + port + "/files/small.bin"));
}

TEST_F(NativeTransfer, StatusesOtherThanSuccessFailAPlainFetch) {
  for (int status : {201, 204, 299}) {
    TestAnswer answer;
    answer.Status = status;
    answer.Body = status == 204 ? "" : "ok";
    NativeTestServer().SetAnswer("/status", answer);
    EXPECT_TRUE(TNxHTTP::FetchStream(base_ + "/status")) << status;
  }
  for (int status : {300, 304, 400, 403, 404, 410, 500, 503}) {
    TestAnswer answer;
    answer.Status = status;
    answer.Body = "page";
    NativeTestServer().SetAnswer("/status", answer);
    EXPECT_FALSE(TNxHTTP::FetchStream(base_ + "/status")) << status;
  }
}

TEST_F(NativeTransfer, FormRequestAnswerWithErrorStatusIsStillReadAsEnvelope) {
  // A server that wraps its refusal in a 503 is heard; the transport did not fail.
  TestAnswer answer;
  answer.Status = 503;
  WriteEnvelope(TXEnvelopeStatus::Payload, kFormatRaw, "maintenance", answer.Body);
  NativeTestServer().SetAnswer("/busy", answer);
  EXPECT_EQ(TNxHTTP::PostForm(base_ + "/busy", {"app=vantor"}), "maintenance");
}

}  // namespace
}  // namespace vantor

#endif

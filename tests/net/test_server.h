// The HTTPS server the transfer tests talk to. Natively it runs inside the test
// process with a fresh CA that only this process trusts. Under Wine it runs
// outside (scripts/test starts it and makes the Wine prefix trust its CA) and
// its address arrives in VANTOR_TEST_HTTPS_URL; without it the tests fail.
#pragma once

#include <string>

namespace vantor::testing {

// "https://localhost:PORT", or empty with `why` set when there is no server.
std::string TestServerUrl(std::string* why = nullptr);

#ifndef _WIN32
class HttpsTestServer;
// The in-process server (native only), for answers of a test's own.
HttpsTestServer& NativeTestServer();
#endif

}  // namespace vantor::testing

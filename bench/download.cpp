// A 256 MiB download over loopback HTTPS into memory: TNxHTTP::FetchStream
// (libcurl backend) against the curl command writing the same URL to
// /dev/null, from the same in-process test server in the same run. Wall time;
// the curl command's time includes starting the process.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "https_test_server.h"
#include "net/nx_http.h"
#include "platform/http_client.h"

namespace vantor {
namespace {

constexpr size_t kSize = 256u << 20;

struct Server {
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("vantor-bench-" + std::to_string(::getpid()));
  testing::HttpsTestServer server{dir.string()};
  std::string url;

  Server() {
    if (!server.Ok()) return;
    testing::TestAnswer answer;
    answer.SharedBody = std::make_shared<const std::string>(testing::TestFileBytes(kSize));
    server.SetAnswer("/big.bin", answer);
    platform::SetHttpTestCaFile(server.CaPemPath());
    url = server.BaseUrl() + "/big.bin";
  }
  ~Server() {
    server.Stop();
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
  }
};

Server& TheServer() {
  static Server s;
  return s;
}

void BM_FetchStream(benchmark::State& state) {
  Server& s = TheServer();
  if (s.url.empty()) {
    state.SkipWithError("the test server did not start");
    return;
  }
  for (auto _ : state) {
    auto stream = TNxHTTP::FetchStream(s.url);
    if (!stream || stream->Size() != static_cast<int64_t>(kSize)) {
      state.SkipWithError("fetch failed");
      return;
    }
    benchmark::DoNotOptimize(stream->Memory());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kSize));
}

void BM_CurlCommand(benchmark::State& state) {
  Server& s = TheServer();
  if (s.url.empty()) {
    state.SkipWithError("the test server did not start");
    return;
  }
  const std::string command =
      "curl -s -f -o /dev/null --cacert '" + s.server.CaPemPath() + "' '" + s.url + "'";
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) {
      state.SkipWithError("curl failed");
      return;
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kSize));
}

// Alternating order would not change much; both run against the same warm server.
BENCHMARK(BM_CurlCommand)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(8);
BENCHMARK(BM_FetchStream)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(8);

}  // namespace
}  // namespace vantor

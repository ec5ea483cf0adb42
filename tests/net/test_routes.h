// What the HTTPS test server serves and what the client must make of it, shared
// by the server (native) and the transfer tests (native and under Wine).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vantor::testing {

inline constexpr size_t kTestFileSize = 100000;
// Bytes sent by the cut routes before the connection is closed.
inline constexpr size_t kCutAfter = 40000;

// Deterministic bytes that do not repeat with any power-of-two period.
inline std::string TestFileBytes(size_t size) {
  std::string bytes(size, '\0');
  uint32_t x = 2463534242u;
  for (size_t i = 0; i < size; ++i) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    bytes[i] = static_cast<char>(x & 0xFF);
  }
  return bytes;
}

struct TestEnvelope {
  std::string Name;  // served as POST /envelope/NAME
  std::string Body;
  bool Ok;  // ParseEnvelope's result
  uint8_t Status;
  std::string Payload;  // what PostForm returns
  int32_t ErrorCode;    // what ParseEnvelope records
};

inline const std::vector<TestEnvelope>& TestEnvelopes() {
  static const std::vector<TestEnvelope> table = {
      // "Grüße" in digit pairs: G=71 r=114 ü=252 ß=223 e=101.
      {"format1",
       "<cgi_status><code>1</code><format>1</format></cgi_status><cgi_data>2L4E A28N41"
       "</cgi_data>",
       true, 1,
       "Gr \xC3\xBC\xC3\x9F"
       "e",
       0},
      {"leading-text",
       "PHP Warning: something\n<cgi_status><code>1</code><format>0</format></cgi_status>"
       "<cgi_data><msg><en>Busy#13#10later</en><hr>Zauzeto</hr></msg></cgi_data>\n",
       true, 1, "<msg><en>Busy#13#10later</en><hr>Zauzeto</hr></msg>", 0},
      {"two-blocks",
       "<cgi_status><code>1</code></cgi_status><cgi_data>a</cgi_data>x<cgi_data>b</cgi_data>", true,
       1, "a</cgi_data>x<cgi_data>b", 0},
      {"format7",
       "<cgi_status><code>1</code><format>7</format></cgi_status><cgi_data>0A</cgi_data>", true, 1,
       "0A", 0},
      {"status2", "<cgi_status><code>2</code></cgi_status><cgi_data>ignored</cgi_data>", true, 2,
       "", -1},
      {"status3", "<cgi_status><code>3</code></cgi_status>", false, 3, "", 1003},
      {"not-a-number", "<cgi_status><code>one</code></cgi_status><cgi_data>x</cgi_data>", false, 0,
       "", 44},
      {"html", "<html><body>Service unavailable</body></html>", false, 0, "", 44},
  };
  return table;
}

}  // namespace vantor::testing

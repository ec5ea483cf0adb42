#include "platform/http_client.h"

#include <windows.h>
// windows.h first: winhttp.h needs its types.
#include <winhttp.h>

#include <vector>

#include "platform/win32/unique_handle.h"
#include "platform/win32/wide_text.h"

namespace vantor::platform {
namespace {

struct InternetTraits {
  using pointer = HINTERNET;
  static pointer invalid() noexcept { return nullptr; }
  static void close(pointer value) noexcept { ::WinHttpCloseHandle(value); }
};
using InternetHandle = unique_handle<InternetTraits>;

bool Fail(HttpError& error, const char* what) {
  error.Code = static_cast<int64_t>(::GetLastError());
  error.Text = std::string(what) + " failed with " + std::to_string(error.Code);
  return false;
}

}  // namespace

void SetHttpTestCaFile(const std::string&) {
  // The system's certificate store is the only trust WinHTTP knows.
}

bool HttpPerform(const HttpRequest& request, HttpReceiver& receiver, HttpError& error) {
  using win32::Utf8ToWide;
  error = HttpError();
  const std::wstring url = Utf8ToWide(request.Url);

  URL_COMPONENTS parts{};
  parts.dwStructSize = sizeof(parts);
  parts.dwSchemeLength = static_cast<DWORD>(-1);
  parts.dwHostNameLength = static_cast<DWORD>(-1);
  parts.dwUrlPathLength = static_cast<DWORD>(-1);
  parts.dwExtraInfoLength = static_cast<DWORD>(-1);
  if (!::WinHttpCrackUrl(url.c_str(), static_cast<DWORD>(url.size()), 0, &parts)) {
    return Fail(error, "WinHttpCrackUrl");
  }
  if (parts.nScheme != INTERNET_SCHEME_HTTPS) {
    error.Code = ERROR_WINHTTP_UNRECOGNIZED_SCHEME;
    error.Text = "only https URLs are allowed";
    return false;
  }
  const std::wstring host(parts.lpszHostName, parts.dwHostNameLength);
  std::wstring path(parts.lpszUrlPath, parts.dwUrlPathLength);
  path.append(parts.lpszExtraInfo, parts.dwExtraInfoLength);
  if (path.empty()) path = L"/";

  InternetHandle session(::WinHttpOpen(nullptr, WINHTTP_ACCESS_TYPE_DEFAULT_PROXY,
                                       WINHTTP_NO_PROXY_NAME, WINHTTP_NO_PROXY_BYPASS, 0));
  if (!session) return Fail(error, "WinHttpOpen");
  // Redirects stay on https (WinHTTP's default policy); say so rather than rely on it.
  DWORD policy = WINHTTP_OPTION_REDIRECT_POLICY_DISALLOW_HTTPS_TO_HTTP;
  ::WinHttpSetOption(session.get(), WINHTTP_OPTION_REDIRECT_POLICY, &policy, sizeof(policy));

  InternetHandle connection(::WinHttpConnect(session.get(), host.c_str(), parts.nPort, 0));
  if (!connection) return Fail(error, "WinHttpConnect");

  InternetHandle handle(::WinHttpOpenRequest(connection.get(), request.Post ? L"POST" : L"GET",
                                             path.c_str(), nullptr, WINHTTP_NO_REFERER,
                                             WINHTTP_DEFAULT_ACCEPT_TYPES, WINHTTP_FLAG_SECURE));
  if (!handle) return Fail(error, "WinHttpOpenRequest");

  std::wstring headers;
  if (request.Post) headers = L"Content-Type: " + Utf8ToWide(request.ContentType) + L"\r\n";
  const DWORD body_size = static_cast<DWORD>(request.Post ? request.Body.size() : 0);
  if (!::WinHttpSendRequest(
          handle.get(), headers.empty() ? WINHTTP_NO_ADDITIONAL_HEADERS : headers.c_str(),
          headers.empty() ? 0 : static_cast<DWORD>(-1),
          body_size != 0 ? const_cast<char*>(request.Body.data()) : WINHTTP_NO_REQUEST_DATA,
          body_size, body_size, 0)) {
    return Fail(error, "WinHttpSendRequest");
  }
  if (!::WinHttpReceiveResponse(handle.get(), nullptr)) {
    return Fail(error, "WinHttpReceiveResponse");
  }

  DWORD status = 0;
  DWORD size = sizeof(status);
  if (!::WinHttpQueryHeaders(handle.get(), WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER,
                             WINHTTP_HEADER_NAME_BY_INDEX, &status, &size,
                             WINHTTP_NO_HEADER_INDEX)) {
    return Fail(error, "WinHttpQueryHeaders");
  }
  // The number form of the header is 32-bit; read the text to keep lengths
  // beyond 4 GiB (which the caller then refuses) from wrapping.
  int64_t content_length = -1;
  wchar_t length_text[32] = {};
  size = sizeof(length_text) - sizeof(wchar_t);
  if (::WinHttpQueryHeaders(handle.get(), WINHTTP_QUERY_CONTENT_LENGTH,
                            WINHTTP_HEADER_NAME_BY_INDEX, length_text, &size,
                            WINHTTP_NO_HEADER_INDEX)) {
    int64_t value = 0;
    bool digits = length_text[0] != L'\0';
    for (const wchar_t* p = length_text; *p != L'\0'; ++p) {
      if (*p < L'0' || *p > L'9' || value > (INT64_MAX - 9) / 10) {
        digits = false;
        break;
      }
      value = value * 10 + (*p - L'0');
    }
    if (digits) content_length = value;
  }
  if (!receiver.OnResponse(static_cast<int>(status), content_length)) {
    error.Aborted = true;
    error.Text = "stopped by the receiver";
    return false;
  }

  // Ends when WinHTTP reports the end of the body (0 bytes) or a failure; the
  // receiver's cap bounds how long a server can keep it going.
  std::vector<char> buffer(64 * 1024);
  while (true) {
    DWORD read = 0;
    if (!::WinHttpReadData(handle.get(), buffer.data(), static_cast<DWORD>(buffer.size()), &read)) {
      return Fail(error, "WinHttpReadData");
    }
    if (read == 0) break;
    if (!receiver.OnData(buffer.data(), read)) {
      error.Aborted = true;
      error.Text = "stopped by the receiver";
      return false;
    }
  }
  return true;
}

}  // namespace vantor::platform

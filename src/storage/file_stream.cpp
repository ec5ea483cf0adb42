#include "storage/file_stream.h"

namespace vantor {

TFileStream::~TFileStream() {
  Close();
}

bool TFileStream::Open(const std::string& file_name, FileOpen mode, FileShare share) {
  Close();
  file_name_ = file_name;
  return file_.Open(file_name, mode, share);
}

void TFileStream::Close() {
  file_.Close();
}

int64_t TFileStream::Read(void* buffer, int64_t count) {
  return file_.Read(buffer, count);
}

int64_t TFileStream::Write(const void* buffer, int64_t count) {
  return file_.Write(buffer, count);
}

int64_t TFileStream::Seek(int64_t offset, SeekOrigin origin) {
  platform::FileSeek from = platform::FileSeek::kBeginning;
  if (origin == SeekOrigin::kCurrent) from = platform::FileSeek::kCurrent;
  if (origin == SeekOrigin::kEnd) from = platform::FileSeek::kEnd;
  return file_.Seek(offset, from);
}

int64_t TFileStream::Size() {
  return file_.Size();
}

bool TFileStream::SetSize(int64_t size) {
  return file_.SetSize(size);
}

}  // namespace vantor

#include "progress_display.h"

#include <algorithm>
#include <cstdio>

namespace vantor::install_tool {
namespace {

constexpr size_t kBarCells = 20;

bool IsContinuationByte(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

size_t CodePoints(std::string_view text) {
  return static_cast<size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return !IsContinuationByte(c); }));
}

// The last `count` code points of `text`.
std::string_view LastCodePoints(std::string_view text, size_t count) {
  size_t start = text.size();
  for (size_t seen = 0; start > 0 && seen < count;) {
    --start;
    if (!IsContinuationByte(text[start])) ++seen;
  }
  return text.substr(start);
}

// The first `count` code points of `text`.
std::string_view FirstCodePoints(std::string_view text, size_t count) {
  size_t end = 0;
  for (size_t seen = 0; end < text.size();) {
    if (!IsContinuationByte(text[end])) {
      if (seen == count) break;
      ++seen;
    }
    ++end;
  }
  return text.substr(0, end);
}

}  // namespace

std::string ProgressBarLine(std::string_view section, int percent, std::string_view text,
                            size_t width) {
  percent = std::clamp(percent, 0, 100);
  const size_t filled = static_cast<size_t>(percent) * kBarCells / 100;
  char number[8];
  std::snprintf(number, sizeof number, "%3d%%", percent);
  std::string line;
  line.reserve(width + 8);
  line += '[';
  line.append(filled, '#');
  line.append(kBarCells - filled, '.');
  line += "] ";
  line += number;
  line += ' ';
  line += section;
  if (!text.empty()) {
    line += ' ';
    const size_t used = CodePoints(line);
    const size_t room = width > used ? width - used : 0;
    if (CodePoints(text) <= room) {
      line += text;
    } else if (room > 3) {
      line += "...";
      line += LastCodePoints(text, room - 3);
    }
  }
  const size_t length = CodePoints(line);
  if (length > width) return std::string(FirstCodePoints(line, width));
  line.append(width - length, ' ');
  return line;
}

ProgressDisplay::ProgressDisplay(std::ostream& out, bool bar, size_t width)
    : out_(out), bar_(bar), width_(width) {}

void ProgressDisplay::Step(std::string_view section, int percent, std::string_view text) {
  if (bar_) {
    out_ << '\r' << ProgressBarLine(section, percent, text, width_) << std::flush;
    bar_shown_ = true;
    return;
  }
  char head[16];
  std::snprintf(head, sizeof head, "[%3d%%] ", percent);
  out_ << head << section << " " << text << "\n";
}

void ProgressDisplay::EndLine() {
  if (!bar_shown_) return;
  out_ << "\n" << std::flush;
  bar_shown_ = false;
}

}  // namespace vantor::install_tool

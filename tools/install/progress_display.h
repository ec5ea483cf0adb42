// How vantor-install shows the run's progress: one line per reported step, or
// on a terminal one bar that is redrawn in place.
#pragma once

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>

namespace vantor::install_tool {

// The bar's line for one step, exactly `width` characters (code points) long
// so that it covers the line it redraws: "[####......] 40% isFile ...path".
// A text too long for the line keeps its end (the file name), after "...".
std::string ProgressBarLine(std::string_view section, int percent, std::string_view text,
                            size_t width);

class ProgressDisplay {
 public:
  ProgressDisplay(std::ostream& out, bool bar, size_t width = kDefaultWidth);
  ~ProgressDisplay() { EndLine(); }
  ProgressDisplay(const ProgressDisplay&) = delete;
  ProgressDisplay& operator=(const ProgressDisplay&) = delete;

  void Step(std::string_view section, int percent, std::string_view text);
  // Ends the bar's line, so that other output starts on a line of its own.
  void EndLine();

  static constexpr size_t kDefaultWidth = 79;

 private:
  std::ostream& out_;
  const bool bar_;
  const size_t width_;
  bool bar_shown_ = false;
};

}  // namespace vantor::install_tool

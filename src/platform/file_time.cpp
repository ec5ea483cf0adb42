#include "platform/file_time.h"

#include <cmath>
#include <cstdint>

namespace vantor::platform {
namespace {

constexpr int64_t kMillisecondsPerDay = 86400000;
// Days from 1970-01-01 back to 1899-12-30.
constexpr int64_t kUnixEpochDays = 25569;

// Howard Hinnant's civil-date algorithms over days since 1970-01-01.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void CivilFromDays(int64_t z, int& year, int& month, int& day) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t y = static_cast<int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(y + (month <= 2));
}

}  // namespace

LocalDateTime DaysToLocalDateTime(double days) {
  LocalDateTime parts;
  // Far outside any file date: clamp instead of overflowing the integer math.
  if (!std::isfinite(days) || days < -693593 || days > 2958466) return parts;
  const auto total = static_cast<int64_t>(std::llround(days * kMillisecondsPerDay));
  int64_t day_number = total / kMillisecondsPerDay;
  int64_t in_day = total % kMillisecondsPerDay;
  if (in_day < 0) {
    // Negative day counts carry the time as a positive fraction.
    in_day = -in_day;
  }
  CivilFromDays(day_number - kUnixEpochDays, parts.year, parts.month, parts.day);
  parts.hour = static_cast<int>(in_day / 3600000);
  parts.minute = static_cast<int>(in_day / 60000 % 60);
  parts.second = static_cast<int>(in_day / 1000 % 60);
  parts.millisecond = static_cast<int>(in_day % 1000);
  return parts;
}

double LocalDateTimeToDays(const LocalDateTime& parts) {
  const int64_t day_number = DaysFromCivil(parts.year, static_cast<unsigned>(parts.month),
                                           static_cast<unsigned>(parts.day)) +
                             kUnixEpochDays;
  const int64_t in_day =
      ((static_cast<int64_t>(parts.hour) * 60 + parts.minute) * 60 + parts.second) * 1000 +
      parts.millisecond;
  const double fraction = static_cast<double>(in_day) / kMillisecondsPerDay;
  return day_number >= 0 ? static_cast<double>(day_number) + fraction
                         : static_cast<double>(day_number) - fraction;
}

LocalDateTime ToFileDateResolution(LocalDateTime parts) {
  parts.second -= parts.second % 2;
  parts.millisecond = 0;
  return parts;
}

}  // namespace vantor::platform

// Local date-times as days since 30 December 1899 (the day count the stored
// forms and the registry's date values use), broken down and back.
#pragma once

#include "platform/system_info.h"

namespace vantor::platform {

// Fractions of a second are dropped on the way to the parts' milliseconds
// rounding to the nearest one, so 12:00 stays 12:00.
LocalDateTime DaysToLocalDateTime(double days);
double LocalDateTimeToDays(const LocalDateTime& parts);
// The two-second resolution of file dates: odd seconds and milliseconds go.
LocalDateTime ToFileDateResolution(LocalDateTime parts);

}  // namespace vantor::platform

/*
 * Lays out a date and time in 15 fixed columns, from given numbers or from the local clock by way
 * of the same function.
 */
#include "kit/datetime.h"

#include <ctime>
#include <string_view>

#include "kit/write.h"

namespace kit {

std::string datetime_stamp(int year, int month, int day, int hour, int minute) {
  static constexpr std::string_view months = "JanFebMarAprMayJunJulAugSepOctNovDec";
  // The widths add up to the 15: 2 + 1 + 2 + 3 + 3 + 4.
  static constexpr auto stamp = layout(out::integer(2, 2), out::text(1), out::integer(2, 2), out::integer(3),
                                       out::text(3), out::integer(4));
  std::string_view month_name = "   ";
  // March starts at 3 x 2 = 6. A month outside 1 to 12 leaves three blanks.
  if (month >= 1 && month <= 12) month_name = months.substr(static_cast<std::size_t>(3 * (month - 1)), 3);
  return write_text(15, stamp, hour, ":", minute, day, month_name, year);
}

std::string getdatetimestr() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  // If localtime fails, the zeros stay and the stamp shows day 0 of January 1900.
  if (std::tm* t = std::localtime(&now)) local = *t;
  return datetime_stamp(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min);
}

}  // namespace kit

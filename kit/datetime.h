// The 15-character date-time stamp of the title lines: hour and minute
// zero-filled with a colon, the day in three columns, the month's three
// letters, the year.
#pragma once

#include <string>

namespace kit {

std::string datetime_stamp(int year, int month, int day, int hour, int minute);
// The stamp of the local time now.
std::string getdatetimestr();

}  // namespace kit

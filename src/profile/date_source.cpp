/*
 * Supplies the current day as one integer, from the system clock or from a date set by hand.
 */
#include "profile/date_source.h"

#include <chrono>
#include <ctime>

namespace berrova {

int LocalDateSource::Today() const {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // std::tm counts years from 1900 and months from 0, hence the two corrections.
    return DateNumber(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

ManualDateSource::ManualDateSource(int year, int month, int day) { Set(year, month, day); }

void ManualDateSource::Set(int year, int month, int day) { date_ = DateNumber(year, month, day); }

void ManualDateSource::AdvanceDays(int days) {
    using namespace std::chrono;
    // Splits the number again: 20240131 gives 2024, 1 and 31. Going through sys_days makes one day
    // later 20240201.
    const year_month_day current{year{date_ / 10000}, month{static_cast<unsigned>(date_ / 100 % 100)},
                                 day{static_cast<unsigned>(date_ % 100)}};
    const year_month_day moved{sys_days{current} + std::chrono::days{days}};
    Set(static_cast<int>(moved.year()), static_cast<int>(static_cast<unsigned>(moved.month())),
        static_cast<int>(static_cast<unsigned>(moved.day())));
}

}  // namespace berrova

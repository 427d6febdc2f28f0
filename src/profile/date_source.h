#pragma once
// Where the daily bonus gets "today" from. The app reads the device's local date;
// tests use ManualDateSource and move it day by day. Dates are integers
// year * 10000 + month * 100 + day, the form stored under "DailyRewardTime".
namespace berrova {

class DateSource {
public:
    virtual ~DateSource() = default;
    virtual int Today() const = 0;
};

// The device's local calendar date.
class LocalDateSource final : public DateSource {
public:
    int Today() const override;
};

// A date that only moves when told to.
class ManualDateSource final : public DateSource {
public:
    explicit ManualDateSource(int year = 2024, int month = 1, int day = 1);
    int Today() const override { return date_; }
    void Set(int year, int month, int day);
    // Moves by whole calendar days (negative moves back), across months and years.
    void AdvanceDays(int days);

private:
    int date_ = 0;
};

// year * 10000 + month * 100 + day.
constexpr int DateNumber(int year, int month, int day) { return year * 10000 + month * 100 + day; }

}  // namespace berrova

#!/usr/bin/python3
"""Checks rows "year,month,days_in_month,is_leap,days_in_year" against Python's calendar module.

Prints every disagreeing row and exits 1 when there is one; month values outside 1-12 must give 0 days.
"""
import calendar
import sys


def expected(year, month):
    days = calendar.monthrange(year, month)[1] if 1 <= month <= 12 else 0
    leap = calendar.isleap(year)
    return days, int(leap), 366 if leap else 365


def main(path):
    rows = 0
    wrong = 0
    with open(path, encoding="ascii") as table:
        for line in table:
            year, month, days, leap, year_days = (int(field) for field in line.split(","))
            rows += 1
            want = expected(year, month)
            if (days, leap, year_days) != want:
                wrong += 1
                print(f"{year}-{month}: got {(days, leap, year_days)}, calendar says {want}")
    if rows == 0:
        print("no rows")
        return 1
    print(f"{rows} rows, {wrong} wrong")
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))

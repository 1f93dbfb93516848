// The record of every match played on this device: how many were played and finished by mode
// and level, the places the people's colours took, captures, the longest and shortest match and
// every roll by face; its text form, read back only whole; and what the rolls say of the dice.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <variant>

#include "menu/seats.h"
#include "runtime/language.h"

namespace ludo {

struct DeviceRecord {
  static constexpr int kVersion = 1;
  // A record is some twenty short lines; anything much larger is not one.
  static constexpr std::size_t kMaxBytes = 4096;
  static constexpr std::string_view kFileName = "record.txt";

  // One row per mode, and per level where the computer plays.
  struct Row {
    std::string_view key;    // "computer.hard"
    std::string_view label;  // "Against the computer, hard", translated where shown
  };
  static constexpr std::array<Row, 7> kRows{{
      // TRANSLATORS: the RECORD screen's row of matches among friends ("With friends: 3 played, 2 finished").
      {"friends", rt::marked("With friends")},
      // TRANSLATORS: the RECORD screen's row of matches against the computer at its easy level.
      {"computer.easy", rt::marked("Against the computer, easy")},
      // TRANSLATORS: the RECORD screen's row of matches against the computer at its medium level.
      {"computer.medium", rt::marked("Against the computer, medium")},
      // TRANSLATORS: the RECORD screen's row of matches against the computer at its hard level.
      {"computer.hard", rt::marked("Against the computer, hard")},
      // TRANSLATORS: the RECORD screen's row of matches of people and computers mixed, easy level.
      {"seats.easy", rt::marked("Mixed seats, easy")},
      // TRANSLATORS: the RECORD screen's row of matches of people and computers mixed, medium level.
      {"seats.medium", rt::marked("Mixed seats, medium")},
      // TRANSLATORS: the RECORD screen's row of matches of people and computers mixed, hard level.
      {"seats.hard", rt::marked("Mixed seats, hard")},
  }};
  // The row of a match of these seats at this level ("easy", "medium", "hard").
  [[nodiscard]] static std::size_t rowOf(const Seats& seats, std::string_view level);

  std::array<long long, kRows.size()> played{};
  std::array<long long, kRows.size()> finished{};
  std::array<long long, 4> places{};  // the people's colours' finishes: 1st, 2nd, 3rd, 4th
  long long capturesMade = 0;         // by the people's colours
  long long capturesSuffered = 0;
  double longestSeconds = 0;   // of finished matches; 0 before the first
  double shortestSeconds = 0;
  std::array<long long, 6> faces{};  // every roll, by face 1 to 6

  [[nodiscard]] long long rolls() const;
  [[nodiscard]] long long totalPlayed() const;
  [[nodiscard]] long long totalFinished() const;

  // What the rolls say of the dice: too few to judge, or a chi-square test's verdict with the
  // smallest and largest share of a face, which the screen puts in words ("Your 4,213 rolls
  // look fair: each face came up 16-17 % of the time").
  static constexpr long long kRollsToJudge = 60;  // fewer say too little of a die to judge it
  struct DiceVerdict {
    enum class Kind { TooFew, Fair, Unfair };
    Kind kind = Kind::TooFew;
    long long rolls = 0;
    int lowPercent = 0, highPercent = 0;  // the rarest and the commonest face's share, rounded
    int commonest = 0;                    // the face that came up most, 1 to 6
  };
  [[nodiscard]] DiceVerdict dice() const;

  // One `key=value` line per field, the version first.
  [[nodiscard]] std::string text() const;
  // The record a text describes, or why it describes none.
  [[nodiscard]] static std::variant<DeviceRecord, std::string> read(std::string_view text);

  friend bool operator==(const DeviceRecord&, const DeviceRecord&) = default;
};

// 4213 -> "4,213", or with another separator between the groups of three digits.
[[nodiscard]] std::string withThousands(long long n, std::string_view separator = ",");

}  // namespace ludo

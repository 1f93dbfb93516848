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

namespace ludo {

struct DeviceRecord {
  static constexpr int kVersion = 1;
  // A record is some twenty short lines; anything much larger is not one.
  static constexpr std::size_t kMaxBytes = 4096;
  static constexpr std::string_view kFileName = "record.txt";

  // One row per mode, and per level where the computer plays.
  struct Row {
    std::string_view key;    // "computer.hard"
    std::string_view label;  // "Against the computer, hard"
  };
  static constexpr std::array<Row, 7> kRows{{
      {"friends", "With friends"},
      {"computer.easy", "Against the computer, easy"},
      {"computer.medium", "Against the computer, medium"},
      {"computer.hard", "Against the computer, hard"},
      {"seats.easy", "Mixed seats, easy"},
      {"seats.medium", "Mixed seats, medium"},
      {"seats.hard", "Mixed seats, hard"},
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

  // What the rolls say of the dice, in words a player reads: "Your 4,213 rolls look fair: each
  // face came up 16-17 % of the time".
  [[nodiscard]] std::string fairnessVerdict() const;

  // One `key=value` line per field, the version first.
  [[nodiscard]] std::string text() const;
  // The record a text describes, or why it describes none.
  [[nodiscard]] static std::variant<DeviceRecord, std::string> read(std::string_view text);

  friend bool operator==(const DeviceRecord&, const DeviceRecord&) = default;
};

// 4213 -> "4,213".
[[nodiscard]] std::string withThousands(long long n);

}  // namespace ludo

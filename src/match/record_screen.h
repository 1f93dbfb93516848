// The RECORD screen: the device's record in numbers and small bar charts, the dice's verdict in
// plain words, and a reset that asks first.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "match/device_record.h"
#include "runtime/scene.h"

namespace ludo {

class RecordScreen : public rt::Behaviour {
 public:
  // A bar of a chart: the bar, whose width shows its share of the longest, and its count.
  struct Bar {
    rt::SceneObject* bar = nullptr;
    rt::Text* count = nullptr;
  };
  static constexpr float kBarWidth = 440;  // the width of the longest bar

  // --- References filled by the scene. ---
  std::array<rt::Text*, DeviceRecord::kRows.size()> rows{};
  std::array<Bar, 4> places{};
  std::array<Bar, 6> faces{};
  rt::Text* captures = nullptr;
  rt::Text* lengths = nullptr;
  std::vector<rt::Text*> verdict;  // the dice's verdict, a label per line, top down
  rt::SceneObject* resetQuestion = nullptr;

  // The runtime calls this when the screen starts: it reads the record and shows it.
  void start() override;

  // RESET asks first; YES starts the record anew, NO keeps it.
  void askReset();
  void confirmReset();
  void keepRecord();

  // The record shown.
  [[nodiscard]] const DeviceRecord& shown() const { return record_; }
  // What the dice's verdict says, in the runtime's language, in lines split by "\n".
  [[nodiscard]] static std::string verdictWords(rt::Runtime& runtime, const DeviceRecord::DiceVerdict& verdict);

 private:
  void show();
  void playButtonSound();

  DeviceRecord record_;
};

}  // namespace ludo

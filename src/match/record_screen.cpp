// Showing the device's record.
#include "match/record_screen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "match/record_keeper.h"
#include "match/winner_manager.h"
#include "menu/scene_names.h"
#include "runtime/runtime.h"
#include "sound/sound_manager_script.h"

namespace ludo {

namespace {

std::string minutes(double seconds) {
  const long long m = std::llround(seconds / 60);
  return m < 1 ? "under a minute" : std::to_string(m) + (m == 1 ? " minute" : " minutes");
}

template <std::size_t N>
void chart(const std::array<RecordScreen::Bar, N>& bars, const std::array<long long, N>& counts) {
  const long long most = std::max<long long>(1, *std::max_element(counts.begin(), counts.end()));
  for (std::size_t i = 0; i < N; ++i) {
    if (bars[i].bar) {
      // A count of 0 shows as a sliver, so the bar's place is still seen.
      const float share = static_cast<float>(counts[i]) / static_cast<float>(most);
      bars[i].bar->look.w = std::max(6.0f, RecordScreen::kBarWidth * share);
      rt::Vec3 at = bars[i].bar->localPosition();
      at.x = -RecordScreen::kBarWidth / 2 + bars[i].bar->look.w / 2;
      bars[i].bar->setLocalPosition(at);
    }
    if (bars[i].count) bars[i].count->setText(withThousands(counts[i]));
  }
}

}  // namespace

std::vector<std::string> RecordScreen::wrapped(const std::string& words, std::size_t width) {
  std::vector<std::string> lines;
  std::string line;
  std::size_t at = 0;
  while (at < words.size()) {
    const std::size_t end = std::min(words.find(' ', at), words.size());
    const std::string word = words.substr(at, end - at);
    at = end + 1;
    if (!line.empty() && line.size() + 1 + word.size() > width) {
      lines.push_back(line);
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

void RecordScreen::start() {
  setFrameCalls(FrameCalls::Off);
  if (resetQuestion) resetQuestion->setActive(false);
  record_ = RecordKeeper::load(runtime());
  show();
}

void RecordScreen::show() {
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (rows[i])
      rows[i]->setText(std::string(DeviceRecord::kRows[i].label) + ": " + withThousands(record_.played[i]) +
                       " played, " + withThousands(record_.finished[i]) + " finished");
  chart(places, record_.places);
  chart(faces, record_.faces);
  if (captures)
    captures->setText("Captures by your colours: " + withThousands(record_.capturesMade) + " made, " +
                      withThousands(record_.capturesSuffered) + " suffered");
  if (lengths)
    lengths->setText(record_.totalFinished() == 0 ? std::string("No match finished yet")
                                                  : "Longest match " + minutes(record_.longestSeconds) + ", shortest " +
                                                        minutes(record_.shortestSeconds));
  const std::vector<std::string> lines = wrapped(record_.fairnessVerdict(), 44);
  for (std::size_t i = 0; i < verdict.size(); ++i)
    if (verdict[i]) verdict[i]->setText(i < lines.size() ? lines[i] : "");
}

void RecordScreen::askReset() {
  playButtonSound();
  if (resetQuestion) resetQuestion->setActive(true);
}

void RecordScreen::confirmReset() {
  playButtonSound();
  RecordKeeper::reset(runtime());
  // Shown afresh, as a new visit shows it.
  runtime().loadScene(kRecordScene);
}

void RecordScreen::keepRecord() {
  playButtonSound();
  if (resetQuestion) resetQuestion->setActive(false);
}

void RecordScreen::playButtonSound() {
  SoundManagerScript::play(SoundManagerScript::sources(runtime()).buttonAudioSource);
}

}  // namespace ludo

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

// Counts as this language writes them: 4,213 or 4.213 or 4 213.
std::string count(rt::Runtime& runtime, long long n) {
  // TRANSLATORS: the separator between groups of three digits in the RECORD screen's counts
  // (4,213): "," in English; "." or a no-break space where the language writes 4.213 or 4 213.
  return withThousands(n, rt::tr(runtime, ","));
}

std::string minutes(rt::Runtime& runtime, double seconds) {
  const long long m = std::llround(seconds / 60);
  // TRANSLATORS: the RECORD screen: the length of a match shorter than a minute.
  if (m < 1) return std::string(rt::tr(runtime, "under a minute"));
  // TRANSLATORS: the RECORD screen: the length of a match of one minute.
  if (m == 1) return std::string(rt::tr(runtime, "1 minute"));
  // TRANSLATORS: the RECORD screen: the length of a match, {} its minutes (23 minutes).
  return rt::fill(rt::tr(runtime, "{} minutes"), std::to_string(m));
}

// Bars grow from the side a line starts at: the left, or the right where lines read from it.
template <std::size_t N>
void chart(rt::Runtime& runtime, const std::array<RecordScreen::Bar, N>& bars, const std::array<long long, N>& counts) {
  const float side = rt::language(runtime).rightToLeft ? -1.0f : 1.0f;
  const long long most = std::max<long long>(1, *std::max_element(counts.begin(), counts.end()));
  for (std::size_t i = 0; i < N; ++i) {
    if (bars[i].bar) {
      // A count of 0 shows as a sliver, so the bar's place is still seen.
      const float share = static_cast<float>(counts[i]) / static_cast<float>(most);
      bars[i].bar->look.w = std::max(6.0f, RecordScreen::kBarWidth * share);
      rt::Vec3 at = bars[i].bar->localPosition();
      at.x = side * (-RecordScreen::kBarWidth / 2 + bars[i].bar->look.w / 2);
      bars[i].bar->setLocalPosition(at);
    }
    if (bars[i].count) bars[i].count->setText(count(runtime, counts[i]));
  }
}

}  // namespace

std::string RecordScreen::verdictWords(rt::Runtime& runtime, const DeviceRecord::DiceVerdict& verdict) {
  using Kind = DeviceRecord::DiceVerdict::Kind;
  const std::string rolls = count(runtime, verdict.rolls);
  if (verdict.kind == Kind::TooFew)
    return rt::fill(
        // TRANSLATORS: the RECORD screen, under the dice's chart, before there are enough rolls:
        // {1} the rolls so far, {2} the rolls it takes (60). Break it into lines with \n, as many
        // as you need up to four, each as long as the English ones at most.
        rt::tr(runtime, "Too few rolls to judge the dice yet:\n{1} of {2}. Play on and look again."),
        {rolls, count(runtime, DeviceRecord::kRollsToJudge)});
  const std::string low = std::to_string(verdict.lowPercent), high = std::to_string(verdict.highPercent);
  const std::string spread =
      verdict.lowPercent == verdict.highPercent
          // TRANSLATORS: the RECORD screen: a face's share of the rolls, {1} a whole number (17 %).
          ? rt::fill(rt::tr(runtime, "{1} %"), {low})
          // TRANSLATORS: the RECORD screen: the faces' shares of the rolls, from {1} to {2} (16-17 %).
          : rt::fill(rt::tr(runtime, "{1}-{2} %"), {low, high});
  if (verdict.kind == Kind::Fair)
    return rt::fill(
        // TRANSLATORS: the RECORD screen's verdict on a die that looks fair: {1} the rolls
        // (4,213), {2} the faces' shares (16-17 %). Lines broken with \n, up to four.
        rt::tr(runtime, "Your {1} rolls look fair: each face\ncame up {2} of the time."), {rolls, spread});
  return rt::fill(
      // TRANSLATORS: the RECORD screen's verdict on a die that does not look fair: {1} the rolls,
      // {2} the faces' shares (14-29 %), {3} the face that came up most (1 to 6). Lines broken
      // with \n, up to four.
      rt::tr(runtime, "Your {1} rolls do not look fair: the faces\ncame up {2} of the time, {3} most. A fair die\n"
                      "is this uneven less than once in a hundred."),
      {rolls, spread, std::to_string(verdict.commonest)});
}

void RecordScreen::start() {
  setFrameCalls(FrameCalls::Off);
  if (resetQuestion) resetQuestion->setActive(false);
  record_ = RecordKeeper::load(runtime());
  show();
}

void RecordScreen::show() {
  rt::Runtime& r = runtime();
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (rows[i])
      rows[i]->setText(rt::fill(
          // TRANSLATORS: a RECORD screen row: {1} the kind of match (With friends), {2} how many
          // were played, {3} how many of them were finished.
          rt::tr(r, "{1}: {2} played, {3} finished"),
          {rt::tr(r, DeviceRecord::kRows[i].label), count(r, record_.played[i]), count(r, record_.finished[i])}));
  chart(r, places, record_.places);
  chart(r, faces, record_.faces);
  if (captures)
    captures->setText(rt::fill(
        // TRANSLATORS: the RECORD screen: the captures the people's colours made, {1}, and
        // suffered, {2}.
        rt::tr(r, "Captures by your colours: {1} made, {2} suffered"),
        {count(r, record_.capturesMade), count(r, record_.capturesSuffered)}));
  if (lengths)
    lengths->setText(record_.totalFinished() == 0
                         // TRANSLATORS: the RECORD screen, in place of the longest and shortest match.
                         ? std::string(rt::tr(r, "No match finished yet"))
                         : rt::fill(
                               // TRANSLATORS: the RECORD screen: the longest ({1}) and shortest ({2})
                               // finished match, each as "23 minutes" or "under a minute".
                               rt::tr(r, "Longest match {1}, shortest {2}"),
                               {minutes(r, record_.longestSeconds), minutes(r, record_.shortestSeconds)}));
  const std::string words = verdictWords(r, record_.dice());
  const std::vector<std::string_view> lines = rt::lines(words);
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

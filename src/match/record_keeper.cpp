// Counting a match into the device's record.
#include "match/record_keeper.h"

#include <algorithm>
#include <string>
#include <variant>

#include "match/game_script.h"
#include "match/winner_manager.h"
#include "menu/main_menu_script.h"
#include "runtime/runtime.h"

namespace ludo {

DeviceRecord RecordKeeper::load(rt::Runtime& runtime) {
  rt::SettingsStore& store = runtime.settings();
  const rt::Document doc = store.readDocument(DeviceRecord::kFileName, DeviceRecord::kMaxBytes);
  std::string problem;
  switch (doc.state) {
    case rt::Document::State::Missing:
      return {};
    case rt::Document::State::Unreadable:
      problem = doc.problem;
      break;
    case rt::Document::State::Read: {
      auto read = DeviceRecord::read(doc.text);
      if (auto* record = std::get_if<DeviceRecord>(&read)) return *record;
      problem = std::get<std::string>(read);
      break;
    }
  }
  // Moved aside before returning, so that the next save does not write over the unreadable file.
  const auto kept = store.keepDocumentAside(DeviceRecord::kFileName);
  runtime.log().write("The record " + std::string(DeviceRecord::kFileName) + " cannot be read (" + problem + "); " +
                      (kept ? (kept->empty() ? std::string("it is gone.") : "it is kept as " + *kept + ".")
                            : std::string("it could not be moved aside and stays as it is.")) +
                      " A new record starts.");
  return {};
}

void RecordKeeper::save(rt::Runtime& runtime, const DeviceRecord& record) {
  (void)runtime.settings().writeDocument(DeviceRecord::kFileName, record.text());
}

void RecordKeeper::reset(rt::Runtime& runtime) { save(runtime, DeviceRecord{}); }

bool RecordKeeper::keeping() { return MainMenuScript::settings(runtime()).keepMatch; }

// Finds the name of the level whose value is set; if none matches, rowOf() gets an empty level.
// The last match in kLevels would win.
std::size_t RecordKeeper::row() {
  std::string_view level;
  for (const auto& l : MainMenuScript::kLevels)
    if (l.value == MainMenuScript::settings(runtime()).AILevel) level = l.name;
  return DeviceRecord::rowOf(game->seats(), level);
}

void RecordKeeper::start() {
  setFrameCalls(FrameCalls::Off);
  if (!game) return;
  game->addObserver(*this);
  const auto& rolls = game->lastRolls();
  // All last rolls at 0 mean nobody has rolled yet, so the match is new; a continued one with a
  // roll behind it is not counted as played again.
  fresh_ = std::all_of(rolls.begin(), rolls.end(), [](int r) { return r == 0; });
}

void RecordKeeper::rolled(const Rolled& e) {
  // Faces are tallied in memory for every roll from 1 to 6, a 6 in faces_[5], and reach the record
  // only in matchEnded(); a match left unfinished adds none.
  if (e.value >= 1 && e.value <= 6) ++faces_[static_cast<std::size_t>(e.value - 1)];
  if (!fresh_ || !keeping()) return;
  // Cleared before saving, so later rolls of this match leave the played count alone.
  fresh_ = false;
  DeviceRecord record = load(runtime());
  ++record.played[row()];
  save(runtime(), record);
}

void RecordKeeper::captured(const Captured& e) {
  const auto seats = game->seats();
  // Both tests can hold: when one person captures another, the same capture counts as made and as
  // suffered.
  if (seats[e.by] == Seat::Person) ++made_;
  if (seats[e.colour] == Seat::Person) ++suffered_;
}

void RecordKeeper::matchEnded(const MatchEnded& e) {
  if (!keeping()) return;
  const auto seats = game->seats();
  DeviceRecord record = load(runtime());
  const std::size_t r = row();
  ++record.finished[r];
  const std::vector<Colour> order = WinnerManager::ranking(e.winners, seats);
  const std::vector<int> places = WinnerManager::places(e.winners, seats);
  // order and places run in parallel. With Red a person against three computers and winners Blue,
  // Red, the places are 1, 2, 0, 0: Red adds one to record.places[1], and the zeros mark colours
  // without a place.
  for (std::size_t i = 0; i < order.size(); ++i)
    if (seats[order[i]] == Seat::Person && places[i] >= 1 && places[i] <= 4)
      ++record.places[static_cast<std::size_t>(places[i] - 1)];
  record.capturesMade += made_;
  record.capturesSuffered += suffered_;
  for (std::size_t f = 0; f < faces_.size(); ++f) record.faces[f] += faces_[f];
  const double length = game->matchClock();
  record.longestSeconds = std::max(record.longestSeconds, length);
  // Zero stands for no shortest match yet; a plain minimum would stay at 0 for good.
  record.shortestSeconds = record.shortestSeconds == 0 ? length : std::min(record.shortestSeconds, length);
  // A finished match counted as played, even one continued from before the record began.
  record.played[r] = std::max(record.played[r], record.finished[r]);
  save(runtime(), record);
  // Cleared once saved, so these tallies cannot be added to the record twice.
  faces_ = {};
  made_ = suffered_ = 0;
}

}  // namespace ludo

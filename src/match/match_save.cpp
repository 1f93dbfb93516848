// Keeping the match beside the settings, through the store's safe writes.
#include "match/match_save.h"

#include <utility>
#include <variant>

#include "menu/main_menu_script.h"
#include "runtime/runtime.h"

namespace ludo {

namespace {

// What one runtime knows of its save: the text kept last, so an unchanged match is not written
// again, and the match its next board resumes.
struct SaveState {
  // Empty until a save has been read or written; an empty value equals no text, so the first
  // keep() then goes to the store.
  std::optional<std::string> kept;
  std::optional<MatchRecord> resume;
};

SaveState& state(rt::Runtime& runtime) { return runtime.context<SaveState>(); }

}  // namespace

std::optional<MatchRecord> MatchSave::load(rt::Runtime& runtime) {
  rt::SettingsStore& store = runtime.settings();
  const rt::Document doc = store.readDocument(kFileName, MatchRecord::kMaxBytes);
  std::string problem;
  switch (doc.state) {
    case rt::Document::State::Missing:
      return std::nullopt;
    case rt::Document::State::Unreadable:
      problem = doc.problem;
      break;
    case rt::Document::State::Read: {
      auto read = MatchRecord::read(doc.text);
      if (auto* record = std::get_if<MatchRecord>(&read)) {
        // The file already holds this text, so keeping the same match right after loading it
        // writes nothing.
        state(runtime).kept = doc.text;
        return std::move(*record);
      }
      problem = std::get<std::string>(read);
      break;
    }
  }
  const auto kept = store.keepDocumentAside(kFileName);
  // No value means the file could not be moved, an empty name that nothing is left of it, and any
  // other value is its new name.
  runtime.log().write("The saved match " + std::string(kFileName) + " cannot be continued (" + problem + "); " +
                      (kept ? (kept->empty() ? std::string("it is gone.") : "it is kept as " + *kept + ".")
                            : std::string("it could not be moved aside and stays as it is.")) +
                      " A new match starts from the menu.");
  return std::nullopt;
}

void MatchSave::keep(rt::Runtime& runtime, const MatchRecord& record) {
  std::string text = record.text();
  SaveState& s = state(runtime);
  if (s.kept == text) return;
  // Remembered only once written: after a failed write the next keep() of the same text tries
  // again.
  if (runtime.settings().writeDocument(kFileName, text)) s.kept = std::move(text);
}

void MatchSave::remove(rt::Runtime& runtime) {
  runtime.settings().removeDocument(kFileName);
  // Forgotten along with the file, or a later match with the same text would be skipped as already
  // written.
  state(runtime).kept.reset();
}

bool MatchSave::continueSaved(rt::Runtime& runtime) {
  auto record = load(runtime);
  if (!record) return false;
  // Seats and level are read here, before the next step moves the record away.
  MainMenuScript::chooseMatch(runtime, record->seats, record->level);
  resumeNext(runtime, std::move(*record));
  return true;
}

void MatchSave::resumeNext(rt::Runtime& runtime, MatchRecord record) { state(runtime).resume = std::move(record); }

std::optional<MatchRecord> MatchSave::takeResume(rt::Runtime& runtime) {
  // Taking the match empties the slot, so a later board does not resume it a second time.
  return std::exchange(state(runtime).resume, std::nullopt);
}

}  // namespace ludo

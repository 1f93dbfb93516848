// The log, and what the game asks of the device: end the application, open a web address.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

// Diagnostic lines. Tests read them back; the SDL runtime passes them on to its log file and
// the terminal.
class Log {
 public:
  // Who wrote a line: the game's running commentary ("Game Start" at every hand-over), or the
  // runtime reporting a problem a player should hear about (a broken settings file, a missing
  // font or sound device).
  enum class From { Game, Runtime };
  using Sink = std::function<void(std::string_view)>;
  void write(std::string_view line, From from = From::Runtime);
  // A sink added with `gameLines` false hears only the runtime's reports.
  void addSink(Sink sink, bool gameLines = true) { sinks_.push_back({std::move(sink), gameLines}); }
  // Keeping every line costs memory in long simulations; tests keep them.
  void setKeepLines(bool keep) { keep_ = keep; }
  [[nodiscard]] const std::vector<std::string>& lines() const { return lines_; }
  [[nodiscard]] int count(std::string_view line) const;
  void clear() { lines_.clear(); }

 private:
  bool keep_ = true;
  std::vector<std::string> lines_;
  struct Listener {
    Sink sink;
    bool gameLines;
  };
  std::vector<Listener> sinks_;
};

class Platform {
 public:
  virtual ~Platform() = default;
  // Asks the application to end after the current frame.
  virtual void quit() = 0;
  // Opens an http(s) address in the device's browser or store, never through a shell.
  virtual bool openUrl(std::string_view url) = 0;
};

// Notes what was asked, for tests and for runs without a window.
class RecordingPlatform final : public Platform {
 public:
  void quit() override { quitRequested = true; }
  bool openUrl(std::string_view url) override {
    opened.emplace_back(url);
    return true;
  }
  bool quitRequested = false;
  std::vector<std::string> opened;
};

// Only web addresses are ever handed to the device: anything else could name a program.
[[nodiscard]] bool isWebAddress(std::string_view url);

}  // namespace rt

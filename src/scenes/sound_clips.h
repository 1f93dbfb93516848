// The game's six sound effects, synthesised in code so the game ships no sound files.
// Pure standard library: the scenes hand these samples to whichever audio backend runs.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace ludo {

// Mono, signed 16-bit.
inline constexpr int clipSampleRate = 44100;

// Identifiers used by the scenes: "button", "dismissal", "dice", "win", "safe-house", "player".
// Returns an empty clip for an unknown identifier. The same identifier always gives the same
// samples: any noise comes from a fixed-seed generator.
[[nodiscard]] std::vector<std::int16_t> synthesizeClip(std::string_view id);

// Each clip is synthesised once per process, on first use, and shared from then on; safe to call
// from any thread. An unknown identifier gives a reference to an empty clip.
[[nodiscard]] const std::vector<std::int16_t>& clipSamples(std::string_view id);

// Makes every clip now rather than on first use: a program can do it on a thread of its own
// while its window opens.
void prepareClips();

// Length of the clip in seconds, known without synthesising it; 0 for an unknown identifier.
[[nodiscard]] double clipSeconds(std::string_view id);

}  // namespace ludo

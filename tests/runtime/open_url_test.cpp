// The runtime's guard on the addresses it hands to the device.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "recorder.h"

namespace ludo::runtime_test {
namespace {

// Hands addresses to the runtime's openUrl with no scene loaded and checks three results that go
// together: the returned bool, the list of addresses the headless platform was asked to open, and
// the log. A refusal returns false, opens nothing and writes exactly one log line. An accepted
// address returns true, reaches the platform unchanged and leaves the log empty.
struct UrlCase {
  const char* name;
  std::string url;
  friend void PrintTo(const UrlCase& c, std::ostream* os) { *os << c.name; }
};

class OpenUrl : public testing::TestWithParam<UrlCase> {};

TEST_P(OpenUrl, RefusesAnythingButAWebAddressWithOneLogLine) {
  rt::HeadlessRuntime h(rt::SceneRegistry{});
  EXPECT_FALSE(h.runtime().openUrl(GetParam().url));
  EXPECT_TRUE(h.platform().opened.empty());
  ASSERT_EQ(h.log().lines().size(), 1u);
  // The refused text is quoted, never able to break the log into lines of its own.
  for (char ch : h.log().lines()[0]) EXPECT_FALSE(ch == '\n' || ch == '\r') << h.log().lines()[0];
}

INSTANTIATE_TEST_SUITE_P(Addresses, OpenUrl,
                         testing::Values(UrlCase{"file", "file:///etc/passwd"}, UrlCase{"option", "-x"},
                                         UrlCase{"space", "https://example.com/a b"},
                                         UrlCase{"newline", "https://example.com/\nGAME ENDED"},
                                         UrlCase{"carriage_return", "https://example.com/\rx"},
                                         UrlCase{"script", "javascript:alert(1)"}, UrlCase{"empty", ""},
                                         UrlCase{"scheme_only", "https://"}),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST(OpenUrl, PassesAWebAddressToTheDevice) {
  rt::HeadlessRuntime h(rt::SceneRegistry{});
  const std::string store = "https://play.google.com/store/apps/developer?id=Some+Developer";
  EXPECT_TRUE(h.runtime().openUrl(store));
  EXPECT_TRUE(h.runtime().openUrl("http://example.com/"));
  EXPECT_EQ(h.platform().opened, (std::vector<std::string>{store, "http://example.com/"}));
  EXPECT_TRUE(h.log().lines().empty());
}

}  // namespace
}  // namespace ludo::runtime_test

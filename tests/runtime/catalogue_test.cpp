// Compiled catalogues: the built ones are read whole and give their translations; damaged bytes
// are refused with a reason before any lookup could read outside them; every translation keeps
// the places its text has for values, and the values fill them.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "runtime/catalogue.h"
#include "runtime/language.h"

namespace {

std::string builtCatalogue(const std::string& code) {
  std::ifstream in(std::string(LUDO_LOCALE_DIR) + "/" + code + ".mo", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void putWord(std::string& bytes, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

std::uint32_t wordAt(const std::string& bytes, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
  return v;
}

TEST(Catalogue, ABuiltCatalogueGivesItsTranslationsAndLeavesOtherTextsAsTheyAre) {
  const std::string bytes = builtCatalogue("pt-BR");
  ASSERT_FALSE(bytes.empty()) << "the pt-BR catalogue was not built";
  std::string why;
  const auto c = rt::Catalogue::parse(bytes, why);
  ASSERT_TRUE(c) << why;
  EXPECT_EQ(c->find("PLAY AGAIN"), "JOGAR DE NOVO");
  EXPECT_EQ(c->find("{} to roll"), "vez do {}");
  EXPECT_EQ(c->find("no such text"), "no such text");
  // The header entry is no text of the game.
  EXPECT_EQ(c->find(""), "");
  EXPECT_EQ(c->find("some context", "PLAY AGAIN"), "PLAY AGAIN");
  EXPECT_EQ(rt::Catalogue{}.find("PLAY AGAIN"), "PLAY AGAIN");
}

TEST(Catalogue, DamagedBytesAreRefusedWithAReason) {
  const std::string good = builtCatalogue("hi");
  ASSERT_GT(good.size(), 28u);
  const std::uint32_t originals = wordAt(good, 12);
  struct Case {
    const char* name;
    std::string bytes;
  };
  std::vector<Case> cases{{"empty", ""}, {"a text file", "msgid \"\"\nmsgstr \"\"\n"}, {"cut in its header", good.substr(0, 20)},
                          {"cut in its tables", good.substr(0, originals + 4)}, {"cut in its strings", good.substr(0, good.size() - 8)}};
  {
    std::string b = good;
    putWord(b, 8, 0x40000000);  // more messages than it has room for
    cases.push_back({"a count past its end", b});
  }
  {
    std::string b = good;
    putWord(b, originals + 8 + 4, static_cast<std::uint32_t>(b.size()) - 2);  // the second message's offset
    cases.push_back({"a message past its end", b});
  }
  {
    std::string b = good;
    // The first two originals swapped: the lookup's binary search would miss messages.
    std::string first = b.substr(originals, 8);
    b.replace(originals, 8, b.substr(originals + 8 * 2, 8));
    b.replace(originals + 8 * 2, 8, first);
    cases.push_back({"messages out of order", b});
  }
  {
    std::string b = good;
    putWord(b, 4, 0x00020000);
    cases.push_back({"a later revision", b});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string why;
    EXPECT_FALSE(rt::Catalogue::parse(c.bytes, why));
    EXPECT_FALSE(why.empty());
  }
}

// A translation that drops or adds a "{}" or "{2}" would show a value in the wrong place, or none.
TEST(Catalogue, EveryTranslationKeepsTheValuesItsTextHas) {
  const auto places = [](std::string_view text) {
    std::multiset<std::string> found;
    for (std::size_t at = text.find('{'); at != std::string_view::npos; at = text.find('{', at + 1))
      if (const auto end = text.find('}', at); end != std::string_view::npos && end - at <= 2)
        found.insert(std::string(text.substr(at, end - at + 1)));
    return found;
  };
  int catalogues = 0;
  for (const auto& file : std::filesystem::directory_iterator(LUDO_LOCALE_DIR)) {
    if (file.path().extension() != ".mo") continue;
    ++catalogues;
    std::string why;
    const auto c = rt::Catalogue::parse(builtCatalogue(file.path().stem().string()), why);
    ASSERT_TRUE(c) << file.path() << ": " << why;
    for (std::size_t i = 0; i < c->size(); ++i) {
      const auto [text, translation] = c->at(i);
      EXPECT_EQ(places(text), places(translation)) << file.path().stem() << ": \"" << translation << "\"";
    }
  }
  EXPECT_EQ(catalogues, 9);
}

TEST(Fill, PutsEachNumberedValueWhereTheTranslationWantsIt) {
  struct Case {
    const char* pattern;
    const char* filled;
  };
  const Case cases[] = {
      {"{1}: {2} played, {3} finished", "A: 12 played, 3 finished"},
      {"%{2} / {1}", "%12 / A"},           // the order a language needs
      {"{1} and {1}", "A and A"},           // a value used twice
      {"{4} {} {x} {", "{4} {} {x} {"},   // what names no value stays as written
  };
  for (const Case& c : cases) EXPECT_EQ(rt::fill(c.pattern, {"A", "12", "3"}), c.filled) << c.pattern;
  EXPECT_EQ(rt::fill("{} to roll", "BLUE"), "BLUE to roll");
}

}  // namespace

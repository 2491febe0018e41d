/*
 * Covers what identifies a daily player: the keyed signature over a text body and the rules for a
 * nickname. Verify is tried with the body, the secret and the signature changed one at a time, so
 * each refusal has a single cause.
 */
#include <gtest/gtest.h>

#include "daily/DailySignature.h"
#include "daily/Nickname.h"

namespace quorvel {
namespace {

TEST(DailySignatureTest, SignsAsHmacSha256AndRefusesAnyOtherBodyOrSecret) {
  // RFC 4231, test case 2.
  EXPECT_EQ(DailySignature::Sign("Jefe", "what do ya want for nothing?"),
            "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
  const std::string secret = "0fabf4db4fc9e28984e52b5d08b5f9df";
  const std::string body = R"({"day":20822,"clears":[]})";
  const std::string sig = DailySignature::Sign(secret, body);
  EXPECT_TRUE(DailySignature::Verify(secret, body, sig));
  EXPECT_FALSE(DailySignature::Verify(secret, R"({"day":20823,"clears":[]})", sig));
  EXPECT_FALSE(DailySignature::Verify("another install's secret", body, sig));
  EXPECT_FALSE(DailySignature::Verify(secret, body, sig.substr(1)));
  EXPECT_FALSE(DailySignature::Verify(secret, body, ""));
}

TEST(DailySignatureTest, NewSecretsAreLongAndNeverRepeat) {
  const auto a = DailySignature::NewSecret(), b = DailySignature::NewSecret();
  ASSERT_TRUE(a && b);
  // The secret is text, with two characters for each of its kSecretBytes bytes.
  EXPECT_EQ(a->size(), 2 * DailySignature::kSecretBytes);
  EXPECT_NE(*a, *b);
}

TEST(NicknameTest, AcceptsLettersDigitsAndSingleSpacesWithinBounds) {
  // Three letters pass, while 2 and 17 characters do not. The 16-character entry ends in an
  // exclamation mark, which is neither letter, digit nor space.
  const struct {
    const char* name;
    bool ok;
  } cases[] = {
      {"Ada", true},
      {"Grüne Welle 42", true},
      {"Straße", true},
      {"ab", false},
      {"seventeen letters", false},
      {"sixteen letters!", false},
      {" Ada", false},
      {"Ada ", false},
      {"Ad  a", false},
      {"Ada\t1", false},
      {"\xC3", false},       // cut UTF-8
      {"\xFF\xFE\xFD", false},
      {"F4ckface", true},   // 4 folds to a: no blocked word
      {"sh1t happens", false},
      {"Hitler", false},
  };
  // Problem holds a value when a name is refused, so an empty result has to match ok.
  for (const auto& c : cases) EXPECT_EQ(!Nickname::Problem(c.name).has_value(), c.ok) << c.name;
}

}  // namespace
}  // namespace quorvel

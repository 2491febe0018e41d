/*
 * Changes the diamond balance through SaveManager, with each change run as a callback between
 * holding and releasing the store's flushes. If the callback throws a standard exception, the
 * store is reloaded from a snapshot taken beforehand.
 */
#include "state/Wallet.h"

#include <exception>

#include "platform/PreferenceStore.h"
#include "platform/base/Log.h"
#include "state/SaveManager.h"
#include "state/Utility.h"

namespace quorvel {

int Wallet::Balance() const { return SaveManager::Diamond(); }

std::optional<std::string> Wallet::Spend(int price, const std::function<void()>& goods) {
  if (price < 0) return "not for sale";
  const int balance = Balance();
  if (balance < price) return "not enough diamonds";
  // The debit comes before the goods, so goods that read the balance see it already reduced. If
  // they throw, the debit is undone with them.
  const bool done = InOneWrite("Spend", [&] {
    SaveManager::Diamond(balance - price);
    if (goods) goods();
  });
  if (!done) return "the purchase failed";
  return std::nullopt;
}

void Wallet::Earn(int amount, const std::function<void()>& goods) {
  InOneWrite("Earn", [&] {
    if (amount != 0) SaveManager::Diamond(Utility::SaturatingAdd(Balance(), amount));
    if (goods) goods();
  });
}

bool Wallet::InOneWrite(const char* operation, const std::function<void()>& change) {
  // The snapshot must precede the change, as it is the only source for the rollback.
  const Json before = store_.ToJson();
  store_.HoldFlushes();
  bool done = true;
  try {
    change();
  } catch (const std::exception& e) {
    Log(std::string("[Wallet][") + operation + "] " + e.what());
    store_.LoadText(before.dump());
    done = false;
  }
  // A refused write is reported by the store; the change stands for this session.
  store_.ReleaseFlushes();
  return done;
}

}  // namespace quorvel

#pragma once
// The diamond balance and its only writer. A purchase checks the balance, debits it
// and grants its goods in one saved write; a reward adds its diamonds together with
// whatever comes with it, also in one write. A kill at any moment leaves the goods and
// their price both on disk or neither.
#include <functional>
#include <optional>
#include <string>

namespace quorvel {

class PreferenceStore;

class Wallet {
 public:
  explicit Wallet(PreferenceStore& store) : store_(store) {}

  int Balance() const;
  // Debits price and runs goods (which write the saved values they grant). nullopt
  // when bought; otherwise why not, and nothing changed.
  std::optional<std::string> Spend(int price, const std::function<void()>& goods);
  // Adds amount (0 for goods alone) and runs goods, in one write.
  void Earn(int amount, const std::function<void()>& goods = {});

 private:
  // Runs change with the store's flushes held; a throwing change is undone.
  bool InOneWrite(const char* operation, const std::function<void()>& change);

  PreferenceStore& store_;
};

}  // namespace quorvel

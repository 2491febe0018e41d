#pragma once
// The one way the game sells for diamonds: the question "Get this item for {0}
// diamonds?", the sound, the wallet's single write of price and goods, and the
// analytics event. The main shop and the hint shop ask; the extra seconds buy at once.
#include <functional>
#include <string>

#include "services/ServicePorts.h"

namespace quorvel {

class Wallet;

struct Purchase {
  int price = 0;
  // Writes what is bought to the saved state (inside the wallet's write).
  std::function<void()> goods;
  // Logged once bought.
  std::string event;
  EventParams params;
  // Runs once bought: the screens follow.
  std::function<void()> bought;
};

class Checkout {
 public:
  Checkout(Wallet& wallet, Dialogs& dialogs, Sounds& sounds, Texts& texts, Analytics& analytics)
      : wallet_(wallet), dialogs_(dialogs), sounds_(sounds), texts_(texts), analytics_(analytics) {}

  Wallet& wallet() const { return wallet_; }
  // Asks first. YES buys (with "shopping"), anything else plays "normal_click". The
  // balance is checked again at the answer: diamonds spent meanwhile buy nothing.
  void Confirm(Purchase purchase);
  // Confirm in two halves, for owners whose answer handler is an operation of theirs.
  void Ask(int price, const MessageBoxButtonCallback& answer);
  void Answer(const Purchase& purchase, const MessageBoxInfo& box, const MessageBoxButtonInfo& pressed);
  // Buys without asking; false (nothing changed) when the balance is short.
  bool Buy(const Purchase& purchase);

 private:
  Wallet& wallet_;
  Dialogs& dialogs_;
  Sounds& sounds_;
  Texts& texts_;
  Analytics& analytics_;
};

}  // namespace quorvel

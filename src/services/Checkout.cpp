/*
 * Sells for diamonds: Confirm asks through Ask and passes the pressed button to Answer, which
 * closes the box and on YES goes on to Buy.
 */
#include "services/Checkout.h"

#include <memory>

#include "state/Wallet.h"

namespace quorvel {

void Checkout::Confirm(Purchase purchase) {
  // The callback shares ownership, so the purchase lives until the answer comes; this Checkout
  // must live as long.
  auto held = std::make_shared<Purchase>(std::move(purchase));
  Ask(held->price, [this, held](const MessageBoxInfo& box, const MessageBoxButtonInfo& pressed) {
    Answer(*held, box, pressed);
  });
}

void Checkout::Ask(int price, const MessageBoxButtonCallback& answer) {
  dialogs_.Ask("", texts_.Localize("Get this item for {0} diamonds?", {std::to_string(price)}),
               {texts_.Localize("Cancel"), texts_.Localize("YES(confirm)")}, answer);
}

void Checkout::Answer(const Purchase& purchase, const MessageBoxInfo& box, const MessageBoxButtonInfo& pressed) {
  dialogs_.Close(box.id);
  // Buttons are told apart by their localized text, so this phrase must match the one in Ask.
  if (pressed.text != texts_.Localize("YES(confirm)")) {
    sounds_.Play("normal_click");
    return;
  }
  sounds_.Play("shopping");
  Buy(purchase);
}

bool Checkout::Buy(const Purchase& purchase) {
  // A true result from Spend means refusal.
  if (wallet_.Spend(purchase.price, purchase.goods)) return false;
  if (purchase.bought) purchase.bought();
  if (!purchase.event.empty()) analytics_.LogEvent(purchase.event, purchase.params);
  return true;
}

}  // namespace quorvel

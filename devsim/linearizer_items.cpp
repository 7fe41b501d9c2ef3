/*
 * Fills the device's store with linearizer coordinates; one running index n yields both item
 * number and label.
 */
#include "devsim/linearizer_items.h"

#include "devsim/item_write.h"

namespace devsim {

namespace {

std::string TwoDigits(int number) { return (number < 10 ? "0" : "") + std::to_string(number); }

// Running index n of a table (X(k) at 2(k - 1), Y(k) at 2(k - 1) + 1) as the item's label.
std::string Label(int n) {
  const int point = n / 2 + 1;
  // n = 199 is point 100, which % 100 turns into "Y(00):", still six characters.
  return std::string(n % 2 == 0 ? "X(" : "Y(") + TwoDigits(point % 100) + "):  ";
}

void AddItem(Personality& device, const std::string& group, int item, int n) {
  const std::string number = TwoDigits(item);
  if (!device.store().Has(group, number)) device.store().Define(group, number, {"", "0", false, Label(n)});
}

}  // namespace

void AddLinearizerItems(Personality& device) {
  for (int n = 0; n < 32; ++n) AddItem(device, "01", 60 + n, n);
  // n = 100 starts group 03, so its item 00 is X(51).
  for (int n = 0; n < 200; ++n) AddItem(device, TwoDigits(2 + n / 100), n % 100, n);
}

void EchoOffBy(Personality& device, const std::string& group, const std::string& item, double amount) {
  // The item must be defined before this call.
  device.store().Find(group, item)->echo_fault = NumberOff(amount);
}

}  // namespace devsim

// What the game object tells the offer-wall window "Offerwall": a network that reported an offer.
#pragma once

class gcOfferwallNotice {
 public:
  virtual ~gcOfferwallNotice() = default;
  // Appends the network id to the ones whose offers the window can open.
  virtual void addPendingNetwork(int network) = 0;
};

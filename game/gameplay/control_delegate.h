// How the on-screen controls talk back to the level: one call with the id of the control that
// reports (0 the input tool changed, 4 the reset-selection button cancelled the selection).
#pragma once

class gcControl_Delegate {
 public:
  virtual ~gcControl_Delegate() = default;
  virtual void onEvent(int controlId) = 0;
};

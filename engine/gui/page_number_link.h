// What a paged grid needs of the page-number widget linked to it, so that the grid does not
// depend on the widget's class.
#pragma once
#include <cstdint>

class VIPageNumberLink {
 public:
  virtual ~VIPageNumberLink() = default;
  virtual int currentPage() const = 0;
  virtual void setCurrentPage(int page) = 0;
  virtual void setPageCount(int count) = 0;
  // Brings the previous and next buttons' states up to date with the current page.
  virtual void updateButtons() = 0;
  // Shows or hides the widget together with its children.
  virtual void setShown(bool shown) = 0;
  // The function called with the user data when the player chooses a page on the widget.
  virtual void setPageChosenCallback(int (*function)(std::intptr_t), std::intptr_t userData) = 0;
};

// The page indicator of a paged grid: a previous and a next button around a row of page dots.
#pragma once
#include <cstdint>
#include <memory>

#include "engine/gui/gui_button.h"
#include "engine/gui/page_number_link.h"
#include "engine/render/sprite.h"

namespace pugi {
class xml_node;
}

class VCPageDots {
 public:
  VCPageDots();
  // One dot per page (none below two pages), the current one from the texture's left half.
  void draw();

  std::unique_ptr<VEL::G_SPRITE> dot;
  VS_TRANSFORM3 transform;  // parent: the page number's transform
  int pageCount = 0;
  int currentPage = 0;
};

struct VS_PAGE_STATE {
  bool drawPagination = true;
  VCPageDots dots;
  std::unique_ptr<VEL::VC_GUI_BUTTON5> previous;  // not in the child list
  std::unique_ptr<VEL::VC_GUI_BUTTON5> next;
  // Pointer-sized, so that the owner can pass itself.
  std::intptr_t changedUserData = 0;
  int (*changedFunction)(std::intptr_t) = nullptr;
};

class VCGUI_PageNumber : public VEL::VC_GUI_OBJECT, public VIPageNumberLink {
 public:
  // "ID", the dot texture "FILE", "DRAW_PAGINATION" and the two buttons under "BUTTONS".
  explicit VCGUI_PageNumber(const pugi::xml_node& node);

  // The ends' buttons show their disabled frame; a button under the pointer lights up again.
  void updateButtons() override;

  int currentPage() const override { return pages->dots.currentPage; }
  void setCurrentPage(int page) override { pages->dots.currentPage = page; }
  void setPageCount(int count) override { pages->dots.pageCount = count; }
  void setShown(bool shown) override { setVisible(shown); }
  void setPageChosenCallback(int (*function)(std::intptr_t), std::intptr_t userData) override {
    pages->changedFunction = function;
    pages->changedUserData = userData;
  }

  VS_GUI_EVENT* tick() override;
  void draw() override;
  VS_GUI_EVENT* onPointerReleased() override;
  VS_GUI_EVENT* onPointerPressed() override;
  VS_GUI_EVENT* onPointerMoved() override;
  void loadResources() override;
  void releaseResources() override;
  void onAlphaChanged(float alpha) override;

  std::unique_ptr<VS_PAGE_STATE> pages;

 private:
  using Dispatch = VS_GUI_EVENT* (VC_GUI_OBJECT::*)();
  // The dispatch on the previous button, else on the next one; the own record when one answered.
  VS_GUI_EVENT* toButtons(Dispatch dispatch);
};

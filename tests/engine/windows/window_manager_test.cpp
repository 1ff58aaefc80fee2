/*
 * Exercises the window manager: loading windows from a list, stacking them by layer, passing input
 * down the stack, and opening, queueing, hiding and unloading them. The fixture writes small XML
 * window files into a repository, loads them through a list and steps the manager in frames of 0.1
 * s. Most checks read the stack from top to bottom or the last entry of a window's log. Several
 * tests call back into the manager from inside its own walks, where new windows must wait in
 * deferredOpens until the walk is over.
 */
#include "engine/windows/window_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <pugixml.hpp>
#include <string>

#include "engine/platform/trace.h"
#include "engine/resources/string_table.h"
#include "engine/windows/confirm_window.h"
#include "engine/windows/window_types.h"
#include "tests/support/fake_resource_services.h"
#include "tests/support/window_fixture.h"

namespace {

using test_support::LoggingWindow;

// Knows only "FALLBACK"; loads and places the window itself.
std::unique_ptr<VCWindow> fallback(const pugi::xml_document& document) {
  const pugi::xml_node root = document.document_element();
  // A missing attribute reads as an empty string in pugixml, so a window without a type is refused
  // as well. Null tells the manager to leave the file out.
  if (std::string(root.attribute("_type").value()) != "FALLBACK") return nullptr;
  auto window = std::make_unique<LoggingWindow>();
  window->loadXml(root);
  window->computePositions();
  // Marks the window as built here, which lets a test tell it from one made by the registry.
  window->log.push_back("fallback");
  return window;
}

// Opens the listed windows each time the pointer moves over it, and counts the moves it saw.
class OpeningWindow : public LoggingWindow {
 public:
  // Calls openWindow while the manager may still be walking its stack, which is the situation the
  // deferred opens exist for. The move is counted first, so a window visited twice in one walk
  // would show up in the count.
  VS_GUI_EVENT* pointerMoved() override {
    ++moves;
    for (const std::string& name : opensOnMove) manager->openWindow(name, false);
    return LoggingWindow::pointerMoved();
  }
  std::vector<std::string> opensOnMove;
  int moves = 0;
};

class WindowManagerTest : public test_support::ManagerTest {
 protected:
  void SetUp() override {
    ManagerTest::SetUp();
    registerEngineWindowTypes();
    registerWindowType("TEST_WINDOW", &createWindow<LoggingWindow>);
    registerWindowType("OPENER", &createWindow<OpeningWindow>);
    // Replaces the description loader for the whole process. Tests that need real labels set
    // savedLoader_ again, and TearDown restores it in either case.
    VCWindow::guiLoader = &test_support::loadTestGui;
    VCWindowManager::defaultFallbackFactory = &fallback;
    // With this delta, frames(manager, n) advances the animations by n tenths of a second.
    gFrameDelta = 0.1f;
  }
  void TearDown() override {
    VCWindowManager::defaultFallbackFactory = nullptr;
    VCWindow::guiLoader = savedLoader_;
    ManagerTest::TearDown();
  }

  // Read when the fixture is constructed, before SetUp installs the test loader, so it holds the
  // previous one.
  VCWindow::GuiLoader savedLoader_ = VCWindow::guiLoader;

  // A window file "<name>.xml" of the test type, shown and hidden at once.
  void putWindow(const std::string& name, const std::string& attributes = "", const std::string& body = "",
                 const std::string& type = "TEST_WINDOW") {
    // Each window gets one widget with ID 1, which is the one arm() works on.
    put(name + ".xml", "<w _type=\"" + type + "\" _name=\"" + name +
                           "\" _typeOpen=\"SH_MOMENTAL\" _typeClose=\"SH_MOMENTAL\" " + attributes + ">" +
                           body + "<GUI><W ID=\"1\"/></GUI></w>");
  }
  // Loads the named windows through a window list.
  void loadAll(VCWindowManager& manager, const std::vector<std::string>& names) {
    // The note element names no window file, so each list also checks that such an entry is passed
    // over.
    std::string list = "<windows><note/>";
    for (const std::string& name : names) list += "<x file=\"" + name + ".xml\"/>";
    put("list.xml", list + "</windows>");
    ASSERT_EQ(openRepository(""), 1);
    ASSERT_TRUE(manager.loadWindowList("list.xml"));
  }
  // The cast is unchecked, so use it just for windows created as LoggingWindow or a class derived
  // from it.
  static LoggingWindow* logging(VCWindow* window) { return static_cast<LoggingWindow*>(window); }
  // An armed widget answers a pointer release, and the window then logs "cb:button 1". It stays
  // armed until a test clears the flag.
  static void arm(VCWindow* window) { logging(window)->widget(1)->armed = true; }
  static void frames(VCWindowManager& manager, int count) {
    for (int i = 0; i < count; ++i) manager.update();
  }
  // Names run from the top of the stack to the bottom, the order in which windows are offered
  // input.
  static std::vector<std::string> stack(const VCWindowManager& manager) {
    std::vector<std::string> names;
    for (VCWindow* window : manager.openWindows) names.push_back(window->name);
    return names;
  }
};

TEST_F(WindowManagerTest, LoadsTheListThroughRegistryAndFallbackAndSkipsUnknownTypes) {
  putWindow("a");
  putWindow("b", "", "", "FALLBACK");
  putWindow("c", "", "", "NOBODY");
  VCWindowManager manager(nullptr);
  loadAll(manager, {"a", "b", "c"});
  // Three files are listed but two windows remain: "a" comes from the registry, "b" from the
  // fallback, and "c" is refused by both.
  ASSERT_EQ(manager.allWindows.size(), 2u);
  EXPECT_EQ(manager.allWindows[0]->name, "a");
  EXPECT_EQ(logging(manager.getWindow("b"))->log, std::vector<std::string>{"fallback"});
  EXPECT_EQ(manager.getWindow("c"), nullptr);
  // Window names are matched with case, so "A" does not find "a".
  EXPECT_EQ(manager.getWindow("A"), nullptr);
  EXPECT_EQ(manager.allWindows[0]->manager, &manager);
  EXPECT_EQ(manager.openWindow("missing", false), nullptr);
  EXPECT_EQ(manager.queueWindow("missing"), nullptr);
  EXPECT_EQ(manager.unloadWindow("missing"), nullptr);
  // Loading gives back its references to the list and the window files once the windows are built.
  EXPECT_EQ(gResourceManager->find("list.xml")->references, 0);
  EXPECT_EQ(gResourceManager->find("a.xml")->references, 0);
  // Each lookup makes a new window that belongs to the caller; an unknown type gives null.
  const std::unique_ptr<VCWindow> registered = findWindowCreator("TEST_WINDOW");
  EXPECT_NE(dynamic_cast<LoggingWindow*>(registered.get()), nullptr);
  EXPECT_EQ(findWindowCreator("NOBODY"), nullptr);
}

TEST(WindowTypes, TheEngineRegistersItsTypesAtStartUp) {
  registerEngineWindowTypes();
  registerEngineWindowTypes();  // again: still one creator per name
  const std::unique_ptr<VCWindow> confirm = findWindowCreator("G_WINDOW_CONFIRM");
  EXPECT_NE(dynamic_cast<VCWindow_Confirm*>(confirm.get()), nullptr);
}

TEST_F(WindowManagerTest, AMissingWindowOrUnknownTypeIsTraced) {
  putWindow("c", "", "", "NOBODY");
  VCWindowManager manager(nullptr);
  // Capturing starts before the list is loaded, because the first of the two messages is written
  // during loading.
  testing::internal::CaptureStderr();
  loadAll(manager, {"c"});
  EXPECT_EQ(manager.openWindow("missing", false), nullptr);
  const std::string said = testing::internal::GetCapturedStderr();
  // With tracing off there is no text to look for, but the calls above have still shown that both
  // cases are survived.
  if (!traceEnabled()) return;
  EXPECT_NE(said.find("window file \"c.xml\" has a type nobody knows"), std::string::npos) << said;
  EXPECT_NE(said.find("no window \"missing\" is loaded"), std::string::npos) << said;
}

TEST_F(WindowManagerTest, WithoutFallbackFactoryTheListIsNotLoaded) {
  // TearDown sets this to null anyway and SetUp installs it afresh, so nothing has to be restored
  // here.
  VCWindowManager::defaultFallbackFactory = nullptr;
  VCWindowManager manager(nullptr);
  EXPECT_FALSE(manager.loadWindowList("list.xml"));
}

TEST_F(WindowManagerTest, AMissingOrBrokenWindowFileEndsTheProgram) {
  // Two different failures: this file exists but is cut off and cannot be parsed, while the list
  // below is well formed and names a file that does not exist.
  put("broken.xml", "<w");
  put("list.xml", "<windows><x file=\"missing.xml\"/></windows>");
  ASSERT_EQ(openRepository(""), 1);
  // The statement runs in a child process, so the exit with code 255 does not end the test run.
  // The empty pattern accepts any error output.
  ASSERT_EXIT(
      {
        VCWindowManager manager(nullptr);
        manager.loadWindow("broken.xml");
      },
      ::testing::ExitedWithCode(255), "");
  ASSERT_EXIT(
      {
        VCWindowManager manager(nullptr);
        manager.loadWindowList("list.xml");
      },
      ::testing::ExitedWithCode(255), "");
}

TEST_F(WindowManagerTest, StacksByUnsignedLayerWithTheNewestOnTopOfItsLayer) {
  putWindow("low1");
  putWindow("low2");
  putWindow("ten", "_layer=\"10\"");
  // Layers are compared as unsigned numbers, so -1 turns into the largest value and lies above
  // layer 10.
  putWindow("top", "_layer=\"-1\"");
  VCWindowManager manager(nullptr);
  loadAll(manager, {"low1", "low2", "ten", "top"});
  manager.openWindow("top", false);
  manager.openWindow("low1", false);
  manager.openWindow("ten", false);
  manager.openWindow("low2", false);
  // "top" was opened first and still leads because of its layer. "low2" was opened last but rises
  // just above "low1", its neighbour in the default layer.
  EXPECT_EQ(stack(manager), (std::vector<std::string>{"top", "ten", "low2", "low1"}));
  EXPECT_TRUE(manager.getWindow("low1")->resourcesLoaded);
  frames(manager, 3);
  // Both low windows could take the release. Since they share a layer, the newer "low2" must get
  // it and "low1" must see nothing.
  arm(manager.getWindow("low1"));
  arm(manager.getWindow("low2"));
  EXPECT_TRUE(manager.pointerReleased(1));
  EXPECT_EQ(logging(manager.getWindow("low2"))->log.back(), "cb:button 1");
  EXPECT_NE(logging(manager.getWindow("low1"))->log.back(), "cb:button 1");
}

TEST_F(WindowManagerTest, AModalWindowStopsInputAndFocusBelowIt) {
  putWindow("bottom");
  putWindow("modal", "_layer=\"1\" _modal=\"1\"");
  putWindow("above", "_layer=\"2\"");
  VCWindowManager manager(nullptr);
  loadAll(manager, {"bottom", "modal", "above"});
  manager.openWindow("bottom", false);
  manager.openWindow("above", false);
  // Opened last but on layer 1, so it ends up between "above" on layer 2 and "bottom" on the
  // default layer.
  manager.openWindow("modal", false);
  EXPECT_EQ(stack(manager), (std::vector<std::string>{"above", "modal", "bottom"}));
  // The focus rule ran while the modal window stood on top, before the sort lifted "above".
  EXPECT_FALSE(manager.getWindow("above")->active);
  EXPECT_TRUE(manager.getWindow("modal")->active);
  EXPECT_FALSE(manager.getWindow("bottom")->active);
  EXPECT_EQ(logging(manager.getWindow("bottom"))->log.back(), "deactivate");
  frames(manager, 3);
  arm(manager.getWindow("above"));  // still first to receive input
  EXPECT_TRUE(manager.pointerReleased(1));
  EXPECT_EQ(logging(manager.getWindow("above"))->log.back(), "cb:button 1");
  // Disarmed so that the following input passes "above" and travels down to the modal window.
  logging(manager.getWindow("above"))->widget(1)->armed = false;
  arm(manager.getWindow("bottom"));
  EXPECT_TRUE(manager.pointerPressed(1));  // nobody took it, the modal window stopped it
  EXPECT_TRUE(manager.pointerReleased(1));
  EXPECT_TRUE(manager.pointerMoved());
  EXPECT_NE(logging(manager.getWindow("bottom"))->log.back(), "cb:button 1");

  // Once the modal window has left the stack, the focus goes back to the windows that remain and
  // input reaches "bottom" again.
  manager.findOpenWindow("modal")->hide(false);
  frames(manager, 3);
  EXPECT_EQ(stack(manager), (std::vector<std::string>{"above", "bottom"}));
  EXPECT_TRUE(manager.getWindow("bottom")->active);
  // "bottom" is still armed from before, so the same kind of release that was blocked above now
  // gets through.
  EXPECT_TRUE(manager.pointerReleased(1));
  EXPECT_EQ(logging(manager.getWindow("bottom"))->log.back(), "cb:button 1");
}

TEST_F(WindowManagerTest, AWindowOpenedFromAClickJoinsTheStackAfterTheWalk) {
  putWindow("first");
  putWindow("second");
  VCWindowManager manager(nullptr);
  loadAll(manager, {"first", "second"});
  VCWindow* first = manager.openWindow("first", false);
  frames(manager, 2);
  arm(first);
  // The hook carries a bare pointer to this local object, so it must stay alive for as long as the
  // button can be clicked.
  struct Opener {
    VCWindowManager* manager;
  } opener{&manager};
  first->buttonHook = {&opener,
                       [](void* o, int) { static_cast<Opener*>(o)->manager->openWindow("second", false); }};
  // The hook opens "second" while the manager is still walking the stack for this release. By the
  // time the call returns, the window is shown and listed and the deferred list is empty.
  EXPECT_TRUE(manager.pointerReleased(1));
  EXPECT_TRUE(manager.getWindow("second")->shown);
  EXPECT_EQ(stack(manager), (std::vector<std::string>{"second", "first"}));
  EXPECT_TRUE(manager.deferredOpens.empty());
}

TEST_F(WindowManagerTest, ClosedWindowsLeaveOnePerFrameAndTheQueueOpensInTurn) {
  putWindow("q1");
  putWindow("q2");
  putWindow("q3");
  VCWindowManager manager(nullptr);
  loadAll(manager, {"q1", "q2", "q3"});
  // The queue is empty, so the first window opens at once; the next two wait until the one before
  // them has been hidden and removed.
  EXPECT_EQ(manager.queueWindow("q1"), manager.getWindow("q1"));
  manager.queueWindow("q2");
  manager.queueWindow("q3");
  EXPECT_EQ(stack(manager), std::vector<std::string>{"q1"});
  frames(manager, 2);
  manager.findOpenWindow("q1")->hide(false);
  // These frames cover the end of the hide, the removal of "q1" and the opening of "q2".
  frames(manager, 3);
  EXPECT_EQ(stack(manager), std::vector<std::string>{"q2"});
  manager.findOpenWindow("q2")->hide(false);
  frames(manager, 3);
  EXPECT_EQ(stack(manager), std::vector<std::string>{"q3"});
  manager.findOpenWindow("q3")->hide(false);
  frames(manager, 3);
  EXPECT_TRUE(manager.openWindows.empty());
  EXPECT_TRUE(manager.queue.empty());
}

TEST_F(WindowManagerTest, TwoWindowsClosingTogetherLeaveInSuccessiveFrames) {
  putWindow("x");
  putWindow("y");
  VCWindowManager manager(nullptr);
  loadAll(manager, {"x", "y"});
  manager.openWindow("x", false);
  manager.openWindow("y", false);
  frames(manager, 2);
  manager.getWindow("x")->hide(true);
  manager.getWindow("y")->hide(true);
  gFrameDelta = 0.1f;
  // The windows are updated directly, not through the manager, so both hides are over before the
  // manager looks. It then removes one window per update, which leaves 1 after the first and 0
  // after the second.
  manager.getWindow("x")->update();  // both timers run out
  manager.getWindow("y")->update();
  manager.update();
  EXPECT_EQ(manager.openWindows.size(), 1u);
  manager.update();
  EXPECT_TRUE(manager.openWindows.empty());
}

TEST_F(WindowManagerTest, UnloadWaitsForTheHideToEnd) {
  putWindow("u", "_timeHide=\"0.3\" _typeClose=\"SH_FADE\"");
  VCWindowManager manager(nullptr);
  loadAll(manager, {"u"});
  manager.openWindow("u", false);
  frames(manager, 2);
  manager.getWindow("u")->hide(false);
  // The hide has just begun, so the request is remembered and the resources stay loaded. Five
  // frames later the hide is over and "unload" is the last thing logged.
  manager.unloadWindow("u");
  EXPECT_TRUE(manager.getWindow("u")->resourcesLoaded);
  frames(manager, 5);
  EXPECT_FALSE(manager.getWindow("u")->resourcesLoaded);
  EXPECT_EQ(logging(manager.getWindow("u"))->log.back(), "unload");
}

TEST_F(WindowManagerTest, LabelsAreTranslatedAndTheSoundHookIsCopied) {
  put("strings.xml", "<t/>");
  VCStringTable table;
  pugi::xml_document rows;
  // One row pairs a key with its text: KEY_HI stands for Hello. OTHER has no row, so the label
  // that uses it keeps its text unchanged.
  ASSERT_TRUE(rows.load_string("<Row><Cell><Data>KEY_HI</Data></Cell><Cell><Data>Hello</Data></Cell></Row>"));
  table.loadRows(rows.first_child());
  put("l.xml",
      "<w _type=\"TEST_WINDOW\" _name=\"l\"><GUI><WLABEL ID=\"2\" FONT=\"f.xml\" FONT_TEXTURE=\"f.png\" "
      "TEXT=\"KEY_HI\"><CONTEXT><wlabel ID=\"3\" FONT=\"f.xml\" FONT_TEXTURE=\"f.png\" TEXT=\"OTHER\"/>"
      "</CONTEXT></WLABEL>"
      "</GUI></w>");
  // The labels have to be real widgets with translated text, which the test loader installed by
  // SetUp does not supply here.
  VCWindow::guiLoader = savedLoader_;  // the real description loader
  VCWindowManager manager(&table);
  // Static so that the lambda can count without a capture; a hook takes a plain function, and a
  // capturing lambda does not convert to one.
  static int played = 0;
  // Has to be set before the windows are loaded, because each window receives its copy of the hook
  // while loading.
  manager.soundHook = {nullptr, [](void*, const std::string&) { ++played; }};
  loadAll(manager, {"l"});
  VCWindow* window = manager.getWindow("l");
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(static_cast<VEL::VC_GUI_WLABEL*>(window->guiTree->root->findById(2))->text, L"Hello");
  EXPECT_EQ(static_cast<VEL::VC_GUI_WLABEL*>(window->guiTree->root->findById(3))->text, L"OTHER");
  // Calls the window's own copy, and the shared counter proves that it leads to the function given
  // to the manager.
  window->soundHook.function(nullptr, "x");
  EXPECT_EQ(played, 1);
}

TEST_F(WindowManagerTest, AConfirmWindowAnswersAndHidesItself) {
  put("c.xml",
      "<w _type=\"G_WINDOW_CONFIRM\" _name=\"confirm\" _typeOpen=\"SH_MOMENTAL\">"
      "<GUI><WLABEL ID=\"2\" FONT=\"f.xml\" FONT_TEXTURE=\"f.png\" TEXT=\"Delete %s?\"/></GUI></w>");
  putWindow("plain");
  VCWindow::guiLoader = savedLoader_;
  VCWindowManager manager(nullptr);
  loadAll(manager, {"c", "plain"});
  // "plain" is loaded but is no confirm window, so null comes back instead of a wrongly cast
  // pointer.
  EXPECT_EQ(manager.openConfirm("plain", nullptr, nullptr), nullptr);
  struct Answers {
    std::vector<int> answers;
    std::vector<bool> yesNo;
  } answers;
  VCWindow_Confirm* confirm = manager.openConfirm(
      "confirm", &answers, [](void* a, int v) { static_cast<Answers*>(a)->answers.push_back(v); });
  ASSERT_NE(confirm, nullptr);
  confirm->yesNoHook = {&answers, [](void* a, bool v) { static_cast<Answers*>(a)->yesNo.push_back(v); }};
  confirm->setMessage(L"Ann");
  EXPECT_EQ(confirm->messageLabel->text, L"Delete Ann?");
  // The text is built again from the stored format, not from the label's last text, so a second
  // name replaces the first.
  confirm->setMessage(L"Bob");
  EXPECT_EQ(confirm->messageLabel->text, L"Delete Bob?");
  // A translation whose conversions do not match the arguments is shown as it stands.
  confirm->messageFormat = L"Lose %d hearts, %s?";
  confirm->setMessage(L"Ann");
  EXPECT_EQ(confirm->messageLabel->text, L"Lose %d hearts, %s?");
  confirm->messageFormat = L"Delete %s?";
  frames(manager, 2);
  // An id that belongs to no answer is ignored: no hook runs.
  confirm->onCommand(9);
  EXPECT_TRUE(answers.answers.empty());
  // Closing reports 0 and No reports -1, so the integer hook can tell them apart, while the yes/no
  // hook gets false for both.
  confirm->onCommand(VCWindow_Confirm::ID_CLOSE);
  EXPECT_EQ(answers.answers, std::vector<int>{0});
  EXPECT_EQ(answers.yesNo, std::vector<bool>{false});
  EXPECT_TRUE(confirm->animating);  // hiding
  frames(manager, 8);
  // The refused openConfirm call above may or may not have opened "plain", so either stack is
  // accepted; the next check is the one that matters.
  EXPECT_TRUE(manager.openWindows.empty() || stack(manager) == std::vector<std::string>{"plain"});
  EXPECT_EQ(manager.findOpenWindow("confirm"), nullptr);
  // The manager keeps closed windows loaded, so the earlier confirm pointer is still valid and its
  // yesNoHook, set once, fires again.
  manager.openConfirm("confirm", &answers,
                      [](void* a, int v) { static_cast<Answers*>(a)->answers.push_back(v); });
  frames(manager, 2);
  confirm->onCommand(VCWindow_Confirm::ID_NO);
  EXPECT_EQ(answers.answers, (std::vector<int>{0, -1}));
  EXPECT_EQ(answers.yesNo, (std::vector<bool>{false, false}));
}

TEST_F(WindowManagerTest, WindowsOpenedFromTheFocusAndMoveWalksJoinTheStackAfterTheWalk) {
  const std::vector<std::string> late = {"late1", "late2", "late3"};
  for (const char* name : {"w1", "w2", "late1", "late2", "late3"}) putWindow(name);
  putWindow("opener", "", "", "OPENER");
  putWindow("modal", "_layer=\"1\" _modal=\"1\"");
  putWindow("modalOpener", "_layer=\"1\" _modal=\"1\"", "", "OPENER");
  // Captures nothing, so it converts to the plain function a hook needs; the manager arrives as
  // the context pointer.
  const auto opensLate = [](void* manager) {
    for (const char* name : {"late1", "late2", "late3"})
      static_cast<VCWindowManager*>(manager)->openWindow(name, false);
  };
  enum Hook { ACTIVATED, DEACTIVATED, MOVED_ON_ACTIVATION, MOVED };
  const struct {
    const char* name;
    Hook hook;
  } cases[] = {{"activated hook", ACTIVATED},
               {"deactivated hook", DEACTIVATED},
               {"move on activation", MOVED_ON_ACTIVATION},
               {"move walk", MOVED}};
  // The files, the list and the repository are set up on the first pass. Later passes build a new
  // manager and read the same list again.
  bool listed = false;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    VCWindowManager manager(nullptr);
    if (!listed) {
      loadAll(manager, {"w1", "w2", "opener", "modal", "modalOpener", "late1", "late2", "late3"});
      listed = true;
    } else {
      ASSERT_TRUE(manager.loadWindowList("list.xml"));
    }
    for (const char* name : {"w1", "w2", "opener"}) manager.openWindow(name, false);
    frames(manager, 2);
    auto* opener = static_cast<OpeningWindow*>(manager.getWindow("opener"));
    switch (c.hook) {
      case ACTIVATED:
        // Opening "modal" activates it, so the hook opens three windows while the focus walk is
        // still running.
        manager.getWindow("modal")->activatedHook = {&manager, opensLate};
        manager.openWindow("modal", false);
        break;
      case DEACTIVATED:
        // The modal window takes the focus from the windows below it, so "w1" is deactivated and
        // its hook fires inside the same walk.
        manager.getWindow("w1")->deactivatedHook = {&manager, opensLate};
        manager.openWindow("modal", false);
        break;
      case MOVED_ON_ACTIVATION:
        // Must be set before the window opens, because the move it reacts to is sent during its
        // activation.
        static_cast<OpeningWindow*>(manager.getWindow("modalOpener"))->opensOnMove = late;
        manager.openWindow("modalOpener", false);
        break;
      case MOVED:
        opener->opensOnMove = late;
        // Opening the windows may already have sent moves to this one, so the count starts again
        // for the single walk under test.
        opener->moves = 0;
        manager.pointerMoved();
        EXPECT_EQ(opener->moves, 1) << "each window sees the move once";
        opener->opensOnMove.clear();
        break;
    }
    EXPECT_TRUE(manager.deferredOpens.empty());
    std::vector<std::string> names = stack(manager);
    // Hooks may ask for the same window more than once, but it must appear in the stack a single
    // time.
    for (const std::string& name : late) EXPECT_EQ(std::count(names.begin(), names.end(), name), 1) << name;
    // Three windows open at the start and three late ones make 6. The other cases add a modal
    // window, which makes 7.
    EXPECT_EQ(names.size(), c.hook == MOVED ? 6u : 7u);
  }
}

TEST_F(WindowManagerTest, AWindowReopenedFromItsOwnHideFinishedHookIsListedOnce) {
  putWindow("again");
  putWindow("other");
  VCWindowManager manager(nullptr);
  loadAll(manager, {"again", "other"});
  manager.openWindow("other", false);
  VCWindow* again = manager.openWindow("again", false);
  frames(manager, 2);
  // Runs at the end of the window's own hide, when the manager is about to take it off the stack.
  // The window must then stay listed once, neither removed while shown nor added twice.
  again->hideFinishedHook = {&manager,
                             [](void* m) { static_cast<VCWindowManager*>(m)->openWindow("again", false); }};
  again->hide(false);
  frames(manager, 3);
  EXPECT_TRUE(again->shown);
  EXPECT_EQ(stack(manager), (std::vector<std::string>{"again", "other"}));
  // Without clearing the hook, the second hide would open the window again and it would never
  // leave the stack.
  again->hideFinishedHook = {};
  again->hide(false);
  frames(manager, 3);
  EXPECT_EQ(stack(manager), std::vector<std::string>{"other"});
}

TEST_F(WindowManagerTest, AWindowOpenedOrQueuedWhileItHidesShowsAgainOnceItsHideEnded) {
  put("slow.xml",
      "<w _type=\"TEST_WINDOW\" _name=\"slow\" _typeOpen=\"SH_MOMENTAL\" _typeClose=\"SH_MOVE_DOWN\" "
      "_timeHide=\"0.3\"><GUI><W ID=\"1\"/></GUI></w>");
  bool listed = false;
  for (const bool queued : {false, true}) {
    SCOPED_TRACE(queued ? "queued" : "opened");
    VCWindowManager manager(nullptr);
    if (!listed) {
      loadAll(manager, {"slow"});
      listed = true;
    } else {
      ASSERT_TRUE(manager.loadWindowList("list.xml"));
    }
    VCWindow* slow = manager.openWindow("slow", false);
    frames(manager, 2);
    slow->hide(false);
    // One frame is 0.1 s of a 0.3 s hide, so the window is still moving when it is asked for
    // again.
    frames(manager, 1);
    ASSERT_TRUE(slow->animating);
    // Both calls return the window even though it is still hiding; the new show waits for the hide
    // to end.
    EXPECT_EQ(queued ? manager.queueWindow("slow") : manager.openWindow("slow", false), slow);
    // Ten frames are one second, enough for the remaining 0.2 s of the hide and the show that
    // follows.
    frames(manager, 10);
    EXPECT_TRUE(slow->shown);
    EXPECT_FALSE(slow->animating);
    EXPECT_EQ(stack(manager), std::vector<std::string>{"slow"});
    // A queued window keeps its queue entry while it is open; the entry goes away when the window
    // has closed.
    EXPECT_EQ(manager.queue.size(), queued ? 1u : 0u);
    // The next hide is the last.
    slow->hide(false);
    frames(manager, 10);
    EXPECT_TRUE(manager.openWindows.empty());
    EXPECT_TRUE(manager.queue.empty());
  }
}

}  // namespace

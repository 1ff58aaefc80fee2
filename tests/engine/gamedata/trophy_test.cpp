#include <gtest/gtest.h>

#include <climits>

#include "engine/gamedata/trophy_list.h"
#include "tests/engine/gamedata/gamedata_test_support.h"

namespace {

using namespace gamedata_test;

// Sets the slot of that type in a condition or a reported value.
template <class Record, class T>
void fill(Record& record, int type, T x) {
  switch (type) {
    case VS_TROPHY_CONDITION::TYPE_BOOL:
      record.boolValue = static_cast<bool>(x);
      break;
    case VS_TROPHY_CONDITION::TYPE_FLOAT:
      record.floatValue = static_cast<float>(x);
      break;
    case VS_TROPHY_CONDITION::TYPE_INT:
      record.intValue = static_cast<std::int32_t>(x);
      break;
    default:
      record.uintValue = static_cast<std::uint32_t>(x);
      break;
  }
}

struct Case {
  const char* what;
  VS_TROPHY_CONDITION condition;
  VS_TROPHY_VALUE value;
  double expected;
};

template <class T>
Case makeCase(int type, int op, T limit, T reported, double expected, const char* what) {
  Case c{what, VS_TROPHY_CONDITION(), VS_TROPHY_VALUE{"stars"}, expected};
  c.condition.name = "stars";
  c.condition.valueType = type;
  c.condition.op = op;
  fill(c.condition, type, limit);
  fill(c.value, type, reported);
  return c;
}

TEST(TrophyCondition, EvaluatesByTypeAndOperator) {
  using C = VS_TROPHY_CONDITION;
  auto uintCase = [](int op, unsigned limit, unsigned reported, double expected, const char* what) {
    return makeCase(C::TYPE_UINT, op, limit, reported, expected, what);
  };
  auto intCase = [](int op, int limit, int reported, double expected, const char* what) {
    return makeCase(C::TYPE_INT, op, limit, reported, expected, what);
  };
  auto floatCase = [](int op, float limit, float reported, double expected, const char* what) {
    return makeCase(C::TYPE_FLOAT, op, limit, reported, expected, what);
  };
  auto boolCase = [](int op, bool limit, bool reported, double expected, const char* what) {
    return makeCase(C::TYPE_BOOL, op, limit, reported, expected, what);
  };
  Case cases[] = {
      uintCase(C::OP_GREATER_EQUAL, 10, 25, 2.0, "uint >= 10 with 25"),
      uintCase(C::OP_GREATER_EQUAL, 10, 9, 0.0, "uint >= 10 with 9"),
      uintCase(C::OP_GREATER_EQUAL, 0, 0, 1.0, "uint >= 0 with 0"),
      uintCase(C::OP_GREATER_EQUAL, 0, UINT_MAX, 1.0, "uint >= 0 with the largest"),
      floatCase(C::OP_GREATER_EQUAL, 1.0f, 0.5f, 0.5, "float >= 1 with 0.5"),
      floatCase(C::OP_GREATER_EQUAL, 0.0f, 0.0f, 1.0, "float >= 0 with 0"),
      intCase(C::OP_EQUAL, 3, 7, 2.0, "int == 3 with 7 acts as >="),
      intCase(C::OP_GREATER_EQUAL, 0, -1, 0.0, "int >= 0 with -1"),
      intCase(C::OP_GREATER_EQUAL, -1, INT_MIN, 2147483648.0, "int >= -1 with the smallest"),
      intCase(C::OP_GREATER_EQUAL, 4, -7, -1.0, "int division truncates"),
      intCase(C::OP_GREATER, 3, 4, 1.0, "int > 3 with 4"),
      intCase(C::OP_GREATER, 3, 3, 0.0, "int > 3 with 3"),
      intCase(C::OP_LESS, 3, -2, 1.0, "int < 3 with -2"),
      uintCase(C::OP_LESS, 3, 3, 0.0, "uint < 3 with 3"),
      uintCase(C::OP_NOT_EQUAL, 3, 4, 1.0, "uint != 3 with 4"),
      floatCase(C::OP_NOT_EQUAL, 3.0f, 3.0f, 0.0, "float != 3 with 3"),
      floatCase(C::OP_LESS_EQUAL, 3.0f, 3.0f, 1.0, "float <= 3 with 3"),
      boolCase(C::OP_GREATER_EQUAL, true, true, 1.0, "bool >= true with true"),
      boolCase(C::OP_EQUAL, true, false, 0.0, "bool == true with false"),
      boolCase(C::OP_LESS, true, false, 1.0, "false is below true"),
      intCase(9, 3, 7, 0.0, "unknown operator"),
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_DOUBLE_EQ(evaluateTrophyCondition(c.condition, c.value), c.expected);
  }
  Case other = uintCase(C::OP_GREATER_EQUAL, 1, 5, 0.0, "");
  other.value.name = "Stars";
  EXPECT_EQ(evaluateTrophyCondition(other.condition, other.value), 0.0);
  Case badType = uintCase(C::OP_GREATER_EQUAL, 1, 5, 0.0, "");
  badType.condition.valueType = 7;
  EXPECT_EQ(evaluateTrophyCondition(badType.condition, badType.value), 0.0);
}

class Listener : public VEL::gListener {
 public:
  void onTrophy(VEL::G_TROPHY* trophy) { awarded.push_back(trophy); }
  std::vector<VEL::G_TROPHY*> awarded;
};

class TrophyList : public DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    put("trophies.xml",
        "<trophies>"
        "<trophy name=\"collector\" gc_id=\"gc.collector\" desc=\"collector_desc\" bonus=\"50\""
        " image_open=\"open.png\" image_close=\"closed.png\">"
        "<condition name=\"stars\" value_type=\"uint\" value=\"10\" operator=\"&gt;=\"/>"
        "<condition name=\"broken\" value=\"1\" operator=\"&gt;\"/>"  // no type: skipped
        "<image_open><FILE>open_big.png</FILE><ANIMATION/></image_open>"
        "</trophy>"
        "<trophy name=\"perfect\"><junk/><condition name=\"flawless\" value_type=\"bool\" value=\"Yes\" "
        "operator=\"?\"/>"
        "</trophy>"
        "<trophy name=\"twice\">"
        "<condition name=\"a\" value_type=\"int\" value=\"1\" operator=\"&gt;=\"/>"
        "<condition name=\"a\" value_type=\"int\" value=\"1\" operator=\"&gt;=\"/>"
        "</trophy>"
        "</trophies>");
    put("other.xml", "<awards/>");
    openRepository("");
  }
  VCTrophyList list_;
};

TEST_F(TrophyList, ReadsTheTrophiesFile) {
  ASSERT_TRUE(list_.load("trophies.xml"));
  ASSERT_EQ(list_.trophies.size(), 3u);
  const VEL::G_TROPHY& collector = *list_.find("collector");
  EXPECT_EQ(collector.gc_id, "gc.collector");
  EXPECT_EQ(collector.desc, "collector_desc");
  EXPECT_EQ(collector.bonus, 50);
  EXPECT_EQ(collector.image_open.fileName, "open_big.png");  // the description comes after
  EXPECT_EQ(collector.image_close.fileName, "closed.png");
  ASSERT_EQ(collector.conditions.size(), 1u);
  EXPECT_EQ(collector.conditions[0].valueType, VS_TROPHY_CONDITION::TYPE_UINT);
  EXPECT_EQ(collector.conditions[0].uintValue, 10u);

  const VEL::G_TROPHY& perfect = *list_.find("perfect");
  EXPECT_EQ(perfect.bonus, 0);
  ASSERT_EQ(perfect.conditions.size(), 1u);
  EXPECT_TRUE(perfect.conditions[0].boolValue);
  EXPECT_EQ(perfect.conditions[0].op, VS_TROPHY_CONDITION::OP_GREATER_EQUAL);  // unknown text
  EXPECT_EQ(list_.find("Perfect"), nullptr);

  EXPECT_FALSE(list_.load("missing.xml"));
  EXPECT_FALSE(list_.load("other.xml"));
  EXPECT_EQ(list_.trophies.size(), 3u);
  list_.clear();
  EXPECT_TRUE(list_.trophies.empty());
}

TEST_F(TrophyList, ReportingAwardsOnceAndTellsTheListeners) {
  ASSERT_TRUE(list_.load("trophies.xml"));
  VCEventDispatcher dispatcher;
  Listener listener;
  listener.listen<&Listener::onTrophy>(dispatcher, kTrophyAwardedEvent, &listener);
  list_.dispatcher = &dispatcher;

  VS_TROPHY_VALUE stars{"stars"};
  stars.uintValue = 9;
  EXPECT_FALSE(list_.report("collector", stars));
  stars.uintValue = 25;
  EXPECT_TRUE(list_.report("collector", stars));
  EXPECT_TRUE(list_.find("collector")->achieved);
  EXPECT_FALSE(list_.report("collector", stars));  // already achieved
  EXPECT_EQ(listener.awarded, std::vector<VEL::G_TROPHY*>{list_.find("collector")});

  VS_TROPHY_VALUE a{"a"};
  a.intValue = 5;
  EXPECT_FALSE(list_.report("twice", a));  // two conditions: never
  EXPECT_FALSE(list_.report("nobody", a));

  list_.dispatcher = nullptr;  // awarded without anybody to tell
  VS_TROPHY_VALUE flawless{"flawless"};
  flawless.boolValue = true;
  EXPECT_TRUE(list_.report("perfect", flawless));
  EXPECT_EQ(listener.awarded.size(), 1u);
}

}  // namespace

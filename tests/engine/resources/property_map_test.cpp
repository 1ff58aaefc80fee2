#include "engine/resources/property_map.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <pugixml.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/member_callback.h"

namespace {

struct Notification {
  void* userData;
  std::string key;
  VCProperty* value;
};

std::vector<Notification> gHeard;

void recordChange(void* userData, const std::string& key, VCProperty* value) {
  gHeard.push_back({userData, key, value});
}

class PropertyMapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gHeard.clear();
    map.listenerData = &userData;
    map.listener = &recordChange;
  }
  VCPropertyMap map;
  int userData = 0;
};

void expectForms(const VCProperty& p, std::int32_t i, std::uint32_t u, float f, const std::string& text,
                 float vx, float vy) {
  EXPECT_EQ(p.i, i) << text;
  EXPECT_EQ(p.u, u) << text;
  EXPECT_FLOAT_EQ(p.f, f) << text;
  EXPECT_EQ(p.text, text);
  EXPECT_FLOAT_EQ(p.v.x, vx) << text;
  EXPECT_FLOAT_EQ(p.v.y, vy) << text;
}

TEST(PropertyTest, FreshValueIsEmpty) {
  const VCProperty p;
  expectForms(p, 0, 0, 0.0f, "", 0, 0);
  EXPECT_EQ(p.owner, nullptr);
  EXPECT_EQ(p.changeFunction, nullptr);
}

TEST(PropertyTest, SettersRebuildEveryForm) {
  VCProperty p;
  p.setString("4 5");
  p.setBool(true);
  expectForms(p, 1, 1, 1.0f, "1", 0, 0);
  p.setInt(-7);
  expectForms(p, -7, 4294967289u, -7.0f, "-7", 0, 0);
  p.setUnsigned(4294967295u);
  expectForms(p, -1, 4294967295u, 4294967296.0f, "4294967295", 0, 0);
  p.setFloat(2.9f);
  expectForms(p, 2, 2, 2.9f, "2.9", 0, 0);
  p.setFloat(-1.5f);
  expectForms(p, -1, 4294967295u, -1.5f, "-1.5", 0, 0);
}

TEST(PropertyTest, FloatsSaturateInsteadOfOverflowing) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const struct {
    float value;
    std::int32_t i;
    std::uint32_t u;
  } rows[] = {{1e20f, INT32_MAX, UINT32_MAX},
              {-1e20f, INT32_MIN, 2147483648u},
              {nan, 0, 0u},
              {3e9f, INT32_MAX, 3000000000u}};
  for (const auto& row : rows) {
    VCProperty p;
    p.setFloat(row.value);
    EXPECT_EQ(p.i, row.i) << row.value;
    EXPECT_EQ(p.u, row.u) << row.value;
  }
}

TEST(PropertyTest, StringsAreParsedIntoEveryForm) {
  const float inf = std::numeric_limits<float>::infinity();
  const struct {
    const char* text;
    std::int32_t i;
    std::uint32_t u;
    float f;
    float vx, vy;
  } rows[] = {
      {"10 20", 10, 10, 10.0f, 10, 20},
      {"abc", 0, 0, 0.0f, 0, 0},
      {"7", 7, 7, 7.0f, 0, 0},
      {"12abc", 12, 12, 12.0f, 0, 0},
      {"3.7", 3, 3, 3.7f, 0, 0},
      {"-1", -1, 4294967295u, -1.0f, 0, 0},
      {" 1 2", 1, 1, 1.0f, 0, 1},
      {"99999999999", INT32_MAX, UINT32_MAX, 99999999999.0f, 0, 0},
      {"1e50", 1, 1, inf, 0, 0},
      // Words and hexadecimal give 0 in every form, so the integer and float forms agree.
      {"Nancy", 0, 0, 0.0f, 0, 0},
      {"0x1A", 0, 0, 0.0f, 0, 0},
      {"inf 2", 0, 0, 0.0f, 0, 2},
      {"-infinity", 0, 0, 0.0f, 0, 0},
  };
  for (const auto& row : rows) {
    VCProperty p;
    p.setString(row.text);
    expectForms(p, row.i, row.u, row.f, row.text, row.vx, row.vy);
  }
}

TEST_F(PropertyMapTest, NewKeysAreNeverReported) {
  map.setBool("a", true);
  map.setInt("b", 1);
  map.setUnsigned("c", 2);
  map.setFloat("d", 3.5f);
  map.setString("e", "x");
  map.setPair("f", "y");
  map.setName("level");
  EXPECT_TRUE(gHeard.empty());
  ASSERT_NE(map.find("name"), nullptr);
  EXPECT_EQ(map.find("name")->text, "level");
  const VCProperty::ChangeFunction notify = VEL::memberCallback<&VCPropertyMap::notifyChanged>;
  for (const auto& entry : map.entries()) {
    EXPECT_EQ(entry.second.owner, &map);
    EXPECT_EQ(entry.second.changeFunction, notify);
  }
}

TEST_F(PropertyMapTest, ChangesToExistingKeysAreReportedExceptSetBool) {
  map.setInt("a", 1);
  map.setInt("b", 1);
  map.setBool("b", true);
  EXPECT_TRUE(gHeard.empty());
  EXPECT_EQ(map.find("b")->text, "1");

  map.setInt("b", 5);
  map.setUnsigned("b", 6);
  map.setFloat("b", 7.5f);
  map.setString("b", nullptr);
  map.setPair("b", "9 9");
  map.find("b")->setInt(10);  // a stored value reports by itself
  ASSERT_EQ(gHeard.size(), 6u);
  for (const Notification& n : gHeard) {
    EXPECT_EQ(n.userData, &userData);
    EXPECT_EQ(n.key, "b");
    EXPECT_EQ(n.value, map.find("b"));
  }
  EXPECT_EQ(map.find("b")->i, 10);
}

TEST_F(PropertyMapTest, WithoutListenerNothingIsCalled) {
  map.listener = nullptr;
  map.setInt("a", 1);
  map.setInt("a", 2);
  map.notifyChanged(map.find("a"));
  VCProperty stranger;
  map.listener = &recordChange;
  map.notifyChanged(&stranger);  // not one of the map's values
  EXPECT_TRUE(gHeard.empty());
}

TEST_F(PropertyMapTest, CopiesReportThroughTheCopyToTheSameListener) {
  map.setInt("stars", 3);
  map.setString("title", "one");
  VCPropertyMap copy(map);
  VCPropertyMap assigned;
  assigned.setInt("old", 1);
  assigned = map;
  EXPECT_EQ(assigned.find("old"), nullptr);

  for (VCPropertyMap* target : {&copy, &assigned}) {
    gHeard.clear();
    EXPECT_EQ(target->listener, map.listener);
    EXPECT_EQ(target->listenerData, map.listenerData);
    VCProperty* stars = target->find("stars");
    ASSERT_NE(stars, nullptr);
    EXPECT_EQ(stars->owner, target);
    target->setInt("stars", 4);
    ASSERT_EQ(gHeard.size(), 1u);
    EXPECT_EQ(gHeard[0].value, stars);
    EXPECT_EQ(map.find("stars")->i, 3);  // the source is untouched
  }

  copy = copy;  // self-assignment keeps everything
  EXPECT_EQ(copy.find("stars")->owner, &copy);
  EXPECT_EQ(copy.size(), 2u);
}

TEST_F(PropertyMapTest, ValueAddressesStayWhileTheirKeysExist) {
  map.setInt("m", 1);
  const VCProperty* m = map.find("m");
  for (int i = 0; i < 100; ++i) map.setInt("k" + std::to_string(i), i);
  EXPECT_EQ(map.find("m"), m);
  EXPECT_TRUE(map.erase("m"));
  EXPECT_EQ(map.find("m"), nullptr);
  EXPECT_FALSE(map.erase("m"));
}

std::string saved(const VCPropertyMap& map) {
  pugi::xml_document document;
  pugi::xml_node root = document.append_child("map");
  map.saveXml(root);
  std::ostringstream out;
  document.save(out, "", pugi::format_raw | pugi::format_no_declaration);
  return out.str();
}

TEST_F(PropertyMapTest, SavesParamsInByteOrderOfKeys) {
  map.setInt("stars", 3);
  map.setBool("is_open", true);
  map.setFloat("Zed", 0.5f);
  EXPECT_EQ(saved(map),
            "<map><param key=\"Zed\" value=\"0.5\"/><param key=\"is_open\" value=\"1\"/>"
            "<param key=\"stars\" value=\"3\"/></map>");
  EXPECT_EQ(saved(VCPropertyMap()), "<map/>");

  pugi::xml_document document;
  pugi::xml_node text = document.append_child(pugi::node_pcdata);
  map.saveXml(text);  // not an element: nothing is written
  EXPECT_FALSE(text.first_child());
}

TEST_F(PropertyMapTest, LoadsEveryChildElementAndRoundTrips) {
  pugi::xml_document document;
  ASSERT_TRUE(
      document.load_string("<map><param key=\"open\" value=\"true\"/><param key=\"shut\" value=\"false\"/>"
                           "<item key=\"caps\" value=\"True\"/>text<param key=\"pos\" value=\"1 2\"/>"
                           "<param key=\"twice\" value=\"1\"/><param key=\"twice\" value=\"2\"/>"
                           "<param value=\"nameless\"/><param key=\"empty\"/></map>"));
  map.setInt("kept", 8);
  map.setInt("twice", 0);
  gHeard.clear();
  map.loadXml(document.child("map"));

  expectForms(*map.find("open"), 1, 1, 1.0f, "1", 0, 0);
  expectForms(*map.find("shut"), 0, 0, 0.0f, "0", 0, 0);
  EXPECT_EQ(map.find("caps")->text, "True");
  EXPECT_EQ(map.find("caps")->i, 0);
  EXPECT_FLOAT_EQ(map.find("pos")->v.y, 2);
  EXPECT_EQ(map.find("twice")->i, 2);
  EXPECT_EQ(map.find("")->text, "nameless");
  EXPECT_EQ(map.find("empty")->text, "");
  EXPECT_EQ(map.find("kept")->i, 8);
  EXPECT_EQ(gHeard.size(), 2u);  // only the existing "twice", set twice

  // "true" comes back as the text "1", which reads again as a number, not as a bool.
  const std::string text = saved(map);
  EXPECT_NE(text.find("<param key=\"open\" value=\"1\"/>"), std::string::npos) << text;
  pugi::xml_document again;
  ASSERT_TRUE(again.load_string(text.c_str()));
  VCPropertyMap reloaded;
  reloaded.loadXml(again.child("map"));
  expectForms(*reloaded.find("open"), 1, 1, 1.0f, "1", 0, 0);
  EXPECT_EQ(saved(reloaded), text);
}

}  // namespace

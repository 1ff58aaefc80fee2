#include "engine/resources/resource_manager.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>
#include <string>
#include <vector>

#include "engine/platform/app_frame.h"
#include "tests/engine/resources/resource_test_support.h"
#include "tests/support/fake_resource_services.h"

namespace {

using resource_test::makeZip;
using resource_test::writeFile;
namespace fs = std::filesystem;

using ResourceManagerTest = resource_test::ManagerTest;

TEST_F(ResourceManagerTest, OpeningRepositoriesGivesTheirCodes) {
  EXPECT_EQ(openRepository(""), 0);  // nothing directly in Resources/
  put("data/a.xml", "<a/>");
  put("data/inner/deep.xml", "<deep/>");
  put("plain.dat", "no archive");
  fs::create_directories(resources() / "emptyfolder/sub");
  struct Case {
    const char* name;
    int result;
  };
  for (const Case& c : std::vector<Case>{{nullptr, -1},
                                         {"", 1},
                                         {"data", 1},
                                         {"data", -110},
                                         {"missing", -1},
                                         {"emptyfolder", -1},
                                         {"plain.dat", -1}}) {
    SCOPED_TRACE(c.name ? c.name : "null");
    EXPECT_EQ(openRepository(c.name), c.result);
  }
  ASSERT_NE(manager().findRepository("data"), nullptr);
  EXPECT_EQ(manager().findRepository("data")->resources.size(), 1u);  // subfolders are not listed
  EXPECT_EQ(manager().repositories.size(), 1u);
  // A new file changes the count: the repository is read again and keeps its loaded records.
  pugi::xml_document* document = getXmlResource("data a.xml");
  ASSERT_NE(document, nullptr);
  put("data/b.xml", "<b/>");
  EXPECT_EQ(openRepository("data"), 1);
  EXPECT_EQ(manager().repositories.size(), 1u);
  EXPECT_EQ(getXmlResource("data a.xml"), document);
  EXPECT_NE(manager().find("data b.xml"), nullptr);
  EXPECT_TRUE(closeRepository(nullptr));
}

TEST_F(ResourceManagerTest, MainRepositoryHoldsWhatNoOpenRepositoryHas) {
  put("other/shared.xml", "<named/>");
  ASSERT_EQ(openRepository("other"), 1);
  put("shared.xml", "<main/>");
  ASSERT_EQ(openRepository("other"), -110);
  const std::string before = gEngineMessage;
  EXPECT_EQ(openRepository(""), 1);
  EXPECT_TRUE(manager().mainResources.empty());  // shared.xml is known already
  EXPECT_EQ(gEngineMessage, "Main repository is empty");
  put("own.xml", "<own/>");
  EXPECT_EQ(openRepository(""), 1);
  EXPECT_EQ(manager().mainResources.size(), 1u);
  EXPECT_TRUE(closeRepository(""));
  gEngineMessage = before;
}

TEST_F(ResourceManagerTest, NamesFindRepositoryEntriesOrPlainNames) {
  put("sound.xml", "<main/>");
  put("main_only.xml", "<main/>");
  put("data/share/main/other/sound.xml", "<other/>");
  put("data/share/main/other/other_only.xml", "<other/>");
  put("zipped/inner/a.xml", "<zipped/>");
  ASSERT_TRUE(makeZip(resources() / "zipped", (resources() / "pack.zip").string(), "-9", {"inner/a.xml"}));
  ASSERT_EQ(openRepository(""), 1);
  ASSERT_EQ(openRepository("data/share/main/other"), 1);
  ASSERT_EQ(openRepository("pack.zip"), 1);
  struct Case {
    std::string name;
    bool found;
    std::string repository;
    std::string entry;
  };
  const std::vector<Case> cases = {
      {"data/share/main/other sound.xml", true, "data/share/main/other", "sound.xml"},
      {"sound.xml", true, "", "sound.xml"},  // the main repository wins
      {"main_only.xml", true, "", "main_only.xml"},
      {"other_only.xml", true, "data/share/main/other", "other_only.xml"},
      {"data/share/main/other main_only.xml", false, "", ""},  // no further search
      {"data/share/main/closed sound.xml", false, "", ""},
      {"pack.zip inner/a.xml", true, "pack.zip", "inner/a.xml"},
      {"inner/a.xml", true, "pack.zip", "inner/a.xml"},
      {"data/share/main/other  sound.xml", false, "", ""},
      {"a b c", false, "", ""},
      {"", false, "", ""},
      {"SOUND.XML", false, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VS_RESOURCE* resource = manager().find(c.name);
    ASSERT_EQ(resource != nullptr, c.found);
    if (!resource) continue;
    EXPECT_EQ(resource->repositoryPath, c.repository);
    EXPECT_EQ(resource->entryName, c.entry);
  }
  pugi::xml_document* zipped = getXmlResource("inner/a.xml");
  ASSERT_NE(zipped, nullptr);
  EXPECT_STREQ(zipped->document_element().name(), "zipped");
}

TEST_F(ResourceManagerTest, ReleasedFormsStayUntilCollectedAndAreNotReadAgain) {
  put("data/doc.xml", "<doc value=\"1\"/>");
  put("data/image.png", "IMG first");
  ASSERT_EQ(openRepository("data"), 1);
  VS_RESOURCE* docRecord = manager().find("data doc.xml");
  VS_RESOURCE* imageRecord = manager().find("data image.png");

  pugi::xml_document* document = getXmlResource("data doc.xml");
  ASSERT_NE(document, nullptr);
  VS_TEXTURE* texture = imageRecord->getTexture();
  ++imageRecord->references;
  EXPECT_EQ(docRecord->references, 1);
  EXPECT_EQ(manager().findByData(texture), imageRecord);
  EXPECT_TRUE(releaseResource(document));
  EXPECT_TRUE(releaseTexture(texture));
  EXPECT_FALSE(releaseResource(&textures_));  // unknown pointers are left alone

  // With the files gone, acquiring again can only succeed without a read.
  fs::remove(resources() / "data/doc.xml");
  fs::remove(resources() / "data/image.png");
  EXPECT_EQ(getXmlResource("data doc.xml"), document);
  EXPECT_EQ(imageRecord->getTexture(), texture);
  EXPECT_EQ(textures_.loads, 1);
  EXPECT_FALSE(releaseResource(nullptr));
  EXPECT_TRUE(releaseResource(document));

  EXPECT_EQ(collectUnusedResources(), 2);
  EXPECT_EQ(textures_.releases, 1);
  EXPECT_FALSE(docRecord->loaded);
  EXPECT_EQ(docRecord->data, nullptr);
  EXPECT_EQ(imageRecord->kind, RESOURCE_NOTHING);
  EXPECT_EQ(getXmlResource("data doc.xml"), nullptr);
  // Unreadable bytes give the default texture and leave the record unloaded.
  EXPECT_EQ(imageRecord->getTexture(), textures_.defaultTexture());
  EXPECT_FALSE(imageRecord->loaded);
}

TEST_F(ResourceManagerTest, BadContentGivesTheFallbacks) {
  put("data/broken.xml", "<open><unclosed></open>");
  put("data/empty.xml", "");
  put("data/notimage.png", "plain text");
  put("data/notsound.ogg", "plain text");
  put("data/sound.ogg", "OggS and the rest");
  ASSERT_EQ(openRepository("data"), 1);
  for (const char* name : {"data broken.xml", "data empty.xml", "data missing.xml"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(getXmlResource(name), nullptr);
    if (VS_RESOURCE* record = manager().find(name)) {
      EXPECT_EQ(record->kind, RESOURCE_NOTHING);
      EXPECT_EQ(record->data, nullptr);
      EXPECT_EQ(record->references, 0);
    }
  }

  VS_RESOURCE* notImage = manager().find("data notimage.png");
  VS_TEXTURE* fallback = notImage->getTexture();
  EXPECT_EQ(fallback, textures_.defaultTexture());
  EXPECT_TRUE(notImage->loaded);  // kept as this record's texture
  EXPECT_EQ(notImage->kind, RESOURCE_TEXTURE);
  ++notImage->references;
  EXPECT_FALSE(releaseTexture(fallback));
  EXPECT_EQ(notImage->references, 1);
  notImage->references = 0;
  collectUnusedResources();
  EXPECT_EQ(textures_.defaultReleases, 0);

  EXPECT_EQ(manager().find("data notsound.ogg")->getSound(false, 2), nullptr);
  EXPECT_EQ(manager().find("data notsound.ogg")->kind, RESOURCE_NOTHING);
  VS_RESOURCE* soundRecord = manager().find("data sound.ogg");
  VCSound* sound = soundRecord->getSound(true, 3);
  ASSERT_NE(sound, nullptr);
  const test_support::FakeObject* made = sounds_.store.get(sound);
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(made->whole);
  EXPECT_EQ(made->bufferCount, 3);
  EXPECT_EQ(soundRecord->getSound(true, 3), sound);
  EXPECT_EQ(soundRecord->getXml(), nullptr);  // one form at a time
  EXPECT_EQ(collectUnusedResources(), 5);
  EXPECT_EQ(sounds_.deletes, 1);
}

TEST_F(ResourceManagerTest, ClosingWaitsForReferencedRecords) {
  put("data/doc.xml", "<doc/>");
  put("data/image.png", "IMG");
  ASSERT_EQ(openRepository("data"), 1);
  pugi::xml_document* document = getXmlResource("data doc.xml");
  ASSERT_NE(document, nullptr);
  EXPECT_TRUE(closeRepository("data"));
  VCResourceRepository* repository = manager().findRepository("data");
  ASSERT_NE(repository, nullptr);
  EXPECT_TRUE(repository->closing);
  EXPECT_EQ(manager().find("data doc.xml"), nullptr);
  EXPECT_EQ(manager().findPlain("doc.xml"), nullptr);
  EXPECT_EQ(manager().findByData(document), repository->resources["doc.xml"].get());

  EXPECT_TRUE(closeRepository("data"));  // still loaded
  EXPECT_NE(manager().findRepository("data"), nullptr);
  releaseResource(document);
  EXPECT_EQ(collectUnusedResources(), 2);
  EXPECT_NE(manager().findRepository("data"), nullptr);
  EXPECT_TRUE(closeRepository("data"));
  EXPECT_EQ(manager().findRepository("data"), nullptr);
  EXPECT_TRUE(closeRepository("never/opened"));
}

TEST_F(ResourceManagerTest, AClosingRepositoryNeverShadowsItsReplacement) {
  put("data/english/strings.xml", "<english/>");
  put("data/english/flag.png", "IMG english");
  put("data/german/strings.xml", "<german/>");
  ASSERT_EQ(openRepository("data/english"), 1);
  VS_RESOURCE* flag = manager().find("data/english flag.png");
  flag->getTexture();
  ++flag->references;  // a window still shows it
  pugi::xml_document* english = getXmlResource("strings.xml");
  ASSERT_NE(english, nullptr);
  releaseResource(english);
  collectUnusedResources();
  closeRepository("data/english");
  ASSERT_EQ(openRepository("data/german"), 1);

  pugi::xml_document* german = getXmlResource("strings.xml");
  ASSERT_NE(german, nullptr);
  EXPECT_STREQ(german->document_element().name(), "german");
  EXPECT_EQ(manager().find("data/english strings.xml"), nullptr);

  // Switching back reopens the kept repository, loaded record and all.
  releaseResource(german);
  collectUnusedResources();
  closeRepository("data/german");
  EXPECT_EQ(openRepository("data/english"), 1);
  EXPECT_EQ(manager().repositories.size(), 1u);
  EXPECT_EQ(manager().find("data/english flag.png"), flag);
  EXPECT_TRUE(flag->loaded);
  EXPECT_STREQ(getXmlResource("strings.xml")->document_element().name(), "english");
}

TEST_F(ResourceManagerTest, ClosingTheMainRepositoryKeepsLoadedRecordsUntilCollected) {
  put("doc.xml", "<doc/>");
  put("other.xml", "<other/>");
  ASSERT_EQ(openRepository(""), 1);
  pugi::xml_document* document = getXmlResource("doc.xml");
  EXPECT_FALSE(closeRepository(""));
  EXPECT_EQ(manager().mainResources.size(), 1u);
  EXPECT_EQ(manager().find("doc.xml"), nullptr);
  releaseResource(document);
  EXPECT_EQ(collectUnusedResources(), 1);
  EXPECT_TRUE(manager().mainResources.empty());
}

TEST_F(ResourceManagerTest, ShutdownDropsRecordsWithoutTheRendererOrSoundSystem) {
  put("data/image.png", "IMG");
  put("data/sound.ogg", "OggS");
  put("data/doc.xml", "<doc/>");
  ASSERT_EQ(openRepository("data"), 1);
  manager().find("data image.png")->getTexture();
  manager().find("data sound.ogg")->getSound(false, 2);
  getXmlResource("data doc.xml");
  // Both are destroyed before the resource manager.
  gResourceTextures = nullptr;
  gResourceSounds = nullptr;
  destroyResourceManager();
  EXPECT_EQ(gResourceManager, nullptr);
  EXPECT_EQ(textures_.releases, 0);
  EXPECT_EQ(sounds_.deletes, 0);
  EXPECT_EQ(openRepository("data"), -1);
  EXPECT_EQ(getXmlResource("data doc.xml"), nullptr);
}

TEST_F(ResourceManagerTest, TheFrameSeamsReachTheManager) {
  VS_ENGINE_MODULES saved = gEngineModules;
  installResourceManagerModule();
  EXPECT_EQ(gEngineModules.createResourceManager, &createResourceManager);
  EXPECT_EQ(gEngineModules.destroyResourceManager, &destroyResourceManager);
  put("data/image.png", "IMG");
  put("data/doc.xml", "<doc/>");
  put("data/sound.ogg", "OggS");
  ASSERT_EQ(openRepository("data"), 1);
  VS_RESOURCE* image = manager().find("data image.png");
  VS_TEXTURE* texture = image->getTexture();
  image->references = 2;
  pugi::xml_document* document = getXmlResource("data doc.xml");
  VS_RESOURCE* sound = manager().find("data sound.ogg");
  VCSound* played = sound->getSound(false, 2);
  sound->references = 1;
  EXPECT_EQ(gEngineModules.releaseResource(reinterpret_cast<std::intptr_t>(texture)), 0);
  EXPECT_EQ(image->references, 1);
  EXPECT_EQ(gEngineModules.releaseResource(reinterpret_cast<std::intptr_t>(document)), 0);
  EXPECT_EQ(manager().find("data doc.xml")->references, 0);
  EXPECT_EQ(gEngineModules.releaseResource(reinterpret_cast<std::intptr_t>(played)), 0);
  EXPECT_EQ(sound->references, 1);  // sounds are not released through the frame
  EXPECT_EQ(gEngineModules.releaseResource(0), 0);
  gEngineModules = saved;
}

}  // namespace

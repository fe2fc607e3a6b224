/*
 * Walks catalogue() once in order and counts the entries of each kind. Group numbers must never
 * decrease, and each image and sound entry needs a non-null handle that no earlier image or sound
 * entry used. Fonts and splash entries must sit in group 0 and emboss images in group 10. The test
 * then checks the count of each kind, that the last group is 10, and the first and last file
 * names.
 */
#include "app/catalogue.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using Kind = CatalogueEntry::Kind;

TEST(Catalogue, HoldsEveryAssetOnceInGroupOrder) {
  int images = 0, sounds = 0, music = 0, fonts = 0, emboss = 0, splash = 0;
  int lastGroup = 0;
  // Image and sound handles share one set, so an image and a sound filling the same handle would
  // also fail.
  std::set<const void*> handles;
  for (const CatalogueEntry& e : catalogue()) {
    SCOPED_TRACE(e.file);
    EXPECT_GE(e.group, lastGroup) << "groups load in order";
    lastGroup = e.group;
    switch (e.kind) {
      case Kind::Image:
        ++images;
        ASSERT_NE(e.image, nullptr);
        EXPECT_TRUE(handles.insert(e.image).second) << "two files fill one handle";
        EXPECT_GT(e.width, 0);
        break;
      case Kind::Sound:
        ++sounds;
        ASSERT_NE(e.chunk, nullptr);
        EXPECT_TRUE(handles.insert(e.chunk).second) << "two files fill one handle";
        break;
      case Kind::Music:
        ++music;
        ASSERT_NE(e.music, nullptr);
        break;
      case Kind::Font:
        ++fonts;
        EXPECT_EQ(e.group, 0);
        break;
      case Kind::EmbossImage:
        ++emboss;
        EXPECT_EQ(e.group, 10);
        break;
      case Kind::SplashImage:
      case Kind::SplashMusic:
        ++splash;
        EXPECT_EQ(e.group, 0);
        break;
    }
  }
  EXPECT_EQ(images, 67);  // 64 of the console's set and three key caps
  EXPECT_EQ(sounds, 99);
  EXPECT_EQ(music, 1);
  EXPECT_EQ(fonts, 1);
  EXPECT_EQ(emboss, 2);
  EXPECT_EQ(splash, 3);
  EXPECT_EQ(lastGroup, 10);
  EXPECT_EQ(std::string(catalogue().front().file), "splash.ogg");
  EXPECT_EQ(std::string(catalogue().back().file), "bgt.png");
}

}  // namespace

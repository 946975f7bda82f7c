/*
 * Checks how templates, sprites and text assets are loaded, and how a node tree is cloned, against
 * fixture files and small directories written at run time. Loading goes through a ResourceLoader
 * built on a Resources object; the loader returns a node, a sprite or a text, and a failure shows
 * up as an empty result plus a log line. The fixture therefore captures the log, so tests can
 * check both the returned value and the message that explains it. Trees are built under a shared
 * canvas node, whose child count and order show what was really added.
 */
#include "platform/Resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/Log.h"
#include "platform/Node.h"

namespace Vesmora {
namespace {

namespace fs = std::filesystem;

// Carries no data; its presence on a node is all the clone test needs to tell whether components
// were copied.
struct Marker : Component {};

class ResourcesTest : public ::testing::Test {
 protected:
  ResourcesTest() {
    log.SetEcho(false);
    log.AddSink([this](const LogRecord& r) { lines.push_back(r.text); });
  }
  // Matches a fragment anywhere in any line captured so far, so a test that reuses the fixture for
  // several cases has to empty the lines between them.
  bool Logged(const std::string& part) const {
    for (const auto& l : lines)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }
  // Has to stay above the Resources member: members are initialised in declaration order, and that
  // one is constructed with this log.
  Log log;
  std::vector<std::string> lines;
  // The second part of the paths, the list of text directories, is empty here; the text test
  // builds its own Resources with two of them.
  Resources res{ResourcePaths{VESMORA_TEST_FIXTURES, {}}, log};
  Node canvas{"Canvas"};
};

TEST_F(ResourcesTest, InstantiateBuildsTheTreeWithItsParts) {
  ResourceLoader loader(res);
  // Takes index 0, so finding the new root at index 1 proves it was appended after what was
  // already there.
  canvas.CreateChild("Existing");
  Node* root = loader.Instantiate("Dialog", canvas);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(canvas.Child(1), root);  // made as the last child
  EXPECT_EQ(root->Name(), "DialogRoot");

  Node* mask = root->Find("Mask");
  ASSERT_TRUE(mask->image);
  EXPECT_TRUE(mask->image->raycastTarget);
  EXPECT_EQ(mask->image->color, (Color{0, 0, 0, 0.6f}));
  EXPECT_EQ(mask->size, (Vec2{1080, 1920}));

  Node* bg = root->Find("BG");
  ASSERT_TRUE(bg->image && bg->image->sprite);
  EXPECT_EQ(bg->size, (Vec2{40, 30}));  // the sprite's own size
  EXPECT_EQ(bg->scale, (Vec3{0.9f, 0.9f, 0.9f}));
  EXPECT_EQ(bg->position, (Vec3{0, 100, 0}));
  EXPECT_EQ(bg->image->cornerRadius, 12);

  Node* title = root->Find("BG/Title");
  ASSERT_TRUE(title->text);
  EXPECT_EQ(title->text->text, "Hello");
  EXPECT_EQ(title->text->align, TextAlign::Left);
  EXPECT_TRUE(title->text->bold);
  EXPECT_EQ(title->position.z, 1);

  Node* close = root->Find("BG/Close");
  ASSERT_TRUE(close->button);
  EXPECT_FALSE(close->button->interactable);
  EXPECT_EQ(close->rotation.z, 45);
  // A missing picture leaves the node without one, and the log names it.
  ASSERT_TRUE(close->image);
  EXPECT_EQ(close->image->sprite, nullptr);
  EXPECT_EQ(close->size, (Vec2{80, 80}));
  EXPECT_TRUE(Logged("Missing")) << "no line names the missing sprite";

  EXPECT_EQ(root->Find("BG/Bar")->slider->Fraction(), 0.25f);
  Node* glow = root->Find("BG/Glow");
  EXPECT_FALSE(glow->ActiveSelf());
  EXPECT_EQ(glow->loop->kind, LoopKind::Spin);
  EXPECT_EQ(glow->loop->amount, 90);
}

TEST_F(ResourcesTest, IncludeMakesTheOtherTemplateWithOverriddenKeys) {
  ResourceLoader loader(res);
  Node* root = loader.Instantiate("Dialog", canvas);
  ASSERT_NE(root, nullptr);
  Node* coin = root->Find("BG/Coin1");
  ASSERT_NE(coin, nullptr);
  EXPECT_EQ(coin->position, (Vec3{-100, 0, 0}));     // given here
  EXPECT_EQ(coin->scale, (Vec3{2, 3, 1}));           // from the included root
  ASSERT_TRUE(coin->image && coin->image->sprite);
  // The key joins bundle and name with a slash, the same pair that LoadSprite takes as two
  // arguments, "ball_1" and "Balls".
  EXPECT_EQ(coin->image->sprite->key, "Balls/ball_1");
  EXPECT_EQ(coin->size, (Vec2{64, 64}));
  EXPECT_EQ(coin->particles->count, 8);
  EXPECT_FALSE(coin->Find("Shine")->layout->horizontal);
}

TEST_F(ResourcesTest, BrokenTemplatesAreLoggedWithFileAndProblemAndMakeNothing) {
  struct Case {
    const char* name;
    const char* problem;
  };
  const Case cases[] = {
      {"Absent", "not found"},
      {"BadJson", "malformed JSON"},
      {"BadValue", "'position' must be"},
      {"BadAlign", "'align' must be"},
      {"BadAnchor", "'anchor' must be"},
      {"BadMargin", "'margin' needs"},
      {"NoName", "needs a text 'name'"},
      {"LoopA", "includes itself"},
      {"NotANode", "one node"},
  };
  for (const Case& c : cases) {
    // Without this, a line logged for an earlier case could satisfy the checks of a later one.
    lines.clear();
    ResourceLoader loader(res);
    EXPECT_EQ(loader.Instantiate(c.name, canvas), nullptr) << c.name;
    EXPECT_TRUE(Logged(c.name)) << c.name << ": no line names the file";
    EXPECT_TRUE(Logged(c.problem)) << c.name << ": expected '" << c.problem << "'";
  }
  // Checked after all nine failures: a template that breaks partway must not leave a partial tree
  // on the canvas.
  EXPECT_EQ(canvas.ChildCount(), 0u);
}

TEST_F(ResourcesTest, SpritesAreCachedWhileSomeLoaderHoldsThem) {
  auto a = std::make_unique<ResourceLoader>(res);
  auto b = std::make_unique<ResourceLoader>(res);
  auto box = a->LoadSprite("Box");
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->width, 40);
  EXPECT_EQ(box->height, 30);
  EXPECT_EQ(a->LoadSprite("Box"), box);
  EXPECT_EQ(b->LoadSprite("Box"), box);
  auto ball = b->LoadSprite("ball_1", "Balls");
  ASSERT_NE(ball, nullptr);
  // Box was asked for three times through two loaders but counts once; the ball is the second
  // entry.
  EXPECT_EQ(res.CachedCount(), 2u);
  a.reset();
  EXPECT_EQ(res.CachedCount(), 2u);  // b still holds both
  b.reset();
  // The local pointers to both sprites are still alive here, so the count follows the loaders and
  // not the sprites' other owners.
  EXPECT_EQ(res.CachedCount(), 0u);
  EXPECT_EQ(box->width, 40);  // a node holding the sprite keeps it usable

  ResourceLoader c(res);
  EXPECT_EQ(c.LoadSprite("Broken"), nullptr);
  EXPECT_TRUE(Logged("not a PNG"));
  EXPECT_EQ(c.LoadSprite("ball_1"), nullptr);  // wrong bundle
  EXPECT_TRUE(Logged("sprites/ball_1.png"));
  // Loader c is still alive, so zero means that failed loads leave no entry behind.
  EXPECT_EQ(res.CachedCount(), 0u);
}

TEST_F(ResourcesTest, TextAssetsSearchDirsInOrderJsonBeforeTxt) {
  const fs::path base = fs::temp_directory_path() / ("vesmora_text_" + std::to_string(::getpid()));
  fs::create_directories(base / "first");
  fs::create_directories(base / "second");
  // The temporary stream closes at the end of the statement, so the text is on disk before
  // anything reads it.
  auto write = [](const fs::path& p, const std::string& text) { std::ofstream(p) << text; };
  write(base / "first" / "Level.txt", "first txt");
  write(base / "second" / "Level.json", "second json");
  write(base / "second" / "Daily.txt", "daily txt");
  write(base / "second" / "Daily.json", "daily json");
  Resources texts({VESMORA_TEST_FIXTURES, {(base / "first").string(), (base / "second").string()}}, log);
  ResourceLoader loader(texts);
  EXPECT_EQ(loader.LoadText("Level"), "first txt");  // an earlier dir wins over the kind
  // Both kinds sit in the second directory, where the JSON file wins although the txt was written
  // first.
  EXPECT_EQ(loader.LoadText("Daily"), "daily json");
  EXPECT_EQ(loader.LoadText("Collection"), std::nullopt);
  EXPECT_TRUE(Logged("Collection"));
  fs::remove_all(base);
}

TEST_F(ResourcesTest, CloneCopiesPartsAndSubtreeButNotComponents) {
  ResourceLoader loader(res);
  Node* coin = loader.Instantiate("Coin", canvas);
  ASSERT_NE(coin, nullptr);
  coin->AddComponent<Marker>();
  int clicks = 0;
  // The handler holds a reference to the local counter, so a copied handler still counts in the
  // same place.
  coin->button.emplace().onClick = [&] { ++clicks; };
  Node* copy = Resources::Clone(*coin, canvas);
  EXPECT_EQ(canvas.Child(1), copy);
  EXPECT_EQ(copy->Name(), "CoinRoot");
  EXPECT_EQ(copy->image->sprite, coin->image->sprite);
  EXPECT_EQ(copy->scale, coin->scale);
  ASSERT_NE(copy->Find("Shine"), nullptr);
  // Different pointers show that the child was duplicated, not shared or moved from the original.
  EXPECT_NE(copy->Find("Shine"), coin->Find("Shine"));
  EXPECT_EQ(copy->GetComponent<Marker>(), nullptr);
  copy->button->onClick();
  // Only the copy's button was invoked, so a count of one shows that its handler came along with
  // the button.
  EXPECT_EQ(clicks, 1);
}

// Pictures still on their way are listed with their sizes: they load at that size, and only
// they do (a picture neither there nor listed is still an error).
TEST_F(ResourcesTest, APictureOnItsWayLoadsAtItsListedSize) {
  const fs::path base = fs::temp_directory_path() / ("vesmora_arriving_" + std::to_string(::getpid()));
  fs::create_directories(base / "sprites");
  // Maps a sprite key to width and height. No PNG is written beside it, so any size a sprite
  // reports must come from this list.
  std::ofstream(base / "sprites" / "arriving.json") << R"({"Theme/GameTheme_3": [1080, 1920], "bad": [0, 5]})";
  Resources later({base.string(), {}}, log);
  {
    ResourceLoader loader(later);
    auto theme = loader.LoadSprite("GameTheme_3", "Theme");
    ASSERT_NE(theme, nullptr);
    EXPECT_EQ(theme->width, 1080);
    EXPECT_EQ(theme->height, 1920);
    EXPECT_EQ(theme->path, (base / "sprites" / "Theme" / "GameTheme_3.png").string());
    EXPECT_EQ(loader.LoadSprite("GameTheme_4", "Theme"), nullptr);
    // Being listed is not enough: the entry's width is 0, and the load yields nothing.
    EXPECT_EQ(loader.LoadSprite("bad"), nullptr);
  }
  fs::remove_all(base);
}

}  // namespace
}  // namespace Vesmora

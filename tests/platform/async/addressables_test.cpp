// Addressable loading over a small fixture index: label lookups, tracked instances, failures, the listing.
#include <algorithm>

#include "async_fixture.h"
#include "platform/assets/asset_paths.h"
#include "platform/assets/resources.h"
#include "platform/async/addressables.h"
#include "platform/engine/transform.h"

using namespace Engine;

// Runs Addressables calls against a small index and checks that requests finish on the next
// stepped frame, with failures surfacing through Result(). The asset root, resource cache and
// index are shared by the whole process, so the fixture saves the old root, switches to its own,
// then clears the cache and reloads the index. That order matters: reloading first would read the
// index of the previous root. The destructor repeats the sequence with the saved root, so later
// tests do not see fixture assets.
class AddressablesTest : public AsyncTest {
protected:
  AddressablesTest() {
    previousRoot_ = AssetPaths::Root();
    AssetPaths::SetRoot(ASYNC_FIXTURES);
    Resources::ClearCache();
    Addressables::ReloadIndex();
  }
  ~AddressablesTest() override {
    AssetPaths::SetRoot(previousRoot_);
    Resources::ClearCache();
    Addressables::ReloadIndex();
  }
  std::filesystem::path previousRoot_;
};

TEST_F(AddressablesTest, LocationsByLabelCompleteOneFrameLaterWithTheirPrimaryKeys) {
  Task<std::vector<ResourceLocation>> lookup = Addressables::LoadResourceLocationsAsync("popup");
  EXPECT_FALSE(lookup.IsCompleted());
  Step();
  ASSERT_TRUE(lookup.IsCompletedSuccessfully());
  std::vector<std::string> keys;
  for (const auto& location : lookup.Result()) keys.push_back(location.PrimaryKey());
  EXPECT_EQ(keys, (std::vector<std::string>{"PopupWin", "PopupLose"}));

  // A label that matches nothing faults the task instead of giving an empty list, so callers must
  // handle the exception.
  Task<std::vector<ResourceLocation>> unknown = Addressables::LoadResourceLocationsAsync("nothing");
  Step();
  EXPECT_TRUE(unknown.IsFaulted());
  EXPECT_THROW(unknown.Result(), InvalidKeyException);
}

TEST_F(AddressablesTest, InstantiateUnderParentIsTrackedAndReleased) {
  GameObject* parent = GameObject::Create("Canvas");
  Task<GameObject*> load = Addressables::InstantiateAsync("PopupWin", parent->transform());
  EXPECT_FALSE(load.IsCompleted());
  Step();
  ASSERT_TRUE(load.IsCompletedSuccessfully());
  GameObject* popup = load.Result();
  EXPECT_EQ(popup->name(), "PopupWin");
  EXPECT_EQ(popup->transform()->parent(), parent->transform());

  GameObject* stranger = GameObject::Create("Stranger");
  // ReleaseInstance acts on objects made by InstantiateAsync. An object from GameObject::Create is
  // refused and left alive, and a second release of the popup returns false because the first
  // ended its tracking.
  EXPECT_FALSE(Addressables::ReleaseInstance(stranger));
  EXPECT_FALSE(stranger->IsDestroyed());
  EXPECT_TRUE(Addressables::ReleaseInstance(popup));
  EXPECT_TRUE(popup->IsDestroyed());
  EXPECT_FALSE(Addressables::ReleaseInstance(popup));
}

TEST_F(AddressablesTest, FailuresAreSignalledNotSilent) {
  Task<GameObject*> unknown = Addressables::InstantiateAsync("NoSuchPopup");
  Task<GameObject*> broken = Addressables::InstantiateAsync("Broken");
  GameObject* parent = GameObject::Create("Doomed");
  Task<GameObject*> orphan = Addressables::InstantiateAsync("PopupLose", parent->transform());
  // The parent goes away after the request but before the frame that completes it, so the load
  // ends in an exception instead of giving an object without its parent.
  Object::Destroy(parent);
  Step();
  EXPECT_THROW(unknown.Result(), InvalidKeyException);
  EXPECT_THROW(broken.Result(), System::InvalidOperationException);
  EXPECT_THROW(orphan.Result(), System::InvalidOperationException);
}

TEST_F(AddressablesTest, ListingOfLocatorsKeysAndLocations) {
  auto locators = Addressables::ResourceLocators();
  ASSERT_EQ(locators.size(), 1u);
  // Primary keys come first, then the labels, and case tells them apart: "popup" is a label
  // covering both popups.
  EXPECT_EQ(locators[0].Keys(),
            (std::vector<std::string>{"PopupWin", "PopupLose", "Broken", "popup", "lose", "broken"}));
  std::vector<ResourceLocation> found;
  ASSERT_TRUE(locators[0].Locate("lose", found));
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].PrimaryKey(), "PopupLose");
  EXPECT_EQ(found[0].InternalId(), "Popups/PopupLose");
  EXPECT_FALSE(locators[0].Locate("missing", found));
}

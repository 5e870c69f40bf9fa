/*
 * Checks that the component starts the deep-link plugin under its object's name and that the link
 * comes back addressed to that name, both read from the event log.
 */
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/sdk/EventLog.h"
#include "services/DeepLink.h"
#include "support/HeadlessWorld.h"

class DeepLinkTest : public HeadlessWorld {
protected:
    void TearDown() override {
        // Emptied so that the link set by one test does not reach the next.
        engine::Application::SetSetting("sdk.deepLink.uri", "");
        HeadlessWorld::TearDown();
    }
};

TEST_F(DeepLinkTest, StartsThePluginWithItsObjectsNameAndDropsTheUri) {
    engine::Application::SetSetting("sdk.deepLink.uri", "barricade://x");
    auto* go = engine::GameObject::Create("Link Receiver");
    go->AddComponent<DeepLink>();
    EXPECT_EQ(go->GetScene(), engine::SceneManager::SurvivorScene()) << "survives scene loads";
    Step(3);
    auto log = engine::EventLog::ReadAll("deeplink");
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0]["start"], "Link Receiver");
    EXPECT_EQ(log[1]["receiver"], "Link Receiver");
    EXPECT_EQ(log[1]["uri"], "barricade://x");
}

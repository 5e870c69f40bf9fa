// The zombie overlay of the arena: damage numbers, heal numbers, the aimed bar and the pools.
#include <gtest/gtest.h>

#include "battle/zombies/DamaHpManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/EventCenter.h"
#include "game/battle/zombies/ZombieFixture.h"

namespace {

// Checks the overlay by sending it hit events or calling ShowHp on a zombie, stepping frames, and
// then reading its lists, texts and canvas alphas. SetUp runs one frame after the fixture is built
// and only then reads the singleton into m, which the tests use from there on. A damage group
// moves between two lists: useShow while its timer runs, showDamages once it is ready for reuse.
class DamaHpManagerTest : public ZombieFixture {
protected:
    void SetUp() override {
        ZombieFixture::SetUp();
        Step();
        m = DamaHpManager::_instance.Get();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test goes on to
        // dereference a null m.
        ASSERT_TRUE(m);
    }
    DamaHpManager* m = nullptr;
};

// 49.2 is drawn as "50" but coloured as a value below 50; rounding before the colour choice would
// turn it yellow.
TEST_F(DamaHpManagerTest, NumbersRoundUpAndTakeTheirColourFromTheUnroundedDamage) {
    EXPECT_EQ(TextMove::TextFor(49.2f), "50");
    EXPECT_EQ(TextMove::TextFor(50.f), "50");
    const glm::vec4 yellow{1.f, 0.9215686f, 0.0156863f, 1.f}, red{1, 0, 0, 1}, white{1, 1, 1, 1};
    // From 50 up the colour is yellow whatever the flag. Below 50 a true flag gives red, and a
    // false one draws red or white at random.
    EXPECT_EQ(TextMove::ColorFor(50.f, false), yellow);
    EXPECT_EQ(TextMove::ColorFor(80.f, true), yellow);
    EXPECT_EQ(TextMove::ColorFor(49.9f, true), red);
    int reds = 0, whites = 0;
    for (int i = 0; i < 4000; ++i) {
        glm::vec4 c = TextMove::ColorFor(49.2f, false);
        reds += c == red;
        whites += c == white;
    }
    // The sum rules out a third colour. About 1000 of the 4000 draws should be red, and the
    // tolerance of 0.03 accepts roughly 880 to 1120, wide enough for chance.
    EXPECT_EQ(reds + whites, 4000);
    EXPECT_NEAR(reds / 4000.0, 0.25, 0.03);
    // A heal arrives as a negative amount and is shown with its sign turned round.
    EXPECT_EQ(HpHintMove::TextFor(-25.f), " + 25");
}

TEST_F(DamaHpManagerTest, BarScaleByDistance) {
    // The first three points lie on one line that falls about 0.00157 per unit: 1.279 at 0, 1 at
    // 178, 0.5 at 497. At 2000 that line would be negative, so the last pair checks the floor of
    // 0.5.
    for (auto [dir, scale] : {std::pair{178.f, 1.f}, {0.f, 1.279f}, {497.f, 0.5f}, {2000.f, 0.5f}})
        EXPECT_NEAR(DamaHpManager::BarScale(dir), scale, 1e-3f) << dir;
}

TEST_F(DamaHpManagerTest, AHitShowsTwoOrThreeNumbersAndTheGroupReturnsAfterThreeSeconds) {
    EventCenter::Send<EventTypeEnum::ShowZombiesHitDamage>(49.2f, false, glm::vec3(0, 100, 500));
    ASSERT_EQ(m->useShow.size(), 1u);
    ShowDamage* g = m->useShow[0].Get();
    int shown = 0;
    for (const auto& t : g->texts) shown += t->Text->GetText() == "50";
    EXPECT_GE(shown, 2);
    // Three seconds at 60 frames each, plus two frames of slack for the timer to end.
    Step(60 * 3 + 2);
    EXPECT_TRUE(m->useShow.empty());
    EXPECT_EQ(m->showDamages.size(), 1u);
    EXPECT_FALSE(g->GetGameObject()->ActiveSelf());
}

TEST_F(DamaHpManagerTest, ANumberFollowsItsPointWhileTheCameraMovesUntilItHasFadedOut) {
    engine::Camera* cam = m->MainCamera.Get();
    ASSERT_TRUE(cam);
    const glm::vec3 point(0, 100, 500);
    EventCenter::Send<EventTypeEnum::ShowZombiesHitDamage>(10.f, false, point);
    ASSERT_EQ(m->useShow.size(), 1u);
    ShowDamage* g = m->useShow[0].Get();
    // Where the overlay puts the point for the camera as it is now.
    engine::Transform* probe = engine::GameObject::Create("Probe")->GetTransform();
    probe->SetParent(m->GetTransform(), false);
    engine::Transform* eye = cam->GetTransform();
    glm::vec3 first(0.f);
    for (int f = 0; f < 30; ++f) {
        // The camera moves before the step, so the group and the probe are both placed for the
        // same camera pose.
        eye->SetLocalEulerAngles(eye->LocalEulerAngles() + glm::vec3(0.2f, 0.5f, 0.f));
        eye->SetPosition(eye->Position() + glm::vec3(2.f, 0.f, 0.f));
        Step();
        ASSERT_TRUE(g->Showing()) << f;
        DamaHpManager::PlaceAt(probe, point, cam);
        EXPECT_LT(glm::distance(g->GetTransform()->Position(), probe->Position()), 1e-3f) << f;
        if (f == 0) first = probe->Position();
    }
    // Without a large shift of the probe, a group that stayed where it first appeared could pass
    // the distance check above.
    EXPECT_GT(glm::distance(first, probe->Position()), 50.f) << "the camera's moves show on screen";
    Step(15);  // 0.75 s after the hit
    EXPECT_FALSE(g->Showing());
    for (const auto& t : g->texts) EXPECT_EQ(t->Text->Color().a, 0.f);
}

TEST_F(DamaHpManagerTest, CloseAllShowHidesGroupsThatReturnOnlyWhenTheirTimersEnd) {
    EventCenter::Send<EventTypeEnum::ShowZombiesHitDamage>(10.f, false, glm::vec3(0, 100, 500));
    m->CloseAllShow();
    // Closing hides the group but leaves it in useShow, because only its timer hands it back.
    ASSERT_EQ(m->useShow.size(), 1u);
    EXPECT_FALSE(m->useShow[0]->GetGameObject()->ActiveSelf());
    EventCenter::Send<EventTypeEnum::ShowZombiesHitDamage>(10.f, false, glm::vec3(0, 100, 500));
    EXPECT_EQ(m->useShow.size(), 2u);  // the hidden one was not reused: the pool grew
    Step(60 * 3 + 2);
    // No frame passes between the two hits, so one wait covers both timers. The hidden group's
    // timer runs on although its object is inactive.
    EXPECT_EQ(m->showDamages.size(), 2u);
}

TEST_F(DamaHpManagerTest, TheAimedBarShowsBothPoolsInAResurgence) {
    ZombiesBasic* z = Born(100023, 100);
    // Of 100 full health, 1 left gives a slider value of 0.01, and 80 in the second pool gives
    // 0.8.
    z->m_Hp = 1.f;
    z->ResurgenceHp = 80.f;
    z->ShowHp(178.f, true);
    EXPECT_FLOAT_EQ(m->SliderCancas->Alpha(), 1.f);
    EXPECT_FLOAT_EQ(m->CanvasGroupHp->Alpha(), 1.f);
    EXPECT_FLOAT_EQ(m->ResurgenceCanvasGroupHp->Alpha(), 1.f);
    EXPECT_FLOAT_EQ(m->SliderHp->Value(), 0.01f);
    EXPECT_FLOAT_EQ(m->SpecialSliderHp->Value(), 0.8f);
    z->ResurgenceHp = 0.f;
    z->ShowHp(178.f, true);
    EXPECT_FLOAT_EQ(m->ResurgenceCanvasGroupHp->Alpha(), 0.f);
    z->ShowHp(178.f, false);  // nothing aimed
    EXPECT_FLOAT_EQ(m->SliderCancas->Alpha(), 0.f);
}

TEST_F(DamaHpManagerTest, TheAimedBarsFillFollowsEveryHpChangeBetweenFrames) {
    ZombiesBasic* z = Born(100023, 100);
    const float full = z->heroesData->Hp;
    engine::RectTransform* fill = m->SliderHp->FillRect();
    ASSERT_TRUE(fill);
    // Repeated values check that an unchanged health keeps the fill in place, and the last one
    // that it can grow again. The fill's anchor is read apart from the slider's value, since one
    // could change without the other.
    for (float hp : {0.6f, 0.6f, 0.3f, 0.3f, 0.9f}) {
        z->m_Hp = hp * full;
        z->ShowHp(178.f, true);
        Step();
        EXPECT_FLOAT_EQ(m->SliderHp->Value(), hp);
        EXPECT_FLOAT_EQ(fill->AnchorMax().x, hp) << hp;
    }
}

}  // namespace

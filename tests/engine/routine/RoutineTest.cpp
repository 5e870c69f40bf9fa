// Routines: waits, stop by name and handle, ending with their object, time scale.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/platform/Engine.h"
#include "engine/routine/Routine.h"
#include "support/HeadlessWorld.h"

using namespace engine;

namespace {
// The component whose coroutines the tests start. Those that log write to seen, so one comparison
// checks both which steps ran and in what order.
struct Host : Component {
    std::vector<std::string> seen;
    // The label is taken by value because a coroutine copies its parameters into its frame. A
    // reference to the caller's temporary string would dangle after the first wait, just when
    // ":end" is built from it.
    Routine Waits(double s, std::string label) {
        seen.push_back(label + ":begin");
        co_await WaitSeconds(s);
        seen.push_back(label + ":end");
    }
    Routine Realtime(double s) {
        co_await WaitRealtime(s);
        seen.push_back("real");
    }
    // Counts before it waits, so starting it already gives 1 and each resumed frame adds one:
    // after three frames the count is 4. The pointed-to int must outlive the routine.
    Routine Counter(int* n) {
        while (true) {
            ++*n;
            co_await NextFrame();
        }
    }
    Routine Child() {
        co_await WaitSeconds(0.1);
        seen.push_back("child");
    }
    Routine Parent() {
        co_await Child();
        seen.push_back("parent");
    }
    // Awaits an endless child, which awaits an endless grandchild.
    Routine Grandchild(int* n) { co_await Counter(n); }
    // Builds a chain of awaits that never ends: this routine, the lambda, Grandchild, then
    // Counter. The "Side" routine is started rather than awaited, so it belongs to the component
    // but not to the chain.
    Routine AwaitsEndless(int* child, int* grandchild) {
        // The lambda captures nothing and takes its pointers as parameters, which are copied into
        // the coroutine's own frame and stay valid across its waits.
        co_await [](Host* h, int* c, int* g) -> Routine {
            h->StartRoutine("Side", h->Counter(c));
            co_await h->Grandchild(g);
        }(this, child, grandchild);
    }
};
}  // namespace

using RoutineTest = HeadlessWorld;

TEST_F(RoutineTest, RunsSynchronouslyToFirstWaitAndResumesAfterIt) {
    auto* h = GameObject::Create("h")->AddComponent<Host>();
    h->StartRoutine(h->Waits(0.5, "a"));
    EXPECT_EQ(h->seen, (std::vector<std::string>{"a:begin"}));
    // With frames of about a sixtieth of a second, 0.5 s takes some 30 frames. 29 must not be
    // enough and 31 must be, which leaves one frame of rounding on either side.
    Step(29);
    EXPECT_EQ(h->seen.size(), 1u);
    Step(2);
    EXPECT_EQ(h->seen.back(), "a:end");
}

// A wait of zero still suspends: the end is not logged within the start call but in the next
// frame.
TEST_F(RoutineTest, ZeroSecondWaitLastsOneFrame) {
    auto* h = GameObject::Create("h")->AddComponent<Host>();
    h->StartRoutine(h->Waits(0, "z"));
    EXPECT_EQ(h->seen.size(), 1u);
    Step();
    EXPECT_EQ(h->seen.back(), "z:end");
}

TEST_F(RoutineTest, StopByNameStopsEveryRoutineOfThatName) {
    auto* h = GameObject::Create("h")->AddComponent<Host>();
    int a = 0, b = 0, c = 0;
    h->StartRoutine("Count", h->Counter(&a));
    h->StartRoutine("Count", h->Counter(&b));  // starting a name stops nothing
    auto other = h->StartRoutine("Keep", h->Counter(&c));
    // Each counter got 1 from its start and 3 from the frames, hence 4. The one named "Keep" runs
    // three frames longer and reaches 7.
    Step(3);
    EXPECT_EQ(a, 4);
    EXPECT_EQ(b, 4);
    h->StopRoutine("Count");
    EXPECT_FALSE(h->IsRoutineRunning("Count"));
    Step(3);
    EXPECT_EQ(a, 4);
    EXPECT_EQ(c, 7);
    // Stopping by handle ends just this routine, so c stays at 7 in the next frame.
    h->StopRoutine(other);
    Step();
    EXPECT_EQ(c, 7);
}

TEST_F(RoutineTest, RoutineEndsWithItsObject) {
    auto* go = GameObject::Create("h");
    auto* h = go->AddComponent<Host>();
    int n = 0;
    h->StartRoutine(h->Counter(&n));
    // Deactivating ends the routine for good, and activating again does not revive it. The count
    // therefore stays at the 1 it got from the start call.
    go->SetActive(false);
    go->SetActive(true);
    Step(3);
    EXPECT_EQ(n, 1);
    int m = 0;
    h->StartRoutine(h->Counter(&m));
    Destroy(go);
    Step(3);
    EXPECT_EQ(m, 2);  // the object lives to the end of the frame it was destroyed in
}

// Both waits are 0.1 s long. In 20 frames at scale zero only the realtime one ends, while the
// scaled one makes no progress and needs its full 0.1 s once the scale is back at 1.
TEST_F(RoutineTest, TimeScaleZeroHoldsScaledWaitsOnly) {
    auto* h = GameObject::Create("h")->AddComponent<Host>();
    Time::SetTimeScale(0);
    h->StartRoutine(h->Waits(0.1, "s"));
    h->StartRoutine(h->Realtime(0.1));
    Step(20);
    EXPECT_EQ(h->seen, (std::vector<std::string>{"s:begin", "real"}));
    Time::SetTimeScale(1);
    Step(8);
    EXPECT_EQ(h->seen.back(), "s:end");
}

TEST_F(RoutineTest, AwaitingAChildResumesTheParentAfterIt) {
    auto* h = GameObject::Create("h")->AddComponent<Host>();
    h->StartRoutine(h->Parent());
    Step(10);
    EXPECT_EQ(h->seen, (std::vector<std::string>{"child", "parent"}));
}

// However the parent stops, the child (and the child's child) it awaits stop with it; a routine
// the child merely started is not part of the chain.
// Finished routines' entries and frames are reused by the next starts. A parent still waiting
// on a child that finished at once must see it finished, whatever reuses the child's entry; and
// a frame whose locals stop routines as it is destroyed leaves the list whole.
TEST_F(RoutineTest, ReusedEntriesKeepWaitsAndStopsWhole) {
    // Quick finishes without ever waiting, so its entry is already done when Parent begins to wait
    // on it. Ticks never ends, and counts once at its start and once per frame.
    struct R : Component {
        std::vector<std::string> seen;
        int ticks = 0;
        Routine Quick() {
            seen.push_back("quick");
            co_return;
        }
        Routine Parent() {
            co_await Quick();
            seen.push_back("after");
        }
        Routine Ticks() {
            for (;;) {
                ++ticks;
                co_await NextFrame();
            }
        }
        // The guard lives in the coroutine frame, so its destructor runs when the frame is
        // destroyed. It then calls StopRoutine from inside the outer StopRoutine, which means the
        // list of routines changes while it is being worked on.
        Routine StopsOthersAtItsEnd() {
            struct Guard {
                R* r;
                ~Guard() { r->StopRoutine("Ticks"); }
            } guard{this};
            co_await WaitSeconds(100);
        }
    };
    auto* r = GameObject::Create("r")->AddComponent<R>();
    r->StartRoutine(r->Parent());
    r->StopRoutine("none");  // drops the finished child, so the next start takes its entry
    // Several starts make sure that the freed entry is taken by a routine that never finishes. If
    // Parent looked only at the entry, it would wait on a Ticks forever and "after" would be
    // missing.
    for (int i = 0; i < 3; ++i) r->StartRoutine("Ticks", r->Ticks());
    Step(2);
    EXPECT_EQ(r->seen, (std::vector<std::string>{"quick", "after"}));

    r->StartRoutine("Guarded", r->StopsOthersAtItsEnd());
    // The routine is still in its 100 s wait, so only this stop can destroy the frame and run the
    // guard. That must end all three Ticks as well, leaving a total count of zero.
    r->StopRoutine("Guarded");
    int ticks = r->ticks;
    Step(2);
    EXPECT_EQ(r->ticks, ticks);
    EXPECT_EQ(World::Get().Routines().TotalCount(), 0u);
    // The list must still be usable after the nested stop: one tick comes from the start and one
    // from the frame, hence two more than before.
    r->StartRoutine("Ticks", r->Ticks());
    Step(1);
    EXPECT_EQ(r->ticks, ticks + 2);
}

TEST_F(RoutineTest, StoppingAParentStopsTheChildrenItAwaits) {
    struct Case {
        const char* how;
        std::function<void(Host*, RoutineHandle)> stop;
        // Stopping by name or handle reaches only the parent's chain, so "Side" remains and 1 is
        // left. The other ways end everything the component owns, so 0 is left.
        size_t left;  // routines still running afterwards (the side one, where it survives)
    };
    const Case cases[] = {
        {"by name", [](Host* h, RoutineHandle) { h->StopRoutine("Parent"); }, 1},
        {"by handle", [](Host* h, RoutineHandle r) { h->StopRoutine(r); }, 1},
        {"all", [](Host* h, RoutineHandle) { h->StopAllRoutines(); }, 0},
        {"deactivated", [](Host* h, RoutineHandle) { h->GetGameObject()->SetActive(false); }, 0},
        {"destroyed", [](Host* h, RoutineHandle) { World::Get().DestroyImmediate(h->GetGameObject()); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        auto* h = GameObject::Create("h")->AddComponent<Host>();
        int side = 0, grandchild = 0;
        RoutineHandle r = h->StartRoutine("Parent", h->AwaitsEndless(&side, &grandchild));
        Step(2);
        // One count from the start plus two frames gives 3. After the stop it must still be 3,
        // which shows that the innermost routine ended too.
        EXPECT_EQ(grandchild, 3);
        c.stop(h, r);
        Step(3);
        EXPECT_EQ(grandchild, 3);
        EXPECT_EQ(World::Get().Routines().TotalCount(), c.left);
        // A fresh world for each case, since a surviving "Side" would otherwise be included in the
        // next case's total.
        RestartWorld();
    }
}

TEST_F(RoutineTest, SurvivorKeepsItsRoutineAcrossSceneLoad) {
    SceneManager::Register("Other", [](Scene&) {});
    auto* go = GameObject::Create("keeper");
    SceneManager::DontDestroyOnLoad(go);
    auto* h = go->AddComponent<Host>();
    int n = 0;
    // The start counts 1 and the five frames add 5. A total of 6 shows that the scene change
    // neither skips a frame nor resumes the routine twice.
    h->StartRoutine(h->Counter(&n));
    SceneManager::LoadScene("Other");
    Step(5);
    EXPECT_EQ(n, 6);
}

TEST_F(RoutineTest, WaitUntilAndFixedAndEndOfFrame) {
    struct W : Component {
        bool flag = false;
        std::vector<std::string> seen;
        Routine Go() {
            co_await WaitUntil([this] { return flag; });
            seen.push_back("until");
            co_await WaitFixedStep();
            // Records whether the routine was really resumed inside the fixed step, and not merely
            // at some later point of the frame.
            seen.push_back(Time::InFixedStep() ? "fixed" : "notfixed");
            co_await WaitEndOfFrame();
            seen.push_back("end");
        }
    };
    auto* w = GameObject::Create("w")->AddComponent<W>();
    w->StartRoutine(w->Go());
    Step(3);
    EXPECT_TRUE(w->seen.empty());
    w->flag = true;
    Step(3);
    EXPECT_EQ(w->seen, (std::vector<std::string>{"until", "fixed", "end"}));
}

// Runs the same checks on both kinds of wait. Stopped and finished routines leave gaps among those
// still waiting, and the remaining ones, including one that is awaited by a parent, must go on
// being resumed.
TEST_F(RoutineTest, FixedAndEndOfFrameWaitsGoOnWhenOthersStopOrFinish) {
    struct W : Component {
        // Waits before it counts, unlike Counter above, so a count above zero proves that at least
        // one wait was resumed.
        Routine Loop(bool fixed, int* n) {
            while (true) {
                co_await (fixed ? WaitFixedStep() : WaitEndOfFrame());
                ++*n;
            }
        }
        Routine Once(bool fixed) { co_await (fixed ? WaitFixedStep() : WaitEndOfFrame()); }
        Routine Parent(bool fixed, int* n) { co_await Loop(fixed, n); }
    };
    for (bool fixed : {true, false}) {
        auto* w = GameObject::Create("w")->AddComponent<W>();
        int stopped = 0, kept = 0, child = 0, later = 0;
        w->StartRoutine("stopped", w->Loop(fixed, &stopped));
        w->StartRoutine(w->Once(fixed));  // finishes at its first wait
        w->StartRoutine(w->Loop(fixed, &kept));
        w->StartRoutine(w->Parent(fixed, &child));
        Step(4);
        ASSERT_GT(stopped, 0) << fixed;
        w->StopRoutine("stopped");
        const int k = kept, c = child;
        Step(4);
        // The checks ask only for growth, not for an exact number, because the number of fixed
        // steps in a frame need not be one.
        EXPECT_GT(kept, k) << fixed;
        EXPECT_GT(child, c) << fixed;
        w->StopAllRoutines();
        w->StartRoutine(w->Loop(fixed, &later));  // on an entry the stopped ones left
        Step(4);
        EXPECT_GT(later, 0) << fixed;
    }
}

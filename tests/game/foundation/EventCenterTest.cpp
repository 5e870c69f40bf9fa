// Event bus: signatures per key, error texts, delivery order and snapshot, removal rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "foundation/EventCenter.h"
#include "support/HeadlessWorld.h"

namespace {

// Shared by all handlers below, so the order of entries is the order of calls across listeners. It
// outlives a test and must be cleared before each one.
std::vector<std::string> journal;

// Each handler writes its value in its own form, so an entry shows who ran and with which
// signature: OnThree(7, true, 9) on "a" gives "a:7T9", OnFloat(3) gives "a:f3".
struct Listener {
    std::string name;
    void OnNone() { journal.push_back(name); }
    void OnInt(int v) { journal.push_back(name + ":" + std::to_string(v)); }
    void OnFloat(float v) { journal.push_back(name + ":f" + std::to_string(static_cast<int>(v))); }
    void OnText(const std::string& s) { journal.push_back(name + ":" + s); }
    void OnThree(int a, bool b, int c) {
        journal.push_back(name + ":" + std::to_string(a) + (b ? "T" : "F") + std::to_string(c));
    }
};

// Gives "" when nothing was thrown, so comparing with a text also proves that the call raised. An
// exception not derived from std::runtime_error passes through and fails the test.
std::string ThrownText(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "";
}

// Keys no component sends or hears, so the tests own them.
constexpr EventTypeEnum kA = EventTypeEnum::PlayerBeHit;
constexpr EventTypeEnum kB = EventTypeEnum::SetWhitchBalance;
constexpr EventTypeEnum kC = EventTypeEnum::Reserved29;

class EventCenterTest : public ::testing::Test {
protected:
    void SetUp() override { journal.clear(); }
};

TEST_F(EventCenterTest, KeyNamesAndValues) {
    EXPECT_EQ(EnumName(EventTypeEnum::FortBeHit), "FortBeHit");
    EXPECT_EQ(static_cast<int>(EventTypeEnum::WaitToEnterMainPanel), 81);
    EXPECT_EQ(static_cast<int>(EventTypeEnum::StartComputeTiLi), 72);
    EXPECT_EQ(static_cast<int>(EventTypeEnum::M134SetWait), 31);
    EXPECT_EQ(EnumName(EventTypeEnum::ShowADToGetAllSkills), "ShowADToGetAllSkills");
}

TEST_F(EventCenterTest, BroadcastWithoutHandlersDoesNothing) {
    EXPECT_NO_THROW(EventCenter::Broadcast(kA));
    // The two calls differ in signature; with no entry for the key there is nothing to compare
    // them with.
    EXPECT_NO_THROW(EventCenter::Broadcast(kA, 3, true, 4));
    EXPECT_TRUE(journal.empty());
}

TEST_F(EventCenterTest, DeliversInSubscriptionOrderWithValues) {
    Listener a{"a"}, b{"b"};
    // A ready-made CallBack and the pointer-and-method form join the same list.
    EventCenter::AddListener(kA, CallBack(&a, &Listener::OnThree));
    EventCenter::AddListener(kA, &b, &Listener::OnThree);
    EventCenter::Broadcast(kA, 7, true, 9);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:7T9", "b:7T9"}));
    // The bus is static and outlives the test. A handler left behind would point at a dead local
    // Listener and would tie the key to its signature for the next test.
    EventCenter::RemoveListener(kA, &a, &Listener::OnThree);
    EventCenter::RemoveListener(kA, &b, &Listener::OnThree);
}

TEST_F(EventCenterTest, TextLiteralsReachStringHandlers) {
    Listener a{"a"};
    EventCenter::AddListener(kA, &a, &Listener::OnText);
    // The literal is a const char array, yet it has to match a handler taking const std::string&.
    EventCenter::Broadcast(kA, "Shop");
    EventCenter::Broadcast(kA, std::string("Main"));
    EXPECT_EQ(journal, (std::vector<std::string>{"a:Shop", "a:Main"}));
    EventCenter::RemoveListener(kA, &a, &Listener::OnText);
}

TEST_F(EventCenterTest, AddOfOtherSignatureRaisesAndKeepsHandlers) {
    Listener a{"a"};
    EventCenter::AddListener(kA, &a, &Listener::OnInt);
    std::string text = ThrownText([&] { EventCenter::AddListener(kA, &a, &Listener::OnFloat); });
    EXPECT_EQ(
        text,
        "尝试为事件PlayerBeHit添加不同类型的委托，当前事件所对应的委托是CallBack<int>，要添加的委托类型为"
        "CallBack<float>");
    // The refused add must leave the int entry as it was, so an int broadcast still arrives, and
    // once only.
    EventCenter::Broadcast(kA, 5);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:5"}));
    EventCenter::RemoveListener(kA, &a, &Listener::OnInt);
}

TEST_F(EventCenterTest, BroadcastOfOtherSignatureRaisesAndCallsNothing) {
    Listener a{"a"};
    EventCenter::AddListener(EventTypeEnum::FortBeHit, &a, &Listener::OnFloat);
    // The argument 3 is deduced as int, and the bus compares signatures exactly instead of
    // converting to float. Naming the type, as in Broadcast<float> below, converts the value
    // before the check.
    EXPECT_EQ(ThrownText([] { EventCenter::Broadcast(EventTypeEnum::FortBeHit, 3); }),
              "广播事件错误：事件FortBeHit对应委托具有不同的类型");
    EXPECT_TRUE(journal.empty());
    EventCenter::Broadcast<float>(EventTypeEnum::FortBeHit, 3);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:f3"}));
    EventCenter::RemoveListener(EventTypeEnum::FortBeHit, &a, &Listener::OnFloat);
}

TEST_F(EventCenterTest, RemoveErrorsAndEntryLifetime) {
    Listener a{"a"}, stranger{"s"};
    // With no entry the missing key is the error, whatever the handler's type; the type is
    // compared only once an entry exists.
    EXPECT_EQ(ThrownText([&] { EventCenter::RemoveListener(kB, &a, &Listener::OnNone); }),
              "移除监听错误：没有事件码SetWhitchBalance");

    EventCenter::AddListener(kB, &a, &Listener::OnNone);
    EXPECT_EQ(ThrownText([&] { EventCenter::RemoveListener(kB, &a, &Listener::OnInt); }),
              "移除监听错误：尝试为事件SetWhitchBalance移除不同类型的委托，当前委托类型为CallBack，要移除的委"
              "托类型为"
              "CallBack<int>");
    // A handler of the right type that was never added leaves the list alone.
    EXPECT_NO_THROW(EventCenter::RemoveListener(kB, &stranger, &Listener::OnNone));
    EventCenter::Broadcast(kB);
    EXPECT_EQ(journal, (std::vector<std::string>{"a"}));

    // Removing the last handler deletes the entry: a new signature may then be added.
    EventCenter::RemoveListener(kB, &a, &Listener::OnNone);
    // The same error as at the start shows that the entry itself went, not just its handler.
    EXPECT_EQ(ThrownText([&] { EventCenter::RemoveListener(kB, &a, &Listener::OnNone); }),
              "移除监听错误：没有事件码SetWhitchBalance");
    EXPECT_NO_THROW(EventCenter::AddListener(kB, &a, &Listener::OnInt));
    EventCenter::RemoveListener(kB, &a, &Listener::OnInt);
}

TEST_F(EventCenterTest, EmptyHandlerLeavesEntryWithoutHandler) {
    // A default CallBack holds no function. It creates the entry for the key, but broadcasting and
    // removing then fail with two different errors.
    EventCenter::AddListener(kC, CallBack<int>());
    EXPECT_EQ(ThrownText([] { EventCenter::Broadcast(kC, 1); }),
              "广播事件错误：事件Reserved29对应委托具有不同的类型");
    EXPECT_EQ(ThrownText([] { EventCenter::RemoveListener(kC, CallBack<int>()); }),
              "移除监听错误：事件Reserved29没有对应的委托");
    // A real handler of any signature fills the entry; removing it ends the entry again.
    Listener a{"a"};
    // A float handler is accepted although the entry was made with an empty CallBack<int>, so the
    // empty one fixed no signature.
    EventCenter::AddListener(kC, &a, &Listener::OnFloat);
    EventCenter::Broadcast<float>(kC, 2);
    EventCenter::RemoveListener(kC, &a, &Listener::OnFloat);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:f2"}));
    // Without an entry the broadcast is silent again; had the empty entry come back, this would
    // raise as the first broadcast did.
    EXPECT_NO_THROW(EventCenter::Broadcast(kC));
}

TEST_F(EventCenterTest, DoubleSubscriptionRunsTwiceAndRemoveTakesTheLastOne) {
    Listener a{"a"}, b{"b"};
    EventCenter::AddListener(kA, &a, &Listener::OnNone);
    EventCenter::AddListener(kA, &b, &Listener::OnNone);
    EventCenter::AddListener(kA, &a, &Listener::OnNone);
    EventCenter::Broadcast(kA);
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b", "a"}));
    // The last occurrence goes, so b is now last.
    journal.clear();
    // From a, b, a this leaves a, b. Taking the first occurrence would leave b, a, so the journal
    // tells the two apart.
    EventCenter::RemoveListener(kA, &a, &Listener::OnNone);
    EventCenter::Broadcast(kA);
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b"}));
    EventCenter::RemoveListener(kA, &a, &Listener::OnNone);
    EventCenter::RemoveListener(kA, &b, &Listener::OnNone);
}

// Changes the list of the key that is being broadcast, from inside a handler: one listener leaves
// and another joins.
struct Mutator {
    Listener* victim = nullptr;
    Listener* late = nullptr;
    void OnNone() {
        journal.push_back("m");
        EventCenter::RemoveListener(kA, victim, &Listener::OnNone);
        EventCenter::AddListener(kA, late, &Listener::OnNone);
    }
};

TEST_F(EventCenterTest, BroadcastWorksOnTheListAsItBegan) {
    Listener victim{"v"}, late{"late"};
    Mutator m{&victim, &late};
    // The mutator has to come first, so that victim is removed before its own turn.
    EventCenter::AddListener(kA, &m, &Mutator::OnNone);
    EventCenter::AddListener(kA, &victim, &Listener::OnNone);
    EventCenter::Broadcast(kA);
    // victim still runs although it is already off the list, and late does not run although it is
    // already on it.
    EXPECT_EQ(journal, (std::vector<std::string>{"m", "v"}));
    // Without this, the next broadcast would run the mutator again and add late a second time.
    EventCenter::RemoveListener(kA, &m, &Mutator::OnNone);
    journal.clear();
    EventCenter::Broadcast(kA);
    EXPECT_EQ(journal, (std::vector<std::string>{"late"}));
    EventCenter::RemoveListener(kA, &late, &Listener::OnNone);
}

// The last handler leaving ends the key's entry while the broadcast still walks it.
struct Quitter {
    Listener* other = nullptr;
    void OnNone() {
        journal.push_back("q");
        EventCenter::RemoveListener(kA, this, &Quitter::OnNone);
        EventCenter::RemoveListener(kA, other, &Listener::OnNone);
        EventCenter::AddListener(kA, other, &Listener::OnInt);  // the key may change signature now
    }
};

TEST_F(EventCenterTest, BroadcastOutlivesTheEntryItBeganOn) {
    Listener other{"o"};
    Quitter q{&other};
    EventCenter::AddListener(kA, &q, &Quitter::OnNone);
    EventCenter::AddListener(kA, &other, &Listener::OnNone);
    // q empties the key and adds OnInt, yet o still gets the call without arguments, because the
    // broadcast goes on with the handlers it began with. The next broadcast sees the new int entry
    // and gives "o:4".
    EventCenter::Broadcast(kA);
    EventCenter::Broadcast(kA, 4);
    EXPECT_EQ(journal, (std::vector<std::string>{"q", "o", "o:4"}));
    EXPECT_EQ(ThrownText([] { EventCenter::Broadcast(kA); }),
              "广播事件错误：事件PlayerBeHit对应委托具有不同的类型");
    EventCenter::RemoveListener(kA, &other, &Listener::OnInt);
}

// Ends a broadcast from inside by throwing.
struct Thrower {
    void OnNone() { throw std::runtime_error("boom"); }
};

TEST_F(EventCenterTest, HandlerExceptionEndsTheBroadcast) {
    Thrower t;
    Listener after{"after"};
    EventCenter::AddListener(kA, &t, &Thrower::OnNone);
    EventCenter::AddListener(kA, &after, &Listener::OnNone);
    // The handler's own text arrives unchanged, and the listener behind it is never reached.
    EXPECT_EQ(ThrownText([] { EventCenter::Broadcast(kA); }), "boom");
    EXPECT_TRUE(journal.empty());
    // The exception removes no subscription, so both handlers still have to be taken off.
    EventCenter::RemoveListener(kA, &t, &Thrower::OnNone);
    EventCenter::RemoveListener(kA, &after, &Listener::OnNone);
}

// A handler owner that the engine destroys, unlike the plain Listener objects on the stack.
class Hearer : public engine::Component {
public:
    void OnInt(int v) { journal.push_back("heard" + std::to_string(v)); }
};

class EventCenterWorldTest : public HeadlessWorld {};

// A component destroyed without unsubscribing is skipped rather than called through freed memory;
// its subscription stays until removed.
TEST_F(EventCenterWorldTest, DestroyedComponentIsNotCalled) {
    // This fixture does not derive from EventCenterTest, so nothing else clears the journal here.
    journal.clear();
    auto* go = engine::GameObject::Create("hearer");
    auto* h = go->AddComponent<Hearer>();
    // Kept in a variable so that the same handler can be removed after its component is gone,
    // without using h again.
    CallBack<int> handler(h, &Hearer::OnInt);
    EventCenter::AddListener(kA, handler);
    EventCenter::Broadcast(kA, 1);
    // Destroys at once rather than at the end of a frame, so the next broadcast meets a dead
    // component.
    engine::World::Get().DestroyImmediate(go);
    EventCenter::Broadcast(kA, 2);
    EXPECT_EQ(journal, (std::vector<std::string>{"heard1"}));
    EventCenter::RemoveListener(kA, handler);
    EXPECT_NO_THROW(EventCenter::Broadcast(kA));
}

}  // namespace

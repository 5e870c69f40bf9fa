// Plain-object singletons: made once through a hidden parameterless constructor, else an error.
#include <gtest/gtest.h>

#include "foundation/Singleton.h"

namespace {

// The private constructor and the friend declaration belong together: outside code cannot build
// the class but the base can, and made counts how often it did.
class Hidden : public Singleton<Hidden> {
    friend class Singleton<Hidden>;
    Hidden() { ++made; }

public:
    static inline int made = 0;
};

class Open : public Singleton<Open> {
public:
    Open() = default;
};

// Hidden like the first class, but the constructor wants an int, so there is none to call without
// arguments.
class NeedsArgument : public Singleton<NeedsArgument> {
    friend class Singleton<NeedsArgument>;
    explicit NeedsArgument(int) {}
};

TEST(SingletonTest, MadeOnceThroughTheHiddenConstructor) {
    Hidden* a = Hidden::Instance();
    EXPECT_EQ(Hidden::Instance(), a);
    EXPECT_EQ(Hidden::made, 1);
}

TEST(SingletonTest, WithoutHiddenParameterlessConstructorEveryAccessFails) {
    // Two rounds, because a failed first access must not leave anything behind that the second
    // would return.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            Open::Instance();
            FAIL() << "public constructor accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "Open必须含有私有无参构造函数");
        }
    }
    EXPECT_THROW(NeedsArgument::Instance(), std::runtime_error);
}

}  // namespace

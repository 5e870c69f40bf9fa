/*
 * Checks that a message reaches its handlers in the order they were registered, with or without a
 * parameter, and that sending an unregistered message calls nothing.
 */
#include <gtest/gtest.h>

#include "services/NotifyManager.h"

TEST(NotifyManagerTest, HandlersUnderOneMessageAreAllCalledInOrderWithTheParameter) {
    std::vector<std::string> calls;
    // A message sent without a parameter arrives as an empty std::any, noted here as "null".
    Notification record = [&](const std::any& p) {
        calls.push_back(p.has_value() ? std::any_cast<std::string>(p) : "null");
    };
    NotifyManager::RegisterNotification("notify-test-twice", record);
    // The same handler again on purpose: registrations are not merged, so it must run twice for
    // each message.
    NotifyManager::RegisterNotification("notify-test-twice", record);
    NotifyManager::RegisterNotification("notify-test-twice",
                                        [&](const std::any&) { calls.push_back("third"); });
    NotifyManager::SendNotification("notify-test-twice");
    NotifyManager::SendNotification("notify-test-twice", std::string("p"));
    EXPECT_EQ(calls, (std::vector<std::string>{"null", "null", "third", "p", "p", "third"}));
}

TEST(NotifyManagerTest, AMessageNeverRegisteredDoesNothing) {
    bool called = false;
    NotifyManager::RegisterNotification("notify-test-other", [&](const std::any&) { called = true; });
    NotifyManager::SendNotification("notify-test-unregistered");
    NotifyManager::SendNotification("notify-test-unregistered", 5);
    EXPECT_FALSE(called);
}

/*
 * Turns an event key into its name through a switch generated from the key list, or into its
 * number when no name matches.
 */
#include "foundation/EventTypeEnum.h"

#include <string>

const char* ToString(EventTypeEnum key) {
    switch (key) {
#define EVENT_TYPE_ENUM_CASE(name, value) \
    case EventTypeEnum::name:             \
        return #name;
        EVENT_TYPE_ENUM_KEYS(EVENT_TYPE_ENUM_CASE)
#undef EVENT_TYPE_ENUM_CASE
    }
    // The returned pointer holds until the same thread asks for another unnamed key, such as 82.
    thread_local std::string number;
    number = std::to_string(static_cast<int32_t>(key));
    return number.c_str();
}

/*
 * Holds the part of the event bus that does not depend on a handler's signature: the table from
 * key to handler list, and the checks that the header's templates run around each change. Adding
 * checks the signature before a handler is stored. Removing checks it, lets the template erase the
 * handler, then drops the entry if nothing is left.
 */
#include "foundation/EventCenter.h"

std::map<EventTypeEnum, std::unique_ptr<EventCenter::HandlerList>>& EventCenter::m_EventTable() {
    // Lives for the whole process; scene changes do not touch it.
    static std::map<EventTypeEnum, std::unique_ptr<HandlerList>> table;
    return table;
}

void EventCenter::OnListenerAdding(EventTypeEnum key, std::type_index type, const std::string& typeName) {
    // Indexing leaves a null slot for a new key; AddListener fills it afterwards unless the
    // handler is empty.
    auto& slot = m_EventTable()[key];
    if (slot && slot->Type() != type)
        throw std::runtime_error(std::string("尝试为事件") + EnumName(key) +
                                 "添加不同类型的委托，当前事件所对应的委托是" + slot->TypeName() +
                                 "，要添加的委托类型为" + typeName);
}

EventCenter::HandlerList& EventCenter::OnListenerRemoving(EventTypeEnum key, std::type_index type,
                                                          const std::string& typeName) {
    auto& table = m_EventTable();
    auto it = table.find(key);
    if (it == table.end()) throw std::runtime_error(std::string("移除监听错误：没有事件码") + EnumName(key));
    if (!it->second)
        throw std::runtime_error(std::string("移除监听错误：事件") + EnumName(key) + "没有对应的委托");
    // RemoveListener casts the returned list to its typed form without a check of its own, so a
    // mismatch must stop here.
    if (it->second->Type() != type)
        throw std::runtime_error(std::string("移除监听错误：尝试为事件") + EnumName(key) +
                                 "移除不同类型的委托，当前委托类型为" + it->second->TypeName() +
                                 "，要移除的委托类型为" + typeName);
    return *it->second;
}

void EventCenter::OnListenerRemoved(EventTypeEnum key) {
    auto& table = m_EventTable();
    auto it = table.find(key);
    // Erasing the entry frees the key for another signature: once the last CallBack<int> is gone,
    // a CallBack<float> can be added.
    if (it != table.end() && (!it->second || it->second->Empty())) table.erase(it);
}

void EventCenter::BroadcastMismatch(EventTypeEnum key) {
    throw std::runtime_error(std::string("广播事件错误：事件") + EnumName(key) + "对应委托具有不同的类型");
}

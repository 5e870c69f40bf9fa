// A map from K1 to maps from K2 to V. Item access by K1 adds an empty inner map for a missing
// key (std::map's operator[] already does); ContainsKey asks without adding anything.
#pragma once
#include <map>

template <class K1, class K2, class V>
class MultiKeyDictionary : public std::map<K1, std::map<K2, V>> {
public:
    bool ContainsKey(const K1& key1, const K2& key2) const {
        auto it = this->find(key1);
        return it != this->end() && it->second.count(key2) > 0;
    }
};

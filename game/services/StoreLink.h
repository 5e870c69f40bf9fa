// StoreLink: the store's details page of a package: the setting "store.url" followed by "?id=" and
// the percent-encoded package id. The one place the link is built.
#pragma once
#include <string>

class StoreLink {
public:
    static std::string DetailsPage(const std::string& packageId);
};

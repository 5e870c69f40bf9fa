/*
 * Joins the configured store address and an escaped package id into one link.
 */
#include "services/StoreLink.h"

#include "engine/core/Application.h"
#include "engine/net/HttpClient.h"

std::string StoreLink::DetailsPage(const std::string& packageId) {
    return engine::Application::SettingString("store.url") + "?id=" + engine::HttpClient::Escape(packageId);
}

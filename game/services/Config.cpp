/*
 * Looks each address and id up in the application settings on every call, so no value is kept
 * between calls.
 */
#include "services/Config.h"

#include "engine/core/Application.h"

namespace NetEngine {

std::string Config::loginURL() { return engine::Application::SettingString("services.loginURL"); }
std::string Config::analyticsAppId() { return engine::Application::SettingString("services.analyticsAppId"); }
std::string Config::channelId() { return engine::Application::SettingString("services.channelId"); }

}  // namespace NetEngine

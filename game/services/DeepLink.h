// DeepLink: a scene component that starts the deep-link plugin with its own object's name and
// drops whatever URI the plugin hands back.
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/sdk/DeepLinkPlugin.h"

class DeepLink : public engine::Component, public engine::DeepLinkReceiver {
public:
    void ReceiveURI(const std::string& uri) override {}

protected:
    void Awake() override;
    void Start() override;
};

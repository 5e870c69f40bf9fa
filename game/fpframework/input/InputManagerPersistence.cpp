// Saving and loading the input manager's configurations. Nothing in the program calls these; they
// serve rebinding screens and tools. A failed save or load leaves the manager as it was.
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "fpframework/input/InputLoaderXML.h"
#include "fpframework/input/InputManager.h"
#include "fpframework/input/InputSaverXML.h"

namespace Korvane {
namespace {
std::string DefaultFile() { return engine::Application::PersistentDataPath() + "/input_config.xml"; }
}  // namespace

void InputManager::Save() { Save(DefaultFile()); }

void InputManager::Save(const std::string& filename) {
    if (filename.empty()) {
        engine::Log::Error("Cannot save input configurations: no file name");
        return;
    }
    InputSaverXML saver(filename);
    Save(&saver);
}

// A null saver is reported even when there is no manager; a missing manager is passed over
// silently.
void InputManager::Save(IInputSaver* saver) {
    InputManager* m = Instance();
    if (!saver) {
        engine::Log::Error("InputSaver is null. Cannot save input configurations.");
        return;
    }
    if (!m) return;
    // The saver reads the live list, not a snapshot, so it must not change what it is given.
    if (saver->Save(*m->GetSaveParameters())) m->Saved.Raise();
}

void InputManager::Load() {
    std::string file = DefaultFile();
    // The check keeps a first run, before anything was saved, from reaching the loader with a file
    // that isn't there.
    if (engine::Files::Exists(file)) Load(file);
}

void InputManager::Load(const std::string& filename) {
    if (filename.empty()) {
        engine::Log::Error("Cannot load input configurations: no file name");
        return;
    }
    InputLoaderXML loader(filename);
    Load(&loader);
}

void InputManager::Load(IInputLoader* loader) {
    InputManager* m = Instance();
    if (!loader) {
        engine::Log::Error("InputLoader is null. Cannot load input configurations.");
        return;
    }
    if (!m) return;
    std::shared_ptr<SaveLoadParameters> parameters;
    // The loader fills a separate object, so when it fails the manager's own fields haven't been
    // touched yet.
    if (!loader->Load(parameters)) return;
    m->Load(parameters);
    // Has to come after the swap, so that it works from the new list, and before Loaded, so that
    // listeners don't see the old working state.
    m->Initialize();
    m->Loaded.Raise();
}

std::shared_ptr<SaveLoadParameters> InputManager::GetSaveParameters() const {
    auto p = std::make_shared<SaveLoadParameters>();
    // Shares the list; no configuration is copied.
    p->inputConfigurations = _inputConfigurations;
    p->playerOneDefault = playerOneDefault;
    p->playerTwoDefault = playerTwoDefault;
    p->playerThreeDefault = playerThreeDefault;
    p->playerFourDefault = playerFourDefault;
    return p;
}

void InputManager::Load(const std::shared_ptr<SaveLoadParameters>& p) {
    if (!p) return;
    // A null list becomes an empty one, which keeps the pointer valid for inputConfigurations().
    // Otherwise the manager shares ownership of the list with the parameters.
    _inputConfigurations =
        p->inputConfigurations ? p->inputConfigurations : std::make_shared<InputConfigurationList>();
    playerOneDefault = p->playerOneDefault;
    playerTwoDefault = p->playerTwoDefault;
    playerThreeDefault = p->playerThreeDefault;
    playerFourDefault = p->playerFourDefault;
}

}  // namespace Korvane

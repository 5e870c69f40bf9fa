// Scenes are code: builder functions registered by name. Loading replaces the current scene at
// the end of the frame; objects marked to survive scene loads stay, with their routines.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Scene;
class GameObject;

// A background scene load: progress 0 to 0.9, held at 0.9 until activation is allowed.
class AsyncOperation {
public:
    float Progress() const { return progress_; }
    bool IsDone() const { return done_; }
    bool AllowSceneActivation() const { return allow_; }
    void SetAllowSceneActivation(bool allow) { allow_ = allow; }
    const std::string& SceneName() const { return scene_; }

private:
    friend class SceneManager;
    std::string scene_;
    float progress_ = 0;
    bool allow_ = true;
    bool done_ = false;
};

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;
    // The build order is the order of first registration: index 0 is the first scene registered.
    static void Register(const std::string& name, Builder builder);
    static bool Has(const std::string& name);
    static int SceneCountInBuildSettings();
    // The name at a build index, or empty when there is none.
    static std::string SceneNameByBuildIndex(int buildIndex);

    // Switches at the end of this frame. A missing scene logs an error and changes nothing.
    static void LoadScene(const std::string& name);
    // A bad index logs like a missing name and changes nothing.
    static void LoadScene(int buildIndex);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    // Builds a scene now (boot and tests); asked for during a walk of the world, it is deferred
    // like LoadScene.
    static void LoadSceneImmediate(const std::string& name);

    static Scene* ActiveScene();
    static std::string ActiveSceneName();
    static Scene* SurvivorScene();
    static std::vector<Scene*> LoadedScenes();  // active first, then survivors
    static void DontDestroyOnLoad(GameObject* go);
    // Where GameObject::Create puts a new root object.
    static Scene* TargetSceneForNewObjects();

    // Called with the new scene's name after each switch.
    static void AddSceneChangedListener(std::function<void(const std::string&)> listener);

    // Frame loop only.
    static void ProcessPending();
    static void Reset();
    // Forgets every registered scene builder and the build order (a fresh engine).
    static void ClearBuilders();
};

}  // namespace engine

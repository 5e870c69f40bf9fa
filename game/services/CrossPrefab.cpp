/*
 * Builds and runs the house-ad screen. The template holds a portrait and a landscape layout, and
 * Init picks one by the screen's shape, loads the thumbnails, chooses a random game that has media
 * and starts the countdown. Update then runs the countdown and reveals the close button, and
 * closing pays a reward run through CrossDownManager. A position in packageNeeds identifies a game
 * throughout: crossGifItems, ImageDic, videoSetNum and the click handlers share it.
 */
#include "services/CrossPrefab.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/io/Files.h"
#include "engine/resources/ImageDecode.h"
#include "engine/sdk/Device.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UIFactory.h"
#include "services/CrossDownManager.h"
#include "services/CrossGifItem.h"
#include "services/CrossSaveData.h"
#include "services/StoreLink.h"

using engine::GameObject;
using engine::Log;
namespace fs = std::filesystem;

namespace {
// Seconds before the close button appears; StartCountDown picks one by campaign.
constexpr float kRewardCountDown = 25;
constexpr float kInterstitialCountDown = 5;
constexpr double kFrameTime = 0.1;
constexpr const char* kGifTemplate = "Cross/GifItem";

// The length test comes first because size() - 5 would wrap around for a shorter path.
bool IsMeta(const std::string& path) {
    return path.size() >= 5 && path.compare(path.size() - 5, 5, ".meta") == 0;
}

// The games the screen may show: the working list, cut to the games whose frames are unpacked.
std::vector<CrossPackageNeed> UnpackedGames() {
    CrossSaveData* data = CrossSaveData::Instance();
    if (!data->packageNeeds) return {};
    // WorkingList renames entries in the list it is given, so it gets a copy here and the record
    // stays as it is.
    std::vector<CrossPackageNeed> cached = *data->packageNeeds;
    auto list = CrossDownManager::WorkingList(cached, engine::Device::Get().PackageName());
    // Frame archives are unpacked in list order, so the first ZipGifUnpackNum games are the ones
    // ready. With 5 games and a count of 3, three remain. A negative count becomes 0, and the min
    // keeps resize from adding blank games when the count exceeds the list.
    list.resize(std::min(list.size(), static_cast<size_t>(std::max(0, data->ZipGifUnpackNum))));
    return list;
}

// One layout: video with its cover, countdown, close, thumbnail row, title and download button.
CrossPrefab::Layout BuildLayout(GameObject* parent, bool horizontal) {
    using engine::UIFactory;
    CrossPrefab::Layout l;
    glm::vec2 ref = horizontal ? glm::vec2(1280, 720) : glm::vec2(720, 1280);
    UIFactory::CreateImage("Background", parent, ref, {0, 0}, {0.08f, 0.09f, 0.12f, 0.96f});
    // Both sizes are 16:9, to the nearest unit: 853 by 480 in landscape and 720 by 405 in
    // portrait.
    glm::vec2 videoSize = horizontal ? glm::vec2(853, 480) : glm::vec2(720, 405);
    glm::vec2 videoAt = horizontal ? glm::vec2(-180, 60) : glm::vec2(0, 250);
    l.Video = UIFactory::CreateImage("Video", parent, videoSize, videoAt, {1, 1, 1, 1});
    // Created with the video's size and position, so it covers the picture until ShowVideo hides
    // it.
    l.VideoMask = UIFactory::CreateImage("VideoMask", parent, videoSize, videoAt, {0, 0, 0, 1});
    glm::vec2 titleAt = horizontal ? glm::vec2(450, 200) : glm::vec2(0, -40);
    engine::Text* title = UIFactory::CreateText("text_Title", parent, "", {380, 60}, titleAt);
    title->fontSize = 34;
    title->alignment = engine::TextAnchor::MiddleCenter;
    title->SetColor({1, 1, 1, 1});
    l.text_Title = title;
    glm::vec2 downloadAt = horizontal ? glm::vec2(450, 60) : glm::vec2(0, -140);
    engine::Button* download =
        UIFactory::CreateButton("btn_Download", parent, "Download", {300, 90}, downloadAt);
    download->GetGameObject()->GetComponent<engine::Image>()->SetColor({0.2f, 0.75f, 0.35f, 1});
    l.btn_Download = download;
    // Countdown and close button share this corner, since one replaces the other when the time is
    // up.
    glm::vec2 corner = horizontal ? glm::vec2(580, 300) : glm::vec2(300, 580);
    engine::Image* countImage =
        UIFactory::CreateImage("Image_CountDown", parent, {80, 80}, corner, {0, 0, 0, 0.6f});
    countImage->type = engine::Image::Type::Filled;
    l.Image_CountDown = countImage;
    engine::Text* count = UIFactory::CreateText("Text_CountDown", countImage->GetGameObject(), "", {80, 80});
    count->fontSize = 36;
    count->alignment = engine::TextAnchor::MiddleCenter;
    count->SetColor({1, 1, 1, 1});
    l.Text_CountDown = count;
    engine::Button* close = UIFactory::CreateButton("btn_Close", parent, "X", {80, 80}, corner);
    close->GetGameObject()->GetComponent<engine::Image>()->SetColor({0.8f, 0.2f, 0.2f, 1});
    close->GetGameObject()->SetActive(false);
    l.btn_Close = close;
    glm::vec2 rowSize = horizontal ? glm::vec2(1200, 170) : glm::vec2(700, 170);
    glm::vec2 rowAt = horizontal ? glm::vec2(0, -260) : glm::vec2(0, -400);
    GameObject* content = UIFactory::CreateRect("Content", parent, rowSize, rowAt);
    auto* row = content->AddComponent<engine::HorizontalLayoutGroup>();
    row->spacing = 20;
    row->childForceExpandWidth = false;
    row->childForceExpandHeight = false;
    l.Content = content;
    return l;
}
}  // namespace

// Registers the thumbnail template along with the canvas, because the screen instantiates one per
// game. Both layouts are built into each canvas and left inactive until Init chooses.
void CrossPrefab::RegisterTemplate() {
    CrossGifItem::RegisterTemplate();
    engine::Templates::Register("Cross/CrossCanvas", [] {
        engine::Canvas* canvas = engine::UIFactory::CreateCanvas("CrossCanvas", {1280, 720}, 1);
        GameObject* root = canvas->GetGameObject();
        canvas->sortingOrder = 1000;  // over every other screen
        auto* prefab = root->AddComponent<CrossPrefab>();
        prefab->scaler = root->GetComponent<engine::CanvasScaler>();
        GameObject* ver = engine::UIFactory::CreateRect("VerticalPrefab", root, {720, 1280});
        GameObject* hor = engine::UIFactory::CreateRect("HorizontalPrefab", root, {1280, 720});
        prefab->Ver = BuildLayout(ver, false);
        prefab->Hor = BuildLayout(hor, true);
        for (GameObject* l : {ver, hor}) {
            // Anchors at opposite corners with a zero size delta stretch the layout over the whole
            // canvas.
            l->GetComponent<engine::RectTransform>()->SetAnchors({0, 0}, {1, 1});
            l->GetComponent<engine::RectTransform>()->SetSizeDelta({0, 0});
            l->SetActive(false);
        }
        prefab->VerticalPrefab = ver;
        prefab->HorizontalPrefab = hor;
        // Each layout has its own player on its video image, where Player() looks it up.
        prefab->Ver.Video->GetGameObject()->AddComponent<engine::VideoPlayer>();
        prefab->Hor.Video->GetGameObject()->AddComponent<engine::VideoPlayer>();
        return root;
    });
}

// Lists the regular files directly inside a folder, without ".meta" files. The error_code
// overloads make a missing or unreadable folder give an empty list where the others would throw.
std::vector<std::string> CrossPrefab::FilesOf(const std::string& folder) {
    std::vector<std::string> out;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        std::string path = it->path().string();
        if (!IsMeta(path)) out.push_back(path);
    }
    Log::Info(std::to_string(out.size()) + "  files 长度");
    // By name: the listing's own order differs between file systems, and runs must repeat.
    std::sort(out.begin(), out.end());
    return out;
}

// Looks for one game with at least one video file and one frame file, and stops at the first hit.
// ShowPrefab asks this before it creates the canvas, so no screen opens without media. It checks
// that files exist, not that they can be decoded.
bool CrossPrefab::HasGameToShow() {
    for (const CrossPackageNeed& game : UnpackedGames()) {
        bool video = false, frames = false;
        std::error_code ec;
        for (fs::directory_iterator it(CrossDownManager::MediaFolder(true, game.game_name), ec), end;
             !ec && it != end && !video; it.increment(ec))
            video = it->is_regular_file(ec) && !IsMeta(it->path().string());
        for (fs::directory_iterator it(CrossDownManager::MediaFolder(false, game.game_name), ec), end;
             !ec && it != end && !frames; it.increment(ec))
            frames = it->is_regular_file(ec) && !IsMeta(it->path().string());
        if (video && frames) return true;
    }
    return false;
}

// Null until Init has set Chosen.
engine::VideoPlayer* CrossPrefab::Player() const {
    engine::Image* video = Chosen.Video.Get();
    return video ? video->GetGameObject()->GetComponent<engine::VideoPlayer>() : nullptr;
}

// Must run once after the template is instantiated: until then no layout is visible, no button has
// a listener and Chosen is empty.
void CrossPrefab::Init(CrossCampaign campaign) {
    engine::SceneManager::DontDestroyOnLoad(GetGameObject());
    crossCampaign = campaign;
    // A square screen counts as landscape.
    bool horizontal = engine::Screen::Width() >= engine::Screen::Height();
    crossScreenEnum = horizontal ? CrossScreenEnum::Horizontal : CrossScreenEnum::Vertical;
    if (engine::CanvasScaler* s = scaler.Get()) {
        s->referenceResolution = horizontal ? glm::vec2(1280, 720) : glm::vec2(720, 1280);
        s->matchWidthOrHeight = horizontal ? 1.f : 0.f;
    }
    Prefab = horizontal ? HorizontalPrefab : VerticalPrefab;
    Chosen = horizontal ? Hor : Ver;
    if (PackageName.empty()) PackageName = engine::Device::Get().PackageName();
    // A list that is already set is kept; otherwise it is taken from the cache at this moment, and
    // games unpacked later do not join this screen.
    if (packageNeeds.empty()) packageNeeds = UnpackedGames();
    engine::Ref<CrossPrefab> self(this);
    Chosen.btn_Download->onClick.AddListener([self] {
        if (CrossPrefab* p = self.Get()) p->DownloadUrl();
    });
    Chosen.btn_Close->onClick.AddListener([self] {
        if (CrossPrefab* p = self.Get()) p->ClosePrefab();
    });
    // Has to come before the choice of a game, which relies on the frames loaded into ImageDic.
    MakeThumbnails(static_cast<int>(packageNeeds.size()));

    // A game worth showing has frames and a video file.
    std::vector<int> showable;
    for (int k = 0; k < CloneNum; ++k)
        if (!ImageDic[k].empty() &&
            !FilesOf(CrossDownManager::MediaFolder(true, packageNeeds[k].game_name)).empty())
            showable.push_back(k);
    if (!showable.empty()) {
        // The upper bound is excluded, so each index is valid. If games 0 and 2 are showable, the
        // draw gives 0 or 1 and n becomes 0 or 2.
        int n = showable[static_cast<size_t>(
            engine::Random::RangeExclusive(0, static_cast<int>(showable.size())))];
        ShowVideo(n);
        ClickGif(n);
    }
    if (GameObject* p = Prefab.Get()) p->SetActive(true);
    StartCountDown();
}

// Creates the thumbnails from CloneNum up to, but not including, `upTo`, so a repeated call adds
// only what is missing. `upTo` must not exceed the size of packageNeeds.
void CrossPrefab::MakeThumbnails(int upTo) {
    GameObject* content = Chosen.Content.Get();
    if (!content) return;
    engine::Ref<CrossPrefab> self(this);
    for (int k = CloneNum; k < upTo; ++k) {
        GameObject* go = engine::Templates::Instantiate(kGifTemplate, content->GetTransform());
        CrossGifItem* item = go ? go->GetComponent<CrossGifItem>() : nullptr;
        // Stops instead of skipping, because a gap would shift the later items away from their
        // games' positions.
        if (!item) break;
        crossGifItems.push_back(item);
        ++CloneNum;
        // Creates the entry even if no frame loads; an empty one keeps the game out of the random
        // choice and leaves its animation waiting.
        auto& frames = ImageDic[k];
        for (const std::string& file :
             FilesOf(CrossDownManager::MediaFolder(false, packageNeeds[k].game_name))) {
            if (static_cast<int>(frames.size()) >= kMaxFrames) {
                Log::Warning("game " + packageNeeds[k].game_name + " has more than " +
                             std::to_string(kMaxFrames) + " frames; the rest are left out");
                break;
            }
            std::error_code ec;
            // If the size cannot be read, file_size returns the largest uintmax_t, so such a file
            // is left out here too.
            if (fs::file_size(file, ec) > static_cast<uintmax_t>(kMaxFrameBytes)) {
                Log::Warning("frame " + file + " is too large; left out");
                continue;
            }
            std::string error;
            auto bytes = engine::Files::Read(file);
            // A file that could not be read skips decoding and ends up in the warning below as
            // "unreadable".
            auto sprite = bytes ? engine::ImageDecode::Decode(*bytes, kMaxFrameSide, error, file) : nullptr;
            if (sprite)
                frames.push_back(std::move(sprite));
            else
                Log::Warning("frame " + file + " left out: " + (bytes ? error : "unreadable"));
        }
        // The template's button starts inactive, so a new item gets its game and its listener
        // here, and one already set up would not get a second listener.
        if (!item->MyButton()->GetGameObject()->ActiveSelf()) {
            go->SetActive(true);
            item->GifInit(packageNeeds[k]);
            item->MyButton()->onClick.AddListener([self, k] {
                if (CrossPrefab* p = self.Get()) {
                    p->ShowVideo(k);
                    p->ClickGif(k);
                }
            });
        }
        StartRoutine(FrameAnimation(k));
    }
}

// Cycles one thumbnail for as long as the routine runs. It first waits for a frame, so the icon is
// never shown empty.
engine::Routine CrossPrefab::FrameAnimation(int k) {
    co_await engine::WaitUntil([this, k] { return !ImageDic[k].empty(); });
    CrossGifItem* item = crossGifItems[static_cast<size_t>(k)].Get();
    if (!item) co_return;
    engine::Image* icon = item->MyIcon();
    icon->GetGameObject()->SetActive(true);
    for (;;) {
        for (const auto& frame : ImageDic[k]) {
            icon->SetSprite(frame);
            co_await engine::WaitRealtime(kFrameTime);
        }
        // Holds the last frame for a second interval before the cycle restarts: 8 frames take 0.9
        // seconds, not 0.8.
        co_await engine::WaitRealtime(kFrameTime);
    }
}

// Switches the title and video to game n. Asking for the game already shown does nothing, so a
// repeated click does not restart its clip.
void CrossPrefab::ShowVideo(int n) {
    if (n == videoSetNum || n < 0 || n >= static_cast<int>(packageNeeds.size())) return;
    // Set before the files are looked up, so the title and the download button follow the chosen
    // game even if it has no video file.
    videoSetNum = n;
    const std::string& name = packageNeeds[static_cast<size_t>(n)].game_name;
    if (engine::Text* t = Chosen.text_Title.Get()) t->SetText(name);
    auto files = FilesOf(CrossDownManager::MediaFolder(true, name));
    if (files.empty()) return;
    std::string file =
        files[static_cast<size_t>(engine::Random::RangeExclusive(0, static_cast<int>(files.size())))];
    if (engine::VideoPlayer* player = Player()) {
        player->url = file;
        // Uncovers the picture; Update puts the cover back if the player stops with an error.
        if (engine::Image* mask = Chosen.VideoMask.Get()) mask->GetGameObject()->SetActive(false);
        player->Play();
    }
}

// Moves the selection marker to thumbnail n. The marker last shown is remembered in LastSelect, so
// only that one has to be hidden.
void CrossPrefab::ClickGif(int n) {
    if (n < 0 || n >= static_cast<int>(crossGifItems.size())) return;
    CrossGifItem* item = crossGifItems[static_cast<size_t>(n)].Get();
    engine::Image* marker = item ? item->MySelect() : nullptr;
    if (!marker || marker == LastSelect.Get()) return;
    if (engine::Image* last = LastSelect.Get()) last->GetGameObject()->SetActive(false);
    marker->GetGameObject()->SetActive(true);
    LastSelect = marker;
}

// Resets the time and the display for the current campaign. Setting CanCountDown to 0 at the end
// is what makes Update start counting.
void CrossPrefab::StartCountDown() {
    CountDownTime = crossCampaign == CrossCampaign::interstitial ? kInterstitialCountDown : kRewardCountDown;
    ReduceTime = CountDownTime;
    if (engine::Text* t = Chosen.Text_CountDown.Get())
        t->SetText(std::to_string(static_cast<int>(CountDownTime)));
    if (engine::Image* image = Chosen.Image_CountDown.Get()) {
        image->SetFillAmount(1);
        image->GetGameObject()->SetActive(true);
    }
    CanCountDown = 0;
}

// Keeps the image in step with the player on every frame, and runs the countdown while
// CanCountDown is 0.
void CrossPrefab::Update() {
    // The video's frame buffer is made with its first frame.
    if (engine::VideoPlayer* player = Player()) {
        if (engine::Image* video = Chosen.Video.Get(); video && video->GetSprite() != player->Texture())
            video->SetSprite(player->Texture());
        // A clip that cannot be played stays under its cover rather than showing a blank frame.
        if (engine::Image* mask = Chosen.VideoMask.Get();
            mask && !player->isPlaying() && !player->Error().empty())
            mask->GetGameObject()->SetActive(true);
    }
    if (CanCountDown != 0) return;
    // Uses unscaled time, so the countdown does not depend on the game's time scale.
    ReduceTime -= engine::Time::UnscaledDeltaTime();
    // Happens once per countdown, as CanCountDown becomes 1. The close button and the right to a
    // reward are granted together, so closing by the button implies that the full time has passed.
    if (ReduceTime < 0) {
        if (engine::Image* image = Chosen.Image_CountDown.Get()) image->GetGameObject()->SetActive(false);
        if (engine::Button* close = Chosen.btn_Close.Get()) close->GetGameObject()->SetActive(true);
        CanGetCallBack = true;
        CanCountDown = 1;
    }
    // Rounds to the nearest second and never shows less than zero: 4.6 reads "5", 4.4 reads "4"
    // and -0.02 reads "0".
    if (engine::Text* t = Chosen.Text_CountDown.Get())
        t->SetText(std::to_string(static_cast<int>(std::lround(std::max(0.f, ReduceTime)))));
}

// Pays only for a reward campaign whose countdown has ended. The flag is cleared before the
// callback, so a second call cannot pay again.
void CrossPrefab::ClosePrefab() {
    if (CanGetCallBack) {
        CanGetCallBack = false;
        if (crossCampaign == CrossCampaign::reward)
            if (CrossDownManager* cross = CrossDownManager::Instance()) cross->RewardCallback();
    }
    engine::Destroy(GetGameObject());
}

// Acts on the game currently shown and does nothing while none has been chosen.
void CrossPrefab::DownloadUrl() {
    if (videoSetNum < 0 || videoSetNum >= static_cast<int>(packageNeeds.size())) return;
    const CrossPackageNeed& game = packageNeeds[static_cast<size_t>(videoSetNum)];
    // Started on the manager, not on this component, because ClosePrefab destroys this object
    // while the report may still be waiting to retry.
    if (CrossDownManager* cross = CrossDownManager::Instance())
        cross->StartRoutine(cross->WaitSend(game.adjust_name, cross->App_Name, crossCampaign));
    engine::Device::Get().OpenUrl(StoreLink::DetailsPage(game.package_name));
}

/*
 * Fetches the list of promoted games, then moves each game's two archives through download and
 * unpacking, and opens the house ad once the counts agree. Four counters in the cache record drive
 * the work: each is both the number of finished items and the index in packageNeeds of the next
 * one. Downloads chain through ComputeDownState, while unpacking alternates between a routine that
 * starts one archive and a routine that waits for isUnpack. Videos come first; the frame archives
 * start when every video is unpacked. Failed list requests and click reports are repeated after a
 * pause.
 */
#include "services/CrossDownManager.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "engine/net/HttpClient.h"
#include "engine/sdk/Device.h"
#include "foundation/MediumManager.h"
#include "services/AdNetworkManager.h"
#include "services/AttributionEventManager.h"
#include "services/CrossDownload.h"
#include "services/CrossGameDefines.h"
#include "services/CrossPrefab.h"
#include "services/CrossSaveData.h"
#include "services/CrossSaveManager.h"
#include "services/ZipManager.h"

using engine::Log;

namespace {
constexpr double kDelayStart = 3;
constexpr double kIdRetry = 2;
constexpr double kRequestRetry = 5;
constexpr size_t kMaxGameNameBytes = 100;
constexpr const char* kCanvasTemplate = "Cross/CrossCanvas";

// Ids and names go through this before they enter a query string, since they may hold characters
// such as "&" or spaces.
std::string E(const std::string& v) { return engine::HttpClient::Escape(v); }
const char* CampaignName(CrossCampaign c) {
    return c == CrossCampaign::interstitial ? "interstitial" : "reward";
}
// Gives the length as an int, because the counters in the cache record are compared with it as
// ints.
int Count(const std::vector<CrossPackageNeed>& list) { return static_cast<int>(list.size()); }
}  // namespace

// Accepts a reply only if it is an object whose "data" is an array that converts to games and
// whose "code" reads as an int. On failure `error`, when given, gets the parser's reason or a
// fixed text; `code` is filled in but does not decide the result.
std::optional<CrossDownManager::UrlInfo> CrossDownManager::UrlInfo::Parse(const std::string& body,
                                                                          std::string* error) {
    std::string why;
    auto j = engine::Json::Parse(body, &why);
    UrlInfo info;
    if (!j || !j->is_object()) {
        if (error) *error = why.empty() ? "not an object" : why;
        return std::nullopt;
    }
    auto data = j->find("data");
    if (data == j->end() || !data->is_array() || !engine::Json::Get(*data, info.data) ||
        !engine::Json::Field(*j, "code", info.code)) {
        if (error) *error = "no list of games under \"data\"";
        return std::nullopt;
    }
    return info;
}

std::string CrossDownManager::PromotionServer() {
    // Trailing slashes are cut because callers append paths that begin with one: "host/" and
    // "host//" both become "host". A setting of slashes alone ends up empty and so counts as no
    // server.
    std::string base = engine::Application::SettingString("services.promotionServer");
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base;
}

// Tells whether a name can be used as a single path component. The explicit length 3 keeps the NUL
// in the set of refused characters; without it the string would end before that character. "." and
// ".." are refused because they name existing folders.
bool CrossDownManager::SafeGameName(const std::string& name) {
    // The name becomes a folder and an archive under the data folder.
    return !name.empty() && name != "." && name != ".." && name.size() <= kMaxGameNameBytes &&
           name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

// Builds the list that the counters index, so the same cache and package must give the same order
// each time. It edits `cached` as it goes: pass the record's own list to keep the renames, or a
// copy to leave the record alone.
std::vector<CrossPackageNeed> CrossDownManager::WorkingList(std::vector<CrossPackageNeed>& cached,
                                                            const std::string& ownPackage) {
    std::vector<CrossPackageNeed> out;
    bool ownDropped = false;
    for (CrossPackageNeed& game : cached) {
        // Only the first entry with the own package is dropped; a later duplicate of it stays in
        // the list.
        if (!ownDropped && game.package_name == ownPackage) {
            ownDropped = true;
            continue;
        }
        // Done before the name check and the copy, so the record and the working list agree on the
        // folder name: "Foo: Bar" becomes "Foo- Bar" in both.
        std::replace(game.game_name.begin(), game.game_name.end(), ':', '-');
        if (!SafeGameName(game.game_name)) {
            Log::Warning("promoted game \"" + game.game_name + "\" (" + game.package_name +
                         ") has a name that cannot be a folder; left out");
            continue;
        }
        out.push_back(game);
    }
    return out;
}

// The archive lies beside this folder under the same name plus ".zip"; StartDownload and Unpack
// both rely on that.
std::string CrossDownManager::MediaFolder(bool isVideo, const std::string& gameName) {
    return (isVideo ? CrossGameDefines::VideoFolder() : CrossGameDefines::GifFolder()) + "/" + gameName;
}

// Constructor and destructor are defined here because the header only forward-declares
// CrossDownload and ZipManager, and unique_ptr needs the complete types to destroy them.
CrossDownManager::CrossDownManager() = default;
CrossDownManager::~CrossDownManager() = default;

void CrossDownManager::Awake() {
    instance_ = this;
    engine::SceneManager::DontDestroyOnLoad(GetGameObject());
}

void CrossDownManager::Start() {
    StartRoutine("IenumGetADID", IenumGetADID());
    StartRoutine("DelayStart", DelayStartAfter(kDelayStart));
}

engine::Routine CrossDownManager::DelayStartAfter(double seconds) {
    co_await engine::WaitSeconds(seconds);
    DelayStart();
}

void CrossDownManager::DelayStart() {
    // Comes before the server check, so the save component is present even when no game list is
    // requested.
    if (!GetGameObject()->GetComponent<CrossSaveManager>()) GetGameObject()->AddComponent<CrossSaveManager>();
    if (PromotionServer().empty()) {
        Log::Info("no promotion server set; the game list is not asked for");
        return;
    }
    StartRoutine("GetUrlAndDownLoadImage", GetUrlAndDownLoadImage());
}

std::string CrossDownManager::GetAdID() { return engine::Device::Get().AdvertisingId(); }

// Stores whatever id the device gives, then looks again after two seconds and restarts itself
// while the id is empty. After the first run adid therefore holds a value, but possibly an empty
// string, which is why its users test for both.
engine::Routine CrossDownManager::IenumGetADID() {
    adid = GetAdID();
    co_await engine::WaitSeconds(kIdRetry);
    if (adid->empty()) StartRoutine(IenumGetADID());
}

// Requests the game list, merges it into the cache record and sets the download and unpack chains
// going. A status other than 200 and an unreadable body are handled alike: report, wait five
// seconds, start over, with no limit on the number of tries.
engine::Routine CrossDownManager::GetUrlAndDownLoadImage() {
    Log::Info(App_Name);
    if (!adid || adid->empty()) adid = GetAdID();
    savepath = engine::Application::PersistentDataPath();
    std::string url = PromotionServer() + "/adjust/cache_cross_video?ifa=" + E(*adid) +
                      "&app_name=" + E(App_Name) + "&os=android";
    auto request = engine::HttpClient::Get().GetUrl(url);
    co_await request;
    const engine::HttpResponse& reply = request->Response();
    std::optional<UrlInfo> info;
    if (reply.status == 200) {
        std::string why;
        info = UrlInfo::Parse(reply.body, &why);
        if (!info) Log::Warning("game list reply is not the list: " + why);
    }
    if (!info) {
        Log::Info("请求错误,等待之后重新请求");
        AttributionEventManager::Instance()->SendEvent("ad_cache_end", {{"type", "0"}});
        co_await engine::WaitSeconds(kRequestRetry);
        Log::Info("等待结束");
        StartRoutine(GetUrlAndDownLoadImage());
        co_return;
    }
    Log::Info("请求成功");
    CrossSaveData* data = CrossSaveData::Instance();
    // The flag lives in the cache record, so the start event is sent once per record and not after
    // every successful request.
    if (!data->ad_cache_start) {
        data->ad_cache_start = true;
        AttributionEventManager::Instance()->EventNoPram("ad_cache_start");
    }
    // The archives are written straight into these two folders, so they are made before the first
    // download starts.
    engine::Files::CreateDirectories(CrossGameDefines::VideoFolder());
    engine::Files::CreateDirectories(CrossGameDefines::GifFolder());
    Log::Info(reply.body);
    // The loop below appends by position and needs a list to append to. With 3 games cached and 5
    // in the reply, it adds the reply's entries 3 and 4.
    if (!data->packageNeeds) data->packageNeeds.emplace();
    // Entries already cached are never replaced and a shorter reply removes nothing.
    for (size_t i = data->packageNeeds->size(); i < info->data.size(); ++i)
        data->packageNeeds->push_back(info->data[i]);
    // Passes the record's own list, so the ":" replacements are kept there. It must precede the
    // three calls below, which all count and index packageNeeds.
    packageNeeds = WorkingList(*data->packageNeeds, engine::Device::Get().PackageName());
    DownLoadStart();
    StartRoutine(waitToUnpackVideoZip());
    StartRoutine(waittoGoUnpack(true));
}

// Binds a member step and its media kind into a callback for a download or an unpacking. The Ref
// turns the callback into a no-op if the manager is gone by the time the work finishes.
std::function<void()> CrossDownManager::Completion(void (CrossDownManager::*step)(bool), bool isVideo) {
    engine::Ref<CrossDownManager> self(this);
    return [self, step, isVideo] {
        if (CrossDownManager* m = self.Get()) (m->*step)(isVideo);
    };
}

// Starts one archive; `index` must be within packageNeeds. The new object replaces the one held in
// download_, so the manager holds one download at a time.
void CrossDownManager::StartDownload(bool isVideo, int index) {
    const CrossPackageNeed& game = packageNeeds[static_cast<size_t>(index)];
    const std::string& url = isVideo ? game.download_url : game.gif_download_url;
    Log::Info(url);
    Log::Info((isVideo ? "开始下载 " : "开始下载Gif ") + std::to_string(index));
    download_ = std::make_unique<CrossDownload>(url, MediaFolder(isVideo, game.game_name) + ".zip", true,
                                                Completion(&CrossDownManager::ComputeDownState, isVideo));
}

// Fetches the video archive at the saved counter, so a later run goes on where the record stands.
// With nothing left to fetch it sends the closing event, once per record.
void CrossDownManager::DownLoadStart() {
    CrossSaveData* data = CrossSaveData::Instance();
    if (data->DownLoadVideo < Count(packageNeeds)) {
        StartDownload(true, data->DownLoadVideo);
        return;
    }
    Log::Info("全部下载完毕");
    if (!data->ad_cache_end) {
        data->ad_cache_end = true;
        AttributionEventManager::Instance()->SendEvent("ad_cache_end", {{"type", "1"}});
    }
}

void CrossDownManager::StartDownLoadGif() {
    CrossSaveData* data = CrossSaveData::Instance();
    if (data->DownLoadGif >= Count(packageNeeds)) {
        Log::Info("全部Gif下载完毕");
        return;
    }
    StartDownload(false, data->DownLoadGif);
}

// Runs when an archive is complete on disk. The counter is a reference into the record, so the
// increment both marks this archive as done and selects the next; the chain stops when it reaches
// the list's length.
void CrossDownManager::ComputeDownState(bool isVideo) {
    CrossSaveData* data = CrossSaveData::Instance();
    int& counter = isVideo ? data->DownLoadVideo : data->DownLoadGif;
    Log::Info("下载完成 " + std::to_string(counter));
    counter += 1;
    if (counter == Count(packageNeeds)) return;
    if (isVideo)
        DownLoadStart();
    else
        StartDownLoadGif();
}

void CrossDownManager::Unpack(bool isVideo, int index) {
    std::string folder = MediaFolder(isVideo, packageNeeds[static_cast<size_t>(index)].game_name);
    // An existing folder is taken as already unpacked. ZipComplete is called directly so that the
    // counter advances and the waiting routine wakes just as after a real unpacking.
    if (engine::Files::DirectoryExists(folder)) {
        ZipComplete(isVideo);
        return;
    }
    unzip_ = std::make_unique<ZipManager>(folder + ".zip", folder,
                                          Completion(&CrossDownManager::ZipComplete, isVideo));
}

// Unpacks one video archive, or opens the frames' stage when all of them are done. It clears
// isUnpack first, so that waittoGoUnpack sleeps until ZipComplete reports this archive.
engine::Routine CrossDownManager::waitToUnpackVideoZip() {
    isUnpack = false;
    CrossSaveData* data = CrossSaveData::Instance();
    const int n = Count(packageNeeds);
    if (data->ZipVideoUnpackNum == n) {
        co_await engine::NextFrame();
        // The frames' stage starts once a run: a second start would fetch into the same file
        // while the first download of it still runs.
        if (gifStageStarted_) co_return;
        gifStageStarted_ = true;
        Log::Info("视频解压数量已最大 可以开始处理Gif了");
        StartDownLoadGif();
        StartRoutine(waitToUnpackGifZip());
        StartRoutine(waittoGoUnpack(false));
        co_return;
    }
    // Holds back until the next archive has been downloaded. With 2 unpacked, 3 downloaded and 5
    // in the list, archive 2 is unpacked at once; with 3 unpacked, it waits for the fourth
    // download.
    co_await engine::WaitUntil(
        [data, n] { return data->ZipVideoUnpackNum < data->DownLoadVideo && data->ZipVideoUnpackNum < n; });
    Log::Info("开始解压视频 " + std::to_string(data->ZipVideoUnpackNum));
    Unpack(true, data->ZipVideoUnpackNum);
}

// The same single step for frame archives. When all are unpacked it just ends, as no further stage
// follows.
engine::Routine CrossDownManager::waitToUnpackGifZip() {
    isUnpack = false;
    CrossSaveData* data = CrossSaveData::Instance();
    const int n = Count(packageNeeds);
    if (data->ZipGifUnpackNum == n) co_return;
    co_await engine::WaitUntil(
        [data, n] { return data->ZipGifUnpackNum < data->DownLoadGif && data->ZipGifUnpackNum < n; });
    Log::Info("开始解压Gif " + std::to_string(data->ZipGifUnpackNum));
    Unpack(false, data->ZipGifUnpackNum);
}

// Advances the unpack counter before raising isUnpack, because waittoGoUnpack reads the counters
// as soon as the flag lets it through.
void CrossDownManager::ZipComplete(bool isVideo) {
    CrossSaveData* data = CrossSaveData::Instance();
    int& counter = isVideo ? data->ZipVideoUnpackNum : data->ZipGifUnpackNum;
    Log::Info((isVideo ? "视频解压完成 " : "Gif解压完成 ") + std::to_string(counter));
    counter += 1;
    isUnpack = true;
}

// The other half of the unpack loop: wakes after each finished archive and starts the next step
// together with a new copy of itself.
engine::Routine CrossDownManager::waittoGoUnpack(bool isVideo) {
    co_await engine::WaitUntil([this] { return isUnpack; });
    CrossSaveData* data = CrossSaveData::Instance();
    const int n = Count(packageNeeds);
    if (isVideo) {
        // With the last video done, the step routine is started once more without a new waiter; it
        // finds its counter equal to the list's length and goes on to the frames.
        if (data->ZipVideoUnpackNum == data->DownLoadVideo && data->DownLoadVideo == n) {
            StartRoutine(waitToUnpackVideoZip());
        } else {
            Log::Info("继续解压video");
            StartRoutine(waitToUnpackVideoZip());
            StartRoutine(waittoGoUnpack(true));
        }
        co_return;
    }
    if (data->ZipGifUnpackNum == data->DownLoadGif && data->DownLoadGif == n) co_return;
    Log::Info("继续解压Gif");
    StartRoutine(waitToUnpackGifZip());
    StartRoutine(waittoGoUnpack(false));
}

// Opens the house ad if nothing is halfway through. All four counters must be equal: 2, 2, 2, 2
// passes, while a third video downloaded but not yet unpacked does not. Four zeros agree as well,
// so HasGameToShow must also find a game with files on disk.
void CrossDownManager::ShowPrefab(CrossCampaign campaign) {
    CrossSaveData* data = CrossSaveData::Instance();
    Log::Info(std::to_string(data->ZipGifUnpackNum) + "   " + std::to_string(data->DownLoadGif) + "  " +
              std::to_string(data->ZipVideoUnpackNum) + "   " + std::to_string(data->DownLoadVideo));
    bool agree = data->ZipGifUnpackNum == data->DownLoadGif &&
                 data->ZipVideoUnpackNum == data->DownLoadVideo &&
                 data->ZipGifUnpackNum == data->ZipVideoUnpackNum;
    if (!agree || !CrossPrefab::HasGameToShow()) {
        Log::Info("广告未准备好");
        return;
    }
    engine::GameObject* canvas = engine::Templates::Instantiate(kCanvasTemplate);
    CrossPrefab* prefab = canvas ? canvas->GetComponent<CrossPrefab>() : nullptr;
    if (!prefab) {
        Log::Error("template " + std::string(kCanvasTemplate) + " has no CrossPrefab");
        return;
    }
    prefab->Init(campaign);
}

// Called by the closing house ad in place of a rewarded video's own callback; the reward paid is
// the one that MediumManager's WhitchAds names at that moment.
void CrossDownManager::RewardCallback() {
    Log::Info("视频奖励");
    AdNetworkManager::ApplyReward(MediumManager::Instance()->WhitchAds);
    AttributionEventManager::Instance()->SendEvent("ad", {{"id", "Crossreward"}, {"type", "3"}});
}

void CrossDownManager::SendDownGame(const std::string& openname, CrossCampaign cross) {
    StartRoutine(WaitSend(openname, App_Name, cross));
}

// Reports a click on a promoted game and repeats it every five seconds until the server answers
// 200. The strings are taken by value because the coroutine outlives the call that starts it, and
// references could dangle across its waits.
engine::Routine CrossDownManager::WaitSend(std::string openname, std::string thisname, CrossCampaign cross) {
    if (!adid || adid->empty()) adid = GetAdID();
    Log::Info(openname + " " + thisname);
    if (PromotionServer().empty()) {
        Log::Info("no promotion server set; the click is not reported");
        co_return;
    }
    // app_name is the promoted game and media_source is this game, the reverse of the list
    // request, where app_name is this game.
    std::string url = PromotionServer() + "/adjust/onelink_click?ifa=" + E(*adid) +
                      "&app_name=" + E(openname) + "&media_source=" + E(thisname) +
                      "&os=android&campaign=" + CampaignName(cross);
    auto request = engine::HttpClient::Get().GetUrl(url);
    co_await request;
    long status = request->Response().status;
    Log::Info(openname + "   " + thisname + "  " + std::to_string(status));
    if (status != 200) {
        Log::Info("发送失败");
        co_await engine::WaitSeconds(kRequestRetry);
        StartRoutine(WaitSend(openname, thisname, cross));
        co_return;
    }
    Log::Info("发送成功");
}

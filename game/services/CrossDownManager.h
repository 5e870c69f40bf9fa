// CrossDownManager: the cross-promotion of the makers' other games. Shortly after start it asks the
// promotion server which games to promote, merges the answer into the cache record, downloads each
// game's video archive and then its frame archive, one at a time, and unpacks each once it is on
// disk. Asked for a house ad when no network ad is ready, it shows the cross-promotion screen if
// every downloaded archive is unpacked; closing a reward run pays the pending reward.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "services/CrossCampaign.h"
#include "services/CrossPackageNeed.h"

class CrossDownload;
class ZipManager;

class CrossDownManager : public engine::Component {
public:
    // The game-list reply.
    struct UrlInfo {
        int code = 0;
        std::vector<CrossPackageNeed> data;
        // Nothing for a reply that is not the list (not JSON, no "data" list, a wrong member type).
        static std::optional<UrlInfo> Parse(const std::string& body, std::string* error = nullptr);
    };

    CrossDownManager();
    ~CrossDownManager() override;
    static CrossDownManager* Instance() { return instance_.Get(); }
    // The setting "services.promotionServer"; empty turns the game list off.
    static std::string PromotionServer();

    std::string App_Name;             // this game as the promotion server knows it
    std::optional<std::string> adid;  // none until the id routine first runs
    std::string savepath;
    std::vector<CrossPackageNeed> packageNeeds;  // the working list
    bool isUnpack = false;

    void ShowPrefab(CrossCampaign campaign);
    void RewardCallback();
    engine::Routine WaitSend(std::string openname, std::string thisname, CrossCampaign cross);
    void SendDownGame(const std::string& openname, CrossCampaign cross);
    std::string GetAdID();

    void DownLoadStart();
    void StartDownLoadGif();
    void ComputeDownState(bool isVideo);
    void ZipComplete(bool isVideo);

    // The cached games this game promotes, in order: without its own package (the first entry
    // with it) and without names that are not one plain path component, each ":" in a name
    // replaced by "-" in the cache too. The counters index this list.
    static std::vector<CrossPackageNeed> WorkingList(std::vector<CrossPackageNeed>& cached,
                                                     const std::string& ownPackage);
    static bool SafeGameName(const std::string& name);
    static std::string MediaFolder(bool isVideo, const std::string& gameName);

protected:
    void Awake() override;
    void Start() override;

private:
    void DelayStart();
    engine::Routine DelayStartAfter(double seconds);
    engine::Routine IenumGetADID();
    engine::Routine GetUrlAndDownLoadImage();
    engine::Routine waitToUnpackVideoZip();
    engine::Routine waitToUnpackGifZip();
    engine::Routine waittoGoUnpack(bool isVideo);
    void StartDownload(bool isVideo, int index);
    void Unpack(bool isVideo, int index);
    std::function<void()> Completion(void (CrossDownManager::*step)(bool), bool isVideo);

    static inline engine::Ref<CrossDownManager> instance_;
    std::unique_ptr<CrossDownload> download_;
    std::unique_ptr<ZipManager> unzip_;
    bool gifStageStarted_ = false;
};

// CrossPrefab: the house ad, a full-screen canvas promoting the makers' other games when no network
// ad is ready. It plays one game's video, shows a row of animated thumbnails (one per game whose
// media are unpacked), switches games on a thumbnail tap, opens the shown game's store page and
// counts down (25 s for a reward, 5 s for an interstitial) before it may be closed; closing a
// reward run after its countdown pays the pending reward. Countdown and thumbnails run on
// unscaled time, so an ad shown over a paused battle can still be closed.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/video/VideoPlayer.h"
#include "services/CrossCampaign.h"
#include "services/CrossPackageNeed.h"
#include "services/CrossScreenEnum.h"

class CrossGifItem;
namespace engine {
class Transform;
class CanvasScaler;
}  // namespace engine

class CrossPrefab : public engine::Component {
public:
    static constexpr int kMaxFrames = 60;           // frames decoded per game
    static constexpr int kMaxFrameSide = 512;       // pixels
    static constexpr int kMaxFrameBytes = 2 << 20;  // file size of one frame

    // The template "Cross/CrossCanvas" (both layouts and their close buttons inactive).
    static void RegisterTemplate();
    // Whether one of the unpacked games has a video file and at least one frame file.
    static bool HasGameToShow();

    engine::Ref<engine::GameObject> VerticalPrefab, HorizontalPrefab;
    struct Layout {
        engine::Ref<engine::Image> Video;
        engine::Ref<engine::Image> VideoMask;
        engine::Ref<engine::Image> Image_CountDown;
        engine::Ref<engine::Text> Text_CountDown;
        engine::Ref<engine::Button> btn_Close;
        engine::Ref<engine::GameObject> Content;
        engine::Ref<engine::Text> text_Title;
        engine::Ref<engine::Button> btn_Download;
    };
    Layout Ver, Hor;
    engine::Ref<engine::GameObject> Prefab;
    Layout Chosen;  // the widgets of the layout in use
    engine::Ref<engine::CanvasScaler> scaler;

    CrossScreenEnum crossScreenEnum = CrossScreenEnum::Horizontal;
    CrossCampaign crossCampaign = CrossCampaign::reward;
    int CloneNum = 0;
    std::vector<engine::Ref<CrossGifItem>> crossGifItems;
    std::vector<CrossPackageNeed> packageNeeds;
    std::map<int, std::vector<std::shared_ptr<engine::Sprite>>> ImageDic;
    std::string PackageName;
    int videoSetNum = -1;
    int CanCountDown = -1;  // -1 not started, 0 counting, 1 finished
    float CountDownTime = 25;
    float ReduceTime = 0;
    engine::Ref<engine::Image> LastSelect;
    bool CanGetCallBack = false;

    void Init(CrossCampaign campaign);
    void ClosePrefab();
    void DownloadUrl();
    void Complete() { CanGetCallBack = true; }
    void ShowVideo(int n);
    void ClickGif(int n);
    engine::VideoPlayer* Player() const;

protected:
    void Update() override;

private:
    void MakeThumbnails(int upTo);
    engine::Routine FrameAnimation(int k);
    void StartCountDown();
    static std::vector<std::string> FilesOf(const std::string& folder);
};

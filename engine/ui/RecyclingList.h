// RecyclingList: a scroll list of `count` rows where only the rows in view exist as objects.
// The provider is called with a row index whenever that row comes into view and returns a row
// object taken with NewRow(template name): a pooled row of that template, or a new copy. Rows
// leaving the view go back to their template's pool. Needs a ScrollRect on the same object.
#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RecyclingListRow.h"

namespace engine {

class GameObject;
class RectTransform;
class ScrollRect;
class Transform;

class RecyclingList : public Component {
public:
    enum class Arrangement { TopToBottom, BottomToTop, LeftToRight, RightToLeft };
    using Provider = std::function<RecyclingListRow*(RecyclingList& list, int index)>;
    using RowBuilder = std::function<GameObject*(Transform* parent)>;

    Arrangement arrangement = Arrangement::TopToBottom;
    float itemPadding = 0;     // between rows
    bool snapEnabled = false;  // after a drag, glide until the row nearest the centre is centred
    float snapTime = 0.15f;    // smoothing time of the glide, seconds (real time)

    // Row templates by name: a template path, or a builder. An unregistered name is used as a
    // template path itself.
    void AddRowTemplate(const std::string& name, const std::string& templatePath);
    void AddRowTemplate(const std::string& name, RowBuilder builder);

    void Init(int count, Provider provider);
    int Count() const { return count_; }
    // Changes the row count; the shown rows are provided again.
    void SetCount(int count, bool resetPosition = false);
    // For providers: a row object made from the named template (nullptr when it cannot be made).
    RecyclingListRow* NewRow(const std::string& templateName);

    // Moves at once so that row `index` stands at the start edge (`offset` further in).
    void JumpTo(int index, float offset = 0);
    // Glides so that row `index` stands at the centre of the view.
    void SnapTo(int index);
    bool Snapping() const { return snapping_; }
    int SnapTargetIndex() const { return snapIndex_; }

    // The shown row of a row index, or nullptr when it is not in view.
    RecyclingListRow* ShownRowOf(int index) const;
    int ShownRowCount() const { return static_cast<int>(shown_.size()); }
    // The k-th shown row in row order.
    RecyclingListRow* ShownRow(int k) const;
    // Calls the provider again for every shown row.
    void RefreshAllShownRows();
    // Recomputes each shown row's distance to the view's centre and the nearest row.
    void UpdateSnapData();
    int NearestToCenter() const { return nearest_; }

    // Lays the rows out for the current scroll position (done by itself as the content moves).
    void UpdateRows();

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    ScrollRect* Scroll() const;
    RectTransform* ContentRect() const;
    int Axis() const;
    glm::vec2 Direction() const;  // content movement that shows later rows
    float ViewStart() const;      // scroll amount: the view's start edge from the content's start
    float ViewLength() const;
    float TotalLength() const;
    float RowStart(int index) const;
    float RowSize(int index) const;
    void MoveTo(float viewStart);  // clamped to the scroll range
    void Recycle(RecyclingListRow* row);
    void Place(RecyclingListRow* row);
    float ClampedStart(float viewStart) const;
    void RecomputeStarts();

    int count_ = 0;
    Provider provider_;
    std::map<std::string, std::string> templatePaths_;
    std::map<std::string, RowBuilder> builders_;
    std::map<std::string, std::vector<Ref<RecyclingListRow>>> pools_;
    std::vector<Ref<RecyclingListRow>> shown_;  // sorted by row index
    std::vector<float> sizes_;                  // measured row sizes (default for rows never shown)
    std::vector<float> starts_;
    float defaultSize_ = 0;
    bool snapping_ = false, wasDragging_ = false, updating_ = false;
    int snapIndex_ = -1, nearest_ = -1;
    float snapVelocity_ = 0;
    int scrollListener_ = 0;
};

}  // namespace engine

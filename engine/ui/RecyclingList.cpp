/*
 * Shows a long list through a few row objects: rows leaving the view go to a pool by template
 * name, and the provider fills the ones entering it. Init sets up the scroll content and the
 * provider, without which UpdateRows does nothing. UpdateRows is the hub that scrolling, jumps,
 * count changes and LateUpdate all lead to; it measures rows, recomputes their starts, recycles,
 * requests and places. Positions are distances from the content's start edge, so the four
 * arrangements share the same arithmetic and differ only in Axis, Direction, ViewStart and the
 * edge rows are placed from.
 */
#include "engine/ui/RecyclingList.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIMath.h"

namespace engine {
namespace {
// A snap after a drag waits until the fling has slowed to this many units per second.
constexpr float kSnapStartSpeed = 200.f;
// Passes over the view when newly measured rows shift the ones after them.
constexpr int kLayoutPasses = 3;
}  // namespace

void RecyclingList::Awake() { RectTransform::Of(GetGameObject()); }

void RecyclingList::OnDestroy() {
    // The listener captures this, so it must not outlive the list.
    if (ScrollRect* s = Scroll(); s && scrollListener_) s->onValueChanged.RemoveListener(scrollListener_);
}

ScrollRect* RecyclingList::Scroll() const { return GetComponent<ScrollRect>(); }
RectTransform* RecyclingList::ContentRect() const {
    ScrollRect* s = Scroll();
    return s ? s->Content() : nullptr;
}

// Doubles as a vector index: 1 is y, 0 is x, and 1 - Axis() is the direction across the list.
int RecyclingList::Axis() const {
    return arrangement == Arrangement::TopToBottom || arrangement == Arrangement::BottomToTop ? 1 : 0;
}

// The way the content moves, in its parent's axes, to bring later rows into view: a top-to-bottom
// list moves up, so advancing by 50 adds 50 to y.
glm::vec2 RecyclingList::Direction() const {
    switch (arrangement) {
        case Arrangement::TopToBottom:
            return {0, 1};
        case Arrangement::BottomToTop:
            return {0, -1};
        case Arrangement::LeftToRight:
            return {-1, 0};
        default:
            return {1, 0};
    }
}

void RecyclingList::AddRowTemplate(const std::string& name, const std::string& path) {
    templatePaths_[name] = path;
}
// A builder wins over a path registered under the same name, as NewRow looks for it first.
void RecyclingList::AddRowTemplate(const std::string& name, RowBuilder builder) {
    builders_[name] = std::move(builder);
}

void RecyclingList::Init(int count, Provider provider) {
    RectTransform* content = ContentRect();
    if (!content) {
        Log::Error("recycling list " + Name() + " has no scroll content");
        return;
    }
    // Init may run again; the check keeps a second listener from being added.
    if (ScrollRect* s = Scroll(); s && !scrollListener_)
        scrollListener_ = s->onValueChanged.AddListener([this](glm::vec2) { UpdateRows(); });
    // The content grows from its start edge.
    switch (arrangement) {
        // The pivot sits on the start edge, so when UpdateRows changes the content's length that
        // edge stays put and the row starts still hold.
        case Arrangement::TopToBottom:
            content->SetAnchors({0, 1}, {1, 1}), content->SetPivot({0.5f, 1});
            break;
        case Arrangement::BottomToTop:
            content->SetAnchors({0, 0}, {1, 0}), content->SetPivot({0.5f, 0});
            break;
        case Arrangement::LeftToRight:
            content->SetAnchors({0, 0}, {0, 1}), content->SetPivot({0, 0.5f});
            break;
        case Arrangement::RightToLeft:
            content->SetAnchors({1, 0}, {1, 1}), content->SetPivot({1, 0.5f});
            break;
    }
    glm::vec2 p = content->AnchoredPosition();
    p[Axis()] = 0;
    content->SetAnchoredPosition(p);
    glm::vec2 sd = content->SizeDelta();
    // Across the list the anchors span the whole parent, so a size delta of 0 makes the content
    // exactly as wide.
    sd[1 - Axis()] = 0;
    content->SetSizeDelta(sd);
    // Walks a copy, because Recycle erases from shown_.
    for (auto& r : std::vector<Ref<RecyclingListRow>>(shown_))
        if (r) Recycle(r.Get());
    shown_.clear();
    // Must be in place before SetCount, which calls UpdateRows and so asks for rows.
    provider_ = std::move(provider);
    snapping_ = false;
    SetCount(count, true);
}

void RecyclingList::SetCount(int count, bool resetPosition) {
    count_ = std::max(0, count);
    // Sizes already measured are kept by index; added rows start at the default size until they
    // are shown and measured.
    sizes_.resize(count_, defaultSize_);
    RecomputeStarts();
    for (auto& r : std::vector<Ref<RecyclingListRow>>(shown_))
        if (r) Recycle(r.Get());
    shown_.clear();
    if (resetPosition) MoveTo(0);
    UpdateRows();
}

// Takes a pooled row of this template, dropping references whose row is gone, or else builds one.
// The row has no valid index until UpdateRows adopts it.
RecyclingListRow* RecyclingList::NewRow(const std::string& name) {
    auto& pool = pools_[name];
    while (!pool.empty()) {
        RecyclingListRow* r = pool.back().Get();
        pool.pop_back();
        if (r) {
            r->GetGameObject()->SetActive(true);
            return r;
        }
    }
    RectTransform* content = ContentRect();
    if (!content) return nullptr;
    Transform* parent = content->GetTransform();
    GameObject* go = nullptr;
    if (auto b = builders_.find(name); b != builders_.end()) {
        go = b->second(parent);
    } else {
        auto p = templatePaths_.find(name);
        // A name that was never registered is itself used as the template path.
        go = Templates::Instantiate(p != templatePaths_.end() ? p->second : name, parent);
    }
    if (!go) {
        Log::Error("recycling list " + Name() + ": no row template " + name);
        return nullptr;
    }
    if (go->GetTransform()->Parent() != parent) go->GetTransform()->SetParent(parent, false);
    auto* row = go->GetOrAddComponent<RecyclingListRow>();
    // Recycle uses this name to choose the pool the row returns to.
    row->templateName_ = name;
    row->list_ = this;
    return row;
}

// Deactivates the row and keeps it for NewRow. It also erases dead references from shown_, so
// callers must not be iterating that vector.
void RecyclingList::Recycle(RecyclingListRow* row) {
    std::erase_if(shown_, [row](const Ref<RecyclingListRow>& r) { return !r || r.Get() == row; });
    row->index_ = -1;
    row->GetGameObject()->SetActive(false);
    pools_[row->templateName_].push_back(row);
}

float RecyclingList::RowSize(int i) const { return i >= 0 && i < count_ ? sizes_[i] : defaultSize_; }
float RecyclingList::RowStart(int i) const {
    return i >= 0 && i < static_cast<int>(starts_.size()) ? starts_[i] : 0.f;
}
// Padding goes between rows, not after the last: three rows of 40 with padding 10 start at 0, 50
// and 100, and the total is 140.
float RecyclingList::TotalLength() const {
    return count_ == 0 || starts_.size() != sizes_.size() ? 0.f : starts_.back() + sizes_.back();
}

void RecyclingList::RecomputeStarts() {
    starts_.resize(count_);
    float at = 0;
    for (int i = 0; i < count_; ++i) {
        starts_[i] = at;
        at += sizes_[i] + itemPadding;
    }
}

float RecyclingList::ViewLength() const {
    ScrollRect* s = Scroll();
    return s ? s->Viewport()->Rect().Size()[Axis()] : 0.f;
}

// Measures how far the view's start edge lies past the content's, using the viewport's corners in
// content space. With the pivot at the top, a viewport top at local y -200 gives 200. The result
// is negative when the content is pulled past its start.
float RecyclingList::ViewStart() const {
    RectTransform* content = ContentRect();
    ScrollRect* s = Scroll();
    if (!content || !s) return 0;
    UIRect r = content->Rect();
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (const glm::vec3& c : s->Viewport()->WorldCorners()) {
        glm::vec2 p(content->GetTransform()->InverseTransformPoint(c));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    switch (arrangement) {
        case Arrangement::TopToBottom:
            return r.y + r.height - hi.y;
        case Arrangement::BottomToTop:
            return lo.y - r.y;
        case Arrangement::LeftToRight:
            return lo.x - r.x;
        default:
            return r.x + r.width - hi.x;
    }
}

float RecyclingList::ClampedStart(float s) const {
    // The inner max keeps the range valid when the rows are shorter than the view: 1000 of rows in
    // a view of 300 allows 0 to 700, while 140 allows only 0.
    return std::clamp(s, 0.f, std::max(0.f, TotalLength() - ViewLength()));
}

void RecyclingList::MoveTo(float viewStart) {
    RectTransform* content = ContentRect();
    if (!content) return;
    // Moves by the difference from the current start, so the content's own anchored position needs
    // no interpretation.
    float delta = ClampedStart(viewStart) - ViewStart();
    glm::vec2 p = content->AnchoredPosition() + Direction() * delta;
    if (ScrollRect* s = Scroll()) {
        s->StopMovement();
        s->SetContentAnchoredPosition(p);
    } else {
        content->SetAnchoredPosition(p);
    }
    UpdateRows();
}

void RecyclingList::JumpTo(int index, float offset) {
    if (index < 0 || index >= count_) return;
    snapping_ = false;
    // Brings the row starts up to date first. Rows not yet measured count at the default size, so
    // the start of a distant row can be an estimate.
    UpdateRows();
    MoveTo(RowStart(index) - offset);
}

void RecyclingList::SnapTo(int index) {
    if (index < 0 || index >= count_) return;
    snapIndex_ = index;
    snapping_ = true;
    // Only the target is recorded here; LateUpdate does the moving, starting from rest.
    snapVelocity_ = 0;
    if (ScrollRect* s = Scroll()) s->StopMovement();
}

RecyclingListRow* RecyclingList::ShownRowOf(int index) const {
    for (auto& r : shown_)
        if (r && r->index_ == index) return r.Get();
    return nullptr;
}

// Here k counts along the shown rows, while ShownRowOf takes the index in the list.
RecyclingListRow* RecyclingList::ShownRow(int k) const {
    return k >= 0 && k < static_cast<int>(shown_.size()) ? shown_[k].Get() : nullptr;
}

void RecyclingList::RefreshAllShownRows() {
    for (auto& r : std::vector<Ref<RecyclingListRow>>(shown_))
        if (r) Recycle(r.Get());
    shown_.clear();
    UpdateRows();
}

void RecyclingList::Place(RecyclingListRow* row) {
    RectTransform* r = RectTransform::Of(row->GetGameObject());
    RectTransform::Edge edge = arrangement == Arrangement::TopToBottom   ? RectTransform::Edge::Top
                               : arrangement == Arrangement::BottomToTop ? RectTransform::Edge::Bottom
                               : arrangement == Arrangement::LeftToRight ? RectTransform::Edge::Left
                                                                         : RectTransform::Edge::Right;
    r->SetInsetAndSizeFromParentEdge(edge, RowStart(row->index_), RowSize(row->index_));
}

void RecyclingList::UpdateRows() {
    RectTransform* content = ContentRect();
    // The provider or a scroll event can lead back here while rows are being changed; the flag
    // turns such nested calls away.
    if (updating_ || !content || !provider_) return;
    updating_ = true;
    int axis = Axis();
    auto measure = [&](RecyclingListRow* row) {
        float size = RectTransform::Of(row->GetGameObject())->Rect().Size()[axis];
        // Rows of no length would never fill the view, and the loop below could then request the
        // whole list.
        return size > 0 ? size : 1.f;
    };
    auto adopt = [&](RecyclingListRow* row, int index) {
        row->index_ = index;
        row->list_ = this;
        if (row->GetTransform()->Parent() != content->GetTransform())
            row->GetTransform()->SetParent(content->GetTransform(), false);
        if (!row->GetGameObject()->ActiveSelf()) row->GetGameObject()->SetActive(true);
        // Keeps shown_ ordered by index.
        auto at = std::lower_bound(shown_.begin(), shown_.end(), index,
                                   [](const Ref<RecyclingListRow>& r, int i) { return r && r->index_ < i; });
        shown_.insert(at, row);
    };
    // The first row made tells the size of rows not yet seen.
    if (count_ > 0 && defaultSize_ <= 0 && shown_.empty()) {
        if (RecyclingListRow* row = provider_(*this, 0)) {
            defaultSize_ = measure(row);
            std::fill(sizes_.begin(), sizes_.end(), defaultSize_);
            sizes_[0] = defaultSize_;
            // Adopting row 0 saves asking for it twice; if it is out of view, the first pass
            // recycles it.
            adopt(row, 0);
        }
    }
    // A measured size moves the rows after it: if row 0 was taken as 40 and measures 60, row 1
    // starts 20 later. Each pass therefore starts from fresh starts, and the loop ends early once
    // no size changes.
    for (int pass = 0; pass < kLayoutPasses; ++pass) {
        RecomputeStarts();
        content->SetSizeWithCurrentAnchors(
            axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, TotalLength());
        float a = ViewStart(), b = a + ViewLength();
        auto visible = [&](int i) {
            // Rows that only touch an edge are out: with rows of 50 and a view from 100 to 200,
            // rows 2 and 3 are visible, but 1 and 4 are not.
            return i >= 0 && i < count_ && starts_[i] < b && starts_[i] + sizes_[i] > a;
        };
        // Recycling comes before the requests below, so NewRow can reuse these rows in the same
        // pass.
        for (auto& r : std::vector<Ref<RecyclingListRow>>(shown_))
            if (r && !visible(r->index_)) Recycle(r.Get());
        bool resized = false;
        // The last row starting at or before the view's start. It is -1 when the view begins
        // before row 0, hence the max below; with padding that row may already have ended, hence
        // the visible check.
        int first =
            static_cast<int>(std::upper_bound(starts_.begin(), starts_.end(), a) - starts_.begin()) - 1;
        for (int i = std::max(0, first); i < count_ && starts_[i] < b; ++i) {
            if (!visible(i) || ShownRowOf(i)) continue;
            RecyclingListRow* row = provider_(*this, i);
            if (!row) continue;
            adopt(row, i);
            float size = measure(row);
            if (size != sizes_[i]) {
                sizes_[i] = size;
                resized = true;
            }
        }
        if (!resized) break;
    }
    // Placed only after the passes, so every shown row uses the final starts.
    for (auto& r : shown_)
        if (r) Place(r.Get());
    updating_ = false;
    UpdateSnapData();
}

void RecyclingList::UpdateSnapData() {
    float centre = ViewStart() + ViewLength() * 0.5f;
    float best = 1e30f;
    nearest_ = -1;
    for (auto& r : shown_) {
        if (!r) continue;
        // Negative before the centre, positive after: with a view from 100 to 400, a row at 200 of
        // size 60 has its middle at 230, giving -20.
        r->distanceToCenter_ = RowStart(r->index_) + RowSize(r->index_) * 0.5f - centre;
        if (std::fabs(r->distanceToCenter_) < best) {
            best = std::fabs(r->distanceToCenter_);
            nearest_ = r->index_;
        }
    }
}

void RecyclingList::LateUpdate() {
    ScrollRect* s = Scroll();
    bool dragging = s && s->Dragging();
    if (dragging) {
        snapping_ = false;
        wasDragging_ = true;
    } else if (wasDragging_ && snapEnabled && !snapping_ && s &&
               std::fabs(s->Velocity()[Axis()]) < kSnapStartSpeed) {
        // Cleared so that one drag leads to one automatic snap.
        wasDragging_ = false;
        UpdateSnapData();
        if (nearest_ >= 0) SnapTo(nearest_);
    }
    if (snapping_) {
        // Centres the row, as near as the list's ends allow: start 400, size 60 and a view of 300
        // give 280. It is worked out anew each time, since newly measured rows can shift the
        // start.
        float target = ClampedStart(RowStart(snapIndex_) + RowSize(snapIndex_) * 0.5f - ViewLength() * 0.5f);
        float next = SmoothDamp(ViewStart(), target, snapVelocity_, snapTime, Time::UnscaledDeltaTime());
        // Easing closes in ever more slowly, so the last half unit is taken in one step and the
        // snap ends.
        if (std::fabs(target - next) < 0.5f) {
            next = target;
            snapping_ = false;
        }
        MoveTo(next);
    }
    // Runs even without scrolling, so a resized viewport gains or loses rows too.
    UpdateRows();
}

}  // namespace engine

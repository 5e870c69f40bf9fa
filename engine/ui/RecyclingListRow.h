// RecyclingListRow: the part of a row object that its recycling list manages: the row index it
// shows now, the template it was made from, and whether the row's one-time set-up has run
// (the provider sets it after setting a fresh row object up).
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class RecyclingList;

class RecyclingListRow : public Component {
public:
    int ItemIndex() const { return index_; }
    const std::string& TemplateName() const { return templateName_; }
    RecyclingList* List() const;
    bool setUpDone = false;
    // Distance of the row's centre from the view's centre along the list (from UpdateSnapData).
    float DistanceToCenter() const { return distanceToCenter_; }

private:
    friend class RecyclingList;
    int index_ = -1;
    std::string templateName_;
    Ref<RecyclingList> list_;
    float distanceToCenter_ = 0;
    float size_ = 0;
};

}  // namespace engine

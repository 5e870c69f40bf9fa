/*
 * Resolves the row's list here, where RecyclingList is a complete type.
 */
#include "engine/ui/RecyclingListRow.h"

#include "engine/ui/RecyclingList.h"

namespace engine {

RecyclingList* RecyclingListRow::List() const { return list_.Get(); }

}  // namespace engine

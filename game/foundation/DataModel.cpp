/*
 * Defines the record base's copy, which record types may override, as an unconditional
 * std::logic_error.
 */
#include "foundation/DataModel.h"

#include <stdexcept>

std::shared_ptr<DataModel> DataModel::Copy() const {
    throw std::logic_error("DataModel::Copy is not implemented");
}

// Base of every table record: a record is a plain set of public columns; a row copy is the
// C++ copy constructor.
#pragma once
#include <memory>
#include <vector>

class DataModel {
public:
    virtual ~DataModel() = default;
    // Kept for the record family's shape; rows are copied by value, so this only throws.
    virtual std::shared_ptr<DataModel> Copy() const;
};

// A table's rows, shared by every reader.
template <class T>
using DataList = std::vector<std::shared_ptr<T>>;

// Object serializers for authoring data. A record is written as its type name and its
// registered columns (name and text), so reading builds only the type the caller asks for.
// The base writes and reads nothing.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

// A record as the serializers see it.
struct SerialFields {
    std::string type;
    std::vector<std::pair<std::string, std::string>> fields;
};

class DataSerialize {
public:
    virtual ~DataSerialize() = default;

    template <class T>
    void Serialize(const std::string& path, const T& obj) {
        SerializeFields(path, ToFields(obj));
    }
    template <class T>
    void SerializeToMemory(const T& obj, std::optional<std::vector<std::uint8_t>>& bytes) {
        SerializeFieldsToMemory(ToFields(obj), bytes);
    }
    // Nothing when there is nothing to read; an object of another type is an error.
    template <class T>
    std::shared_ptr<T> Deserialize(const std::string& path) {
        return FromFields<T>(DeserializeFields(path));
    }
    template <class T>
    std::shared_ptr<T> DeserializeFromMemory(const std::vector<std::uint8_t>& bytes) {
        return FromFields<T>(DeserializeFieldsFromMemory(bytes));
    }

protected:
    virtual void SerializeFields(const std::string& path, const SerialFields& record) {}
    virtual void SerializeFieldsToMemory(const SerialFields& record,
                                         std::optional<std::vector<std::uint8_t>>& bytes) {
        bytes.reset();
    }
    virtual std::optional<SerialFields> DeserializeFields(const std::string& path) { return std::nullopt; }
    virtual std::optional<SerialFields> DeserializeFieldsFromMemory(const std::vector<std::uint8_t>& bytes) {
        return std::nullopt;
    }

private:
    template <class T>
    static SerialFields ToFields(const T& obj) {
        SerialFields record{std::string(T::Schema().Name()), {}};
        for (const auto& c : T::Schema().Columns())
            record.fields.emplace_back(std::string(c.name), c.format(obj));
        return record;
    }
    template <class T>
    static std::shared_ptr<T> FromFields(const std::optional<SerialFields>& record) {
        if (!record) return nullptr;
        if (record->type != T::Schema().Name())
            throw std::runtime_error("stored object is a " + record->type + ", not a " +
                                     std::string(T::Schema().Name()));
        auto obj = std::make_shared<T>();
        for (const auto& [name, text] : record->fields) {
            const auto* c = T::Schema().Find(name);
            if (c && !c->parse(*obj, text))
                throw std::runtime_error("stored " + record->type + "." + name +
                                         " does not read back: " + text);
        }
        return obj;
    }
};

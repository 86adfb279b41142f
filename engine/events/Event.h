#pragma once

#include <string>

namespace engine {

inline const std::string STEP_EVENT = "event_step";
inline const std::string KEYBOARD_EVENT = "__keyboard__";
inline const std::string VIEW_EVENT = "__view__";

// Events are told apart by their type string.
class Event {
public:
    Event() = default;
    virtual ~Event() = default;

    void setType(std::string newType) { type = std::move(newType); }
    const std::string& getType() const { return type; }

private:
    std::string type = "undefined";
};

} // namespace engine

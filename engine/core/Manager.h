#pragma once

#include <string>

namespace engine {

class Event;

// Base of the engine's singleton managers.
class Manager {
public:
    Manager() = default;
    virtual ~Manager() = default;
    Manager(const Manager&) = delete;
    Manager& operator=(const Manager&) = delete;

    // 0 on success.
    virtual int startUp();
    virtual void shutDown();
    bool hasStarted() const { return started; }

    // Hands the event to every object of the world before it returns; gives how many got it.
    virtual int onEvent(const Event* event) const;

    const std::string& getType() const { return type; }

protected:
    void setType(std::string newType) { type = std::move(newType); }

private:
    std::string type = "Manager";
    bool started = false;
};

} // namespace engine

#pragma once
// The slot of a service that one subsystem offers the others: the service installed for the run, else the
// stand-in that works while the service is not built (or a test has put its own back). Slots live at
// namespace scope; they are initialised before any code runs, so a service may be asked for at any time.

#include <atomic>

namespace core {

template <class Service, class StandIn> class ServiceSlot
{
public:
    constexpr ServiceSlot() = default;
    ServiceSlot(const ServiceSlot&) = delete;
    ServiceSlot& operator=(const ServiceSlot&) = delete;

    Service& Get()
    {
        Service* service = m_service.load();
        return service ? *service : Fallback();
    }
    // nullptr puts the stand-in back.
    void Set(Service* service) { m_service.store(service); }

private:
    static StandIn& Fallback()
    {
        static StandIn stand_in;
        return stand_in;
    }

    std::atomic<Service*> m_service{nullptr};
};

}  // namespace core

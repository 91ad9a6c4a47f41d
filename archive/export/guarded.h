#pragma once
// What every export body runs inside: one call at a time through the library's process-wide state, and no
// exception leaves an export.

#include <cstdint>
#include <mutex>
#include <new>

#include "archive/core/arc_error.h"
#include "archive/export/export_codes.h"

namespace archive {

// The one lock of the library: the components, the running CRCs and the cipher keys are process-wide.
std::mutex& ExportCallLock();

// A fault of the library itself (an exception of an unexpected kind); kept for a debugger and the tests.
void LogInternalFault();

template <class Body> std::int32_t Guarded(Body&& body) noexcept
{
    try {
        std::lock_guard<std::mutex> lock(ExportCallLock());
        try {
            return body();
        } catch (const std::bad_alloc&) {
            return ExportCode(ArcMsg::OutOfMemory);
        } catch (const E_RAISE& e) {
            return ExportCode(e.ECode());
        } catch (...) {
            LogInternalFault();
            return ExportCode(ArcMsg::Internal);
        }
    } catch (...) {
        return ExportCode(ArcMsg::Internal);
    }
}

}  // namespace archive

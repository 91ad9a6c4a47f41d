#pragma once
// The shared types of the archive model: pending actions, status, process types, option sets and the event
// callbacks with the parameters they carry. A callback is an object-bound function and may be unset.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>

#include "basetool/ziplib/qb_exceptions.h"

namespace basetool::ziplib {

// The root of the objects that send events: archives and components.
class TObject
{
public:
    virtual ~TObject() = default;
};

class TQbArchiveItem;
class TStream;

enum class TQbArchiveAction : std::uint8_t {
    aaNone = 1,       // unchanged; set by creation, load and every save
    aaAdd = 2,        // a new entry from a disk file
    aaDelete = 3,     // to be left out at the next save
    aaFreshen = 4,    // to be compressed again from its disk file, which changed
    aaMove = 5,       // renamed
    aaReplace = 6,    // to be compressed again from its disk file
    aaStreamAdd = 7,  // a new entry from a stream
};

enum class TQbArchiveStatus : std::uint8_t {
    asInvalid = 0,  // no usable archive: creation in progress, a failed or aborted load
    asIdle = 1,
    asBusy = 2,  // inside an operation
};

enum class TQbProcessType : std::uint8_t {
    ptAdd = 0,
    ptDelete = 1,
    ptExtract = 2,
    ptFreshen = 3,
    ptMove = 4,
    ptReplace = 5
};

// A set of the values of an enumeration, one bit each.
template <class E> class QbSet
{
public:
    constexpr QbSet() = default;
    constexpr QbSet(std::initializer_list<E> values)
    {
        for (E v : values)
            m_bits |= Bit(v);
    }
    constexpr bool Has(E v) const { return (m_bits & Bit(v)) != 0; }
    constexpr QbSet& operator+=(E v)
    {
        m_bits |= Bit(v);
        return *this;
    }
    constexpr QbSet& operator-=(E v)
    {
        m_bits &= ~Bit(v);
        return *this;
    }
    constexpr bool Empty() const { return m_bits == 0; }
    constexpr std::uint32_t Bits() const { return m_bits; }
    constexpr bool operator==(const QbSet&) const = default;

private:
    static constexpr std::uint32_t Bit(E v) { return 1u << static_cast<unsigned>(v); }
    std::uint32_t m_bits = 0;
};

enum class TQbStoreOption : std::uint8_t { soStripDrive, soStripPath, soRemoveDots, soRecurse, soFreshen, soReplace };
using TQbStoreOptions = QbSet<TQbStoreOption>;

enum class TQbExtractOption : std::uint8_t { eoCreateDirs, eoRestorePath };
using TQbExtractOptions = QbSet<TQbExtractOption>;

enum class TQbZipSupportedMethod : std::uint8_t { smStored = 0, smDeflated = 1, smBestMethod = 2 };
enum class TQbZipDeflationOption : std::uint8_t {
    doInvalid = 0,
    doNormal = 1,
    doMaximum = 2,
    doFast = 3,
    doSuperFast = 4,
};

using TQbArchiveEvent = std::function<void(TObject* Sender)>;
using TQbArchiveConfirmEvent = std::function<void(TObject* Sender, bool& Confirm)>;
using TQbArchiveProgressEvent = std::function<void(TObject* Sender, std::uint8_t Progress, bool& Abort)>;
using TQbArchiveItemConfirmEvent =
    std::function<void(TObject* Sender, TQbArchiveItem* Item, TQbProcessType ProcessType, bool& Confirm)>;
using TQbArchiveItemFailureEvent = std::function<void(TObject* Sender, TQbArchiveItem* Item, TQbProcessType ProcessType,
                                                      TQbErrorClass ErrorClass, std::int32_t ErrorCode)>;
using TQbArchiveItemProgressEvent =
    std::function<void(TObject* Sender, TQbArchiveItem* Item, std::uint8_t Progress, bool& Abort)>;
using TQbConfirmOverwriteEvent = std::function<void(std::string& Name, bool& Confirm)>;
using TQbRequestDiskEvent = std::function<void(TObject* Sender, bool& Abort)>;
using TQbRequestImageEvent =
    std::function<void(TObject* Sender, std::int32_t ImageNumber, std::string& ImageName, bool& Abort)>;
using TQbRequestNthDiskEvent = std::function<void(TObject* Sender, std::uint8_t DiskNumber, bool& Abort)>;
using TQbNeedPasswordEvent = std::function<void(TObject* Sender, std::string& NewPassword)>;

}  // namespace basetool::ziplib

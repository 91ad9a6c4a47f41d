#pragma once
// Filling a catalog text's printf-style placeholders. The catalog is a data file, so the text is checked
// against the arguments the caller passes: each placeholder must have an argument of a fitting kind (%d %i %u
// %o %x %X %c an integer, %s a text, %f %e %g a number), widths and precisions are bounded, and the result is
// cut to 299 characters. A text that does not fit its arguments gives no result instead of undefined behaviour.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace core {

class CatalogArg
{
public:
    template <class T, std::enable_if_t<std::is_integral_v<T> && std::is_signed_v<T>, int> = 0>
    CatalogArg(T v) : m_value(static_cast<long long>(v))
    {
    }
    template <class T,
              std::enable_if_t<std::is_integral_v<T> && std::is_unsigned_v<T> && !std::is_same_v<T, bool>, int> = 0>
    CatalogArg(T v) : m_value(static_cast<unsigned long long>(v))
    {
    }
    CatalogArg(double v) : m_value(v) {}
    CatalogArg(const char* v) : m_value(std::string(v ? v : "")) {}
    CatalogArg(std::string_view v) : m_value(std::string(v)) {}
    CatalogArg(const std::string& v) : m_value(v) {}

    const std::variant<long long, unsigned long long, double, std::string>& Value() const { return m_value; }

private:
    std::variant<long long, unsigned long long, double, std::string> m_value;
};

constexpr std::size_t kMaxFormattedText = 299;

// The filled text; nullopt when a placeholder has no argument or one of another kind.
std::optional<std::string> FormatCatalogText(std::string_view format, std::span<const CatalogArg> args);

}  // namespace core

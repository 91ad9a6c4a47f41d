#include "core/msgbase/msgbase_env.h"

namespace core::env {

void TosserLine(const std::string&) {}

}  // namespace core::env

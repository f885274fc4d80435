#pragma once
// Builds one GL program from complete vertex and fragment sources (version line included), for
// the renderer and the interface painter alike. Failures are logged with the compiler's or
// linker's words under `owner`'s name; the result is then 0. Needs a current GL context.

#include <string>
#include <string_view>

namespace engine {

unsigned buildGlProgram(const std::string& vertexSource, const std::string& fragmentSource,
                        std::string_view owner);

}  // namespace engine

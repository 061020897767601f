#pragma once

#include <string>
#include <string_view>

namespace engine {

// Writing JSON text by hand, for small records built field by field.
class JsonText {
public:
    // `text` as a JSON string literal, quotes included: '"' and '\' are escaped, control
    // characters become \b \f \n \r \t or \u00XX, everything else (UTF-8 included) is kept as is.
    static std::string Quote(std::string_view text);
};

}  // namespace engine

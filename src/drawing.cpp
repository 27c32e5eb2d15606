#include "drawing.h"

#include <algorithm>

drawing_text_view read_drawing_text(text_reader& drawing, drawing_text_buffer& buffer) {
    const std::ptrdiff_t count = read_text(drawing, buffer.data(), buffer.size());
    if (count < 0) {
        return {false, {}};
    }
    buffer[std::min(static_cast<std::size_t>(count), buffer.size() - 1)] = '\0';
    return {true, std::string_view(buffer.data())};
}

#pragma once

namespace engine {

// The view locations a view object may be given (ViewObject::setViewObjectLocation): each an
// anchor on the screen and the alignment of the text there (GraphicsManager::anchorOf).
struct ViewLocation {
    static constexpr int TOP_LEFT = 0;      // (0, 0), text to the right
    static constexpr int TOP_CENTRE = 1;    // (W/2, 0), centred
    static constexpr int TOP_RIGHT = 2;     // (W-1, 0), text to the left
    static constexpr int MESSAGE_LINE = 3;  // (W/2, 2), centred
    static constexpr int LEFT_MARGIN = 4;   // (0, H/2), text to the right
    static constexpr int CENTRE = 5;        // (W/2, H/2), centred
    static constexpr int BOTTOM_LEFT = 6;   // (0, -1), text to the right
    static constexpr int BOTTOM_CENTRE = 7; // (W/2, -1), centred
    static constexpr int BOTTOM_RIGHT = 8;  // (W-1, -1), text to the left
};

} // namespace engine

#pragma once

#include <string>

#include "platform/ui/Graphic.h"

namespace hh {

enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// A line or block of text in its object's rectangle, in the game's font.
class Text : public Graphic {
public:
    std::string text;
    int fontSize = 14;  // canvas units
    TextAlignment alignment = TextAlignment::UpperLeft;
    bool bold = false;
};

}  // namespace hh

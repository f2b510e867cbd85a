// The menus' pictures in one dark style: deep charcoal grounds, bone-white marks, blood-red
// accents. Icons are round badges drawn on a 128-unit grid and scaled to their size.
#include "tools/imagegen/Pictures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include <glm/geometric.hpp>

namespace hh::imagegen {
namespace {

// These are linear values, not the sRGB numbers of a colour picker: 0.085 here is about 0.32 once
// encoded as sRGB.
constexpr Rgba kCharcoal{0.085f, 0.08f, 0.085f, 1.0f};
constexpr Rgba kCharcoalLight{0.18f, 0.165f, 0.17f, 1.0f};
constexpr Rgba kBone{0.89f, 0.86f, 0.78f, 1.0f};
constexpr Rgba kBlood{0.66f, 0.05f, 0.05f, 1.0f};
constexpr Rgba kBloodDark{0.3f, 0.02f, 0.02f, 1.0f};
constexpr Rgba kBlack{0.02f, 0.018f, 0.022f, 1.0f};
constexpr Rgba kBrass{0.78f, 0.64f, 0.38f, 1.0f};

// Multiplies the alpha the colour already has instead of replacing it. The colour channels stay as
// they are because the picture's colours are not premultiplied.
Rgba WithAlpha(Rgba colour, float alpha) { return {colour.r, colour.g, colour.b, colour.a * alpha}; }

// Fine grain, so flat grounds look worn rather than printed.
Rgba Grain(Rgba colour, glm::vec2 p, std::uint32_t seed, float amount) {
    // Subtracting a half centres the noise on zero, so the grain does not shift the average
    // brightness: an `amount` of 0.04 moves a channel by at most 0.02. Adding the same `n` to all
    // three channels keeps the grain grey.
    const float n = (Noise(p * 0.9f, seed) - 0.5f) * amount;
    return {colour.r + n, colour.g + n, colour.b + n, colour.a};
}

// Eases from 0 at `edge0` to 1 at `edge1` with a flat slope at both ends, and stays at 0 or 1
// beyond them. For Smooth(0.5, 1.3, 0.9), t is 0.5 and so is the result. The edges must differ,
// since their difference is the divisor.
float Smooth(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// ---- badges ------------------------------------------------------------------------------------

// Coordinates on the 128-unit icon grid, scaled to the picture.
struct Grid {
    // Pixels per grid unit: 2 for a 256-pixel picture, where g(64, 64) gives the pixel point (128,
    // 128).
    float k;
    glm::vec2 operator()(float x, float y) const { return {x * k, y * k}; }
    // Scales a single length such as a radius or half width, where the two-argument form scales a
    // point.
    float operator()(float length) const { return length * k; }
};

// Draws the round ground shared by the icons and also sets the caller's grid scale through `g`. A
// caller that starts with Grid{1} must therefore call this before it builds any shape from `g`.
Picture Badge(int size, Grid& g) {
    Picture picture(size, size);
    g.k = static_cast<float>(size) / 128.0f;
    const glm::vec2 c = g(64, 64);
    // The shade captures `g` by copy, so the scale has to be set above. The gradient runs light to
    // dark from 60 units above the centre to 60 below; the disc reaches 61, and the clamp covers
    // that last unit.
    picture.Fill(Circle(c, g(61)), [c, g](glm::vec2 p) {
        const float t = std::clamp((p.y - c.y) / g(120) + 0.5f, 0.0f, 1.0f);
        return Grain(Mix(kCharcoalLight, kCharcoal, t), p, 11, 0.04f);
    });
    picture.Fill(Ring(c, g(56), g(2.2f)), WithAlpha(kBone, 0.85f));
    return picture;
}

// Strikes out a mark already painted. The wider charcoal stroke goes first and shows 3.5 units on
// each side of the red one, which keeps the red apart from the bone mark beneath.
void Slash(Picture& picture, const Grid& g) {
    picture.Fill(Segment(g(38, 38), g(90, 90), g(8)), kCharcoal);
    picture.Fill(Segment(g(38, 38), g(90, 90), g(4.5f)), kBlood);
}

// Two round heads, two stems and a sloping beam joined into one shape, so they are painted in a
// single pass. The beam runs from x 54 to 97, exactly the outer edges of the stems: 57.5 - 3.5 and
// 93.5 + 3.5.
Shape MusicNotes(const Grid& g) {
    Shape notes = Union(Circle(g(49, 86), g(10)), Circle(g(85, 78), g(10)));
    notes = Union(notes, Segment(g(57.5f, 86), g(57.5f, 40), g(3.5f)));
    notes = Union(notes, Segment(g(93.5f, 78), g(93.5f, 32), g(3.5f)));
    return Union(notes, Polygon({g(54, 36), g(97, 26), g(97, 39), g(54, 49)}));
}

// One outline for box and cone, mirrored about y = 64: the box spans y 52 to 76, and the cone
// widens to 34 to 94 at x = 66.
Shape Speaker(const Grid& g) { return Polygon({g(30, 52), g(46, 52), g(66, 34), g(66, 94), g(46, 76), g(30, 76)}); }

Shape SoundWaves(const Grid& g) {
    // The normal points out of the kept side, so {-1, 0} keeps what lies right of x = 74. That
    // turns the two rings into arcs and clears them from the speaker, which ends at x = 66.
    const Shape right = HalfPlane(g(74, 64), {-1, 0});
    return Union(Intersect(Ring(g(68, 64), g(15), g(3.5f)), right), Intersect(Ring(g(68, 64), g(27), g(3.5f)), right));
}

// The unnamed height is ignored: the picture is `w` by `w`, as for the other icons and touch
// controls. The off state fades the same notes to 0.45 and strikes them out.
Picture Music(int w, int, bool on) {
    // The 1 is a placeholder until Badge sets the real scale on the next line.
    Grid g{1};
    Picture picture = Badge(w, g);
    picture.Fill(MusicNotes(g), WithAlpha(kBone, on ? 1.0f : 0.45f));
    if (!on) Slash(picture, g);
    return picture;
}

Picture Sound(int w, int, bool on) {
    Grid g{1};
    Picture picture = Badge(w, g);
    picture.Fill(Speaker(g), WithAlpha(kBone, on ? 1.0f : 0.45f));
    // The waves belong to the on state; when off, the slash takes their place over the faded
    // speaker.
    if (on)
        picture.Fill(SoundWaves(g), kBone);
    else
        Slash(picture, g);
    return picture;
}

Picture Lock(int w, int) {
    Grid g{1};
    Picture picture = Badge(w, g);
    // The half plane keeps the ring above y = 56, which makes the arch. The legs stand at x 48 and
    // 80, the centre 64 plus and minus the ring's radius of 16, so they continue its ends. They
    // run down to y = 64, past the body's top at 59, leaving no gap.
    const Shape shackle = Union(Intersect(Ring(g(64, 54), g(16), g(5)), HalfPlane(g(64, 56), {0, 1})),
                                Union(Segment(g(48, 54), g(48, 64), g(5)), Segment(g(80, 54), g(80, 64), g(5))));
    picture.Fill(shackle, kBone);
    picture.Fill(RoundBox(g(64, 80), g(27, 21), g(5)), kBone);
    picture.Fill(Union(Circle(g(64, 75), g(6)), Polygon({g(60, 77), g(68, 77), g(70, 91), g(58, 91)})), kBloodDark);
    return picture;
}

Picture Coin(int w, int) {
    Grid g{1};
    Picture picture(w, w);
    // The coin does not stand on a badge, so it sets the grid scale itself, before the first shape
    // needs it.
    g.k = static_cast<float>(w) / 128.0f;
    const glm::vec2 c = g(64, 64);
    picture.Fill(Circle(c, g(58)), kBloodDark);
    // Shades along the diagonal from bright brass at the top left to a darker mix at the bottom
    // right. At the disc's edge, 54 units out, t is 0.5 - 54/110, about 0.01, on the bright side
    // and about 0.99 on the other. The dark disc underneath shows as a rim 4 units wide.
    picture.Fill(Circle(c, g(54)), [c, g](glm::vec2 p) {
        const float t = std::clamp(glm::dot(p - c, glm::normalize(glm::vec2(1, 1))) / g(110) + 0.5f, 0.0f, 1.0f);
        return Grain(Mix(kBrass, Mix(kBrass, kCharcoal, 0.45f), t), p, 23, 0.06f);
    });
    picture.Fill(Ring(c, g(43), g(2.5f)), WithAlpha(kBloodDark, 0.8f));
    // The emblem is a house outline with its peak at y = 44; the brass door painted next ends at y
    // = 85, one unit above the base.
    picture.Fill(Polygon({g(46, 86), g(46, 62), g(64, 44), g(82, 62), g(82, 86)}), WithAlpha(kCharcoal, 0.85f));
    picture.Fill(RoundBox(g(64, 76), g(5, 9), g(1)), WithAlpha(kBrass, 0.9f));
    return picture;
}

Picture Back(int w, int) {
    Grid g{1};
    Picture picture = Badge(w, g);
    // The shaft and both barbs start at (40, 64), so they meet in one tip that points left.
    const Shape arrow = Union(Segment(g(40, 64), g(88, 64), g(6)),
                              Union(Segment(g(40, 64), g(60, 44), g(6)), Segment(g(40, 64), g(60, 84), g(6))));
    picture.Fill(arrow, kBone);
    return picture;
}

Picture Settings(int w, int) {
    Grid g{1};
    Picture picture = Badge(w, g);
    const glm::vec2 c = g(64, 64);
    // The gear grows from a disc by adding eight copies of one tooth, 45 degrees apart. The top
    // tooth spans y 24 to 42 and the disc starts at y 39, so each tooth overlaps it by about 3
    // units and stays attached.
    Shape gear = Circle(c, g(25));
    for (int i = 0; i < 8; ++i)
        gear = Union(gear, Rotated(RoundBox(g(64, 33), g(7, 9), g(2)), c, 45.0f * static_cast<float>(i)));
    // Cut before painting, so the hole shows the badge's own ground. The red dot of radius 4 then
    // sits inside the hole of radius 10 with a gap around it.
    picture.Fill(Cut(gear, Circle(c, g(10))), kBone);
    picture.Fill(Circle(c, g(4)), kBlood);
    return picture;
}

Picture Info(int w, int) {
    Grid g{1};
    Picture picture = Badge(w, g);
    // The dot ends at y = 46 and the bar starts at y = 56, which leaves a 10-unit gap between
    // them.
    picture.Fill(Union(Circle(g(64, 38), g(8)), RoundBox(g(64, 78), g(7, 22), g(3))), kBone);
    return picture;
}

Picture Play(int w, int) {
    Grid g{1};
    Picture picture = Badge(w, g);
    // This ring covers radii 48.5 to 51.5, just inside the badge's bone ring, whose inner edge is
    // at 53.8.
    picture.Fill(Ring(g(64, 64), g(50), g(1.5f)), WithAlpha(kBlood, 0.7f));
    // The triangle's corners average to x = (51 + 51 + 94) / 3, about 65.3, so it looks centred
    // although its box is not. Growing it moves the edge out by 3 units. The colour goes from red
    // at y = 36 to dark red at y = 96.
    picture.Fill(Grown(Polygon({g(51, 38), g(51, 90), g(94, 64)}), g(3)),
                 [g](glm::vec2 p) { return Mix(kBlood, kBloodDark, (p.y - g(36)) / g(60)); });
    return picture;
}

// ---- the on-screen controls -------------------------------------------------------------------
// Badges like the menu's icons; the control's name is written beneath each, on the canvas. The
// marks are drawn about (64, 50) and moved down to the middle.

constexpr float kMarkDrop = 14.0f;

Shape Dropped(Shape shape, const Grid& g) {
    // Moving a shape down means asking it about a point higher up: the pixel at grid (64, 64)
    // reads the shape at (64, 50). The returned function owns its shape, so it may outlive the
    // caller's.
    const glm::vec2 by = g(0, kMarkDrop);
    return [shape = std::move(shape), by](glm::vec2 p) { return shape(p - by); };
}

// The mark is built by the caller before Badge runs, so the caller's grid must already hold w /
// 128; Badge then stores the same value again. Starting from Grid{1}, as the menu icons do, would
// leave the mark unscaled.
Picture TouchBadge(int w, Grid& g, const Shape& mark, Rgba colour = kBone) {
    Picture picture = Badge(w, g);
    picture.Fill(Dropped(mark, g), colour);
    return picture;
}

Picture TouchFire(int w, int) {
    Grid g{static_cast<float>(w) / 128.0f};
    const glm::vec2 c = g(64, 50);
    // The four hairs run from 26 to 14 units from the centre and cross the ring at radius 17,
    // leaving the middle open for the red dot.
    const Shape sight = UnionAll({Ring(c, g(17), g(3.5f)), Segment(g(64, 24), g(64, 36), g(3)),
                                  Segment(g(64, 64), g(64, 76), g(3)), Segment(g(38, 50), g(50, 50), g(3)),
                                  Segment(g(78, 50), g(90, 50), g(3))});
    Picture picture = TouchBadge(w, g, sight);
    // Painted apart from the mark because its colour differs, so it needs its own drop to land in
    // the middle of the sight.
    picture.Fill(Dropped(Circle(c, g(5)), g), kBlood);
    return picture;
}

Picture TouchJump(int w, int) {
    Grid g{static_cast<float>(w) / 128.0f};
    // The chevron's tip is at y = 28 and the shaft stops at 32; with a half width of 5 they
    // overlap and read as one arrow pointing up.
    return TouchBadge(w, g, Union(Segment(g(64, 74), g(64, 32), g(5)),
                                  Union(Segment(g(64, 28), g(46, 46), g(5)), Segment(g(64, 28), g(82, 46), g(5)))));
}

Picture TouchCrouch(int w, int) {
    Grid g{static_cast<float>(w) / 128.0f};
    // The arrow points down here: y grows downwards, so the tip at 70 lies below the barbs' ends
    // at 52.
    return TouchBadge(w, g, Union(Segment(g(64, 26), g(64, 66), g(5)),
                                  Union(Segment(g(64, 70), g(46, 52), g(5)), Segment(g(64, 70), g(82, 52), g(5)))));
}

Picture TouchUse(int w, int) {
    Grid g{static_cast<float>(w) / 128.0f};
    // An open hand reaching: the palm and four fingers.
    Shape hand = RoundBox(g(64, 60), g(15, 12), g(5));
    // Fingers stand at x 52, 60, 68 and 76, and the outer two end lower, at y 34 instead of 28. At
    // 8 units apart and 6.8 wide, 1.2 units stay free between neighbours. They start at y = 54,
    // inside the palm, which begins at 48.
    for (int i = 0; i < 4; ++i) {
        const float x = 52.0f + 8.0f * static_cast<float>(i);
        hand = Union(hand, Segment(g(x, 54), g(x, i == 0 || i == 3 ? 34.0f : 28.0f), g(3.4f)));
    }
    // The thumb starts at the palm's left edge, x = 49, and leans out and up.
    hand = Union(hand, Segment(g(49, 62), g(38, 50), g(3.6f)));
    return TouchBadge(w, g, hand);
}

Picture TouchRun(int w, int) {
    Grid g{static_cast<float>(w) / 128.0f};
    // Two chevrons pointing ahead: faster.
    const Shape chevrons = UnionAll({Segment(g(44, 32), g(60, 50), g(4.5f)), Segment(g(60, 50), g(44, 68), g(4.5f)),
                                     Segment(g(64, 32), g(80, 50), g(4.5f)), Segment(g(80, 50), g(64, 68), g(4.5f))});
    return TouchBadge(w, g, chevrons);
}

Picture TouchView(int w, int) {
    Grid g{static_cast<float>(w) / 128.0f};
    // An eye.
    const Shape lid = Intersect(Circle(g(64, 74), g(34)), Circle(g(64, 26), g(34)));
    // Two circles centred 24 units above and below the middle overlap in a lens. Radius 34 gives a
    // lens from y 40 to 60, radius 29 one from 45 to 55, and cutting the smaller from the larger
    // leaves the lid's outline. The iris and pupil are painted over it afterwards.
    Picture picture = TouchBadge(w, g, Cut(lid, Grown(Intersect(Circle(g(64, 74), g(29)), Circle(g(64, 26), g(29))), 0)));
    picture.Fill(Dropped(Circle(g(64, 50), g(9)), g), kBone);
    picture.Fill(Dropped(Circle(g(64, 50), g(4)), g), kBlood);
    return picture;
}

Picture TouchPause(int w, int) {
    Grid g{static_cast<float>(w) / 128.0f};
    // The bars cover x 47 to 59 and 69 to 81, symmetric about 64 with a gap of 10.
    return TouchBadge(w, g, Union(RoundBox(g(53, 50), g(6, 20), g(2)), RoundBox(g(75, 50), g(6, 20), g(2))));
}

// The joystick's well: a dark see-through disc in a bone ring with four faint arrows.
Picture TouchStick(int w, int) {
    // This control skips Badge, whose ground is opaque, and paints a see-through disc on an empty
    // picture.
    Picture picture(w, w);
    const Grid g{static_cast<float>(w) / 128.0f};
    const glm::vec2 c = g(64, 64);
    picture.Fill(Circle(c, g(62)), WithAlpha(kCharcoal, 0.55f));
    picture.Fill(Ring(c, g(60), g(2.2f)), WithAlpha(kBone, 0.8f));
    picture.Fill(Ring(c, g(40), g(0.8f)), WithAlpha(kBone, 0.25f));
    // One arrow at the top, turned in quarter steps about the centre. It spans 45 to 54 units from
    // the centre, so it sits between the inner ring at 40 and the outer ring, which begins at
    // 57.8.
    for (int i = 0; i < 4; ++i) {
        const Shape arrow = Polygon({g(64, 10), g(72, 19), g(56, 19)});
        picture.Fill(Rotated(arrow, c, 90.0f * static_cast<float>(i)), WithAlpha(kBone, 0.6f));
    }
    return picture;
}

// The joystick's thumb: a raised charcoal knob with a bone rim and a blood-red centre.
Picture TouchThumb(int w, int) {
    Picture picture(w, w);
    const Grid g{static_cast<float>(w) / 128.0f};
    const glm::vec2 c = g(64, 64);
    picture.Fill(Circle(c, g(62)), [c, g](glm::vec2 p) {
        // The divisor 124 is the disc's full height, so t goes from 0 at its top edge to 1 at its
        // bottom edge.
        const float t = std::clamp((p.y - c.y) / g(124) + 0.5f, 0.0f, 1.0f);
        return Grain(Mix(kCharcoalLight, kCharcoal, t), p, 41, 0.04f);
    });
    picture.Fill(Ring(c, g(57), g(3.0f)), WithAlpha(kBone, 0.9f));
    picture.Fill(Circle(c, g(12)), WithAlpha(kBlood, 0.9f));
    return picture;
}

// ---- faces and grounds -------------------------------------------------------------------------

// A raised face: charcoal with a worn bone edge and a blood-red lip along the bottom.
Picture Face(int w, int h, float radius) {
    Picture picture(w, h);
    const glm::vec2 c{static_cast<float>(w) * 0.5f, static_cast<float>(h) * 0.5f};
    // Faces are measured in pixels, not on the icon grid, so their margins and lines keep their
    // thickness at any size. This leaves 4 pixels free on each side.
    const glm::vec2 half = c - glm::vec2(4.0f);
    const Shape outline = RoundBox(c, half, radius);
    const float height = static_cast<float>(h);
    picture.Fill(outline,
                 [height](glm::vec2 p) { return Grain(Mix(kCharcoalLight, kCharcoal, p.y / height), p, 31, 0.05f); });
    // The outline ends 4 pixels above the picture's bottom, so the lip is 0.45 of the radius high:
    // 10.8 pixels for a radius of 24. Intersecting with the outline makes it follow the rounded
    // corners.
    picture.Fill(Intersect(outline, HalfPlane({0, height - 4.0f - radius * 0.45f}, {0, -1})), kBlood);
    picture.Fill(
        Cut(RoundBox(c, half - glm::vec2(2.0f), radius - 2.0f), RoundBox(c, half - glm::vec2(5.0f), radius - 5.0f)),
        WithAlpha(kBone, 0.55f));
    return picture;
}

Picture PanelBackground(int w, int h) {
    Picture picture(w, h);
    const glm::vec2 c{static_cast<float>(w) * 0.5f, static_cast<float>(h) * 0.5f};
    const glm::vec2 half = c - glm::vec2(6.0f);
    picture.Fill(RoundBox(c, half, 30.0f), [c, half](glm::vec2 p) {
        // Dividing by the half size makes this 1 at the middle of each side and larger towards the
        // corners, whatever the panel's proportions. The ground thus darkens evenly towards the
        // rim.
        const float edge = glm::length((p - c) / half);
        const float fog = Fractal(p / 60.0f, 41, 4);
        Rgba colour = Mix(kCharcoal, kBlack, Smooth(0.5f, 1.3f, edge));
        // Fog is mixed in after the darkening, so it also lifts the dark rim, by up to 35 percent
        // of the way to the lighter charcoal.
        colour = Mix(colour, kCharcoalLight, fog * 0.35f);
        return Grain(WithAlpha(colour, 0.97f), p, 43, 0.04f);
    });
    picture.Fill(Cut(RoundBox(c, half - glm::vec2(14.0f), 18.0f), RoundBox(c, half - glm::vec2(17.0f), 15.0f)),
                 WithAlpha(kBone, 0.3f));
    // A bar 5 pixels high and 45 percent of the panel's width. It covers y 21.5 to 26.5 and is
    // painted after the frame line at y 20 to 23, so it lies over it.
    picture.Fill(RoundBox({c.x, 24.0f}, {c.x * 0.45f, 2.5f}, 2.0f), WithAlpha(kBlood, 0.9f));
    return picture;
}

Picture BarFrame(int w, int h) {
    Picture picture(w, h);
    const glm::vec2 c{static_cast<float>(w) * 0.5f, static_cast<float>(h) * 0.5f};
    const glm::vec2 half = c - glm::vec2(2.0f);
    // A corner radius equal to half the height turns the ends into half circles.
    picture.Fill(RoundBox(c, half, half.y), WithAlpha(kBlack, 0.92f));
    picture.Fill(Cut(RoundBox(c, half, half.y), RoundBox(c, half - glm::vec2(3.0f), half.y - 3.0f)),
                 WithAlpha(kBone, 0.75f));
    return picture;
}

Picture BarFill(int w, int h) {
    Picture picture(w, h);
    const glm::vec2 c{static_cast<float>(w) * 0.5f, static_cast<float>(h) * 0.5f};
    // The margin of 8 pixels keeps the fill inside BarFrame, whose line ends 5 pixels from the
    // edge, when both are drawn at the same size.
    const glm::vec2 half = c - glm::vec2(8.0f);
    const float height = static_cast<float>(h);
    picture.Fill(RoundBox(c, half, half.y),
                 [height](glm::vec2 p) { return Grain(Mix(kBlood, kBloodDark, p.y / height), p, 53, 0.05f); });
    // The highlight is shortened by `half.y` at each end so that it stops before the round caps,
    // which needs a bar wider than it is high. At a height of 48, `half.y` is 16 and the highlight
    // is centred at y = 16.8.
    picture.Fill(RoundBox({c.x, c.y - half.y * 0.45f}, {half.x - half.y, half.y * 0.18f}, half.y * 0.18f),
                 WithAlpha(kBone, 0.22f));
    return picture;
}

// A house on a hill at night, under a pale moon, in fog.
Picture MenuBackground(int w, int h) {
    Picture picture(w, h);
    const float width = static_cast<float>(w);
    const float height = static_cast<float>(h);
    // The scene is laid out on a 960 by 540 sheet and stretched to the picture. Where a radius is
    // needed, at(0, r).y scales it by height alone, so the moon stays round in other proportions.
    const auto at = [width, height](float x, float y) { return glm::vec2(x * width / 960.0f, y * height / 540.0f); };
    picture.Fill(Everywhere(), [height](glm::vec2 p) {
        return Grain(Mix(Rgba{0.04f, 0.035f, 0.045f, 1}, Rgba{0.14f, 0.1f, 0.11f, 1}, p.y / (height * 0.8f)), p, 61,
                     0.03f);
    });
    // The halo's alpha falls in a straight line from 0.12 at the moon's centre to 0 at the
    // circle's edge, so no rim shows.
    picture.Fill(Circle(at(210, 120), at(0, 130).y), [c = at(210, 120), r = at(0, 130).y](glm::vec2 p) {
        return WithAlpha(kBone, 0.12f * (1.0f - glm::length(p - c) / r));
    });
    picture.Fill(Circle(at(210, 120), at(0, 44).y), WithAlpha(kBone, 0.55f));
    picture.Fill(Everywhere(), [width](glm::vec2 p) {
        // Both divisors come from the width, 0.18 across and 0.08 down, so the fog lies in flat
        // streaks more than twice as wide as high.
        const float fog = Fractal(glm::vec2(p.x / (width * 0.18f), p.y / (width * 0.08f)), 67, 5);
        return WithAlpha(kBone, 0.07f * Smooth(0.45f, 0.9f, fog));
    });
    // The house stands right of the middle, clear of the title and the play button.
    const Shape hill = Union(HalfPlane(at(0, 450), {0, -1}), Circle(at(710, 1150), at(0, 720).y));
    // The walls end at y = 442, a little under the hill's surface, which at 16:9 is near 438.5 at
    // the house's corners and 430 below its middle. The house therefore stands in the ground
    // without a gap.
    const Shape house = Union(
        Polygon({at(600, 442), at(600, 300), at(574, 300), at(710, 196), at(846, 300), at(820, 300), at(820, 442)}),
        Union(RoundBox(at(790, 246), at(24, 96), 0.0f), RoundBox(at(642, 250), at(10, 40), 0.0f)));
    picture.Fill(Union(hill, house), kBlack);
    // The tower's roof: its base matches the top of the tall box, x 766 to 814 at y = 150.
    picture.Fill(Polygon({at(766, 150), at(790, 118), at(814, 150)}), kBlack);
    // The lights must come after the silhouette, which would otherwise cover them.
    for (const glm::vec2 window : {at(650, 342), at(770, 342), at(790, 228)})
        picture.Fill(RoundBox(window, at(13, 17), 1.0f), WithAlpha(kBlood, 0.75f));
    picture.Fill(RoundBox(at(710, 414), at(20, 28), 1.0f), WithAlpha(kBloodDark, 0.9f));
    const glm::vec2 centre{width * 0.5f, height * 0.5f};
    // Painted last so it darkens sky, hill and lights alike. The length is 1 at the middle of each
    // side, giving an alpha of about 0.60, and reaches the full 0.85 in the corners.
    picture.Fill(Everywhere(), [centre](glm::vec2 p) {
        return WithAlpha(kBlack, 0.85f * Smooth(0.55f, 1.25f, glm::length((p - centre) / centre)));
    });
    return picture;
}

// ---- the title ---------------------------------------------------------------------------------

// Five-by-seven letters, rows top to bottom, for the title's words.
const std::array<const char*, 7>* Glyph(char letter) {
    // The patterns are static, so the pointers handed out stay valid after the call. A '1' is a
    // filled cell.
    static const std::array<const char*, 7> h{"10001", "10001", "10001", "11111", "10001", "10001", "10001"};
    static const std::array<const char*, 7> o{"01110", "10001", "10001", "10001", "10001", "10001", "01110"};
    static const std::array<const char*, 7> l{"10000", "10000", "10000", "10000", "10000", "10000", "11111"};
    static const std::array<const char*, 7> w{"10001", "10001", "10001", "10101", "10101", "10101", "01010"};
    static const std::array<const char*, 7> u{"10001", "10001", "10001", "10001", "10001", "10001", "01110"};
    static const std::array<const char*, 7> s{"01111", "10000", "10000", "01110", "00001", "00001", "11110"};
    static const std::array<const char*, 7> e{"11111", "10000", "10000", "11110", "10000", "10000", "11111"};
    switch (letter) {
        case 'H':
            return &h;
        case 'O':
            return &o;
        case 'L':
            return &l;
        case 'W':
            return &w;
        case 'U':
            return &u;
        case 'S':
            return &s;
        case 'E':
            return &e;
        // Letters without a pattern give null; Word skips them but still leaves their space. A new
        // word may need patterns added here.
        default:
            return nullptr;
    }
}

// A word of worn block letters centred on `centreX`, its top at `top`; with `drips`, blood runs
// from the letters' lowest cells.
void Word(Picture& picture, const std::string& word, float centreX, float top, float unit, Rgba colour, bool drips,
          std::uint32_t seed) {
    // Each letter takes five cells and a gap of one, and the last gap is dropped: HOLLOW is 6 * 6
    // - 1 = 35 units wide.
    const float width = (static_cast<float>(word.size()) * 6.0f - 1.0f) * unit;
    const float left = centreX - width * 0.5f;
    std::vector<Shape> cells;
    // Counts the random numbers drawn, and serves as the index of the next one, so the same word
    // and seed give the same drips.
    std::uint32_t drip = 0;
    for (std::size_t i = 0; i < word.size(); ++i) {
        const auto* glyph = Glyph(word[i]);
        if (!glyph) continue;
        for (int row = 0; row < 7; ++row) {
            for (int column = 0; column < 5; ++column) {
                if ((*glyph)[static_cast<std::size_t>(row)][column] != '1') continue;
                const glm::vec2 centre{left + (static_cast<float>(i * 6) + static_cast<float>(column) + 0.5f) * unit,
                                       top + (static_cast<float>(row) + 0.5f) * unit};
                cells.push_back(RoundBox(centre, glm::vec2(unit * 0.5f + 1.0f), 1.0f));  // neighbours merge
                // True for any filled cell with nothing below it, not just for the bottom row: the
                // top bar of an E has such cells too. Testing row 6 first keeps the lookup from
                // going past the last row.
                const bool lowest = row == 6 || (*glyph)[static_cast<std::size_t>(row + 1)][column] != '1';
                // The order of the tests matters, because a number is drawn only for cells that
                // may drip. Drawing it sooner would shift the numbers used by later cells. About
                // four in ten candidates pass.
                if (!drips || !lowest || Hash01(drip++, seed) > 0.4f) continue;
                const float length = unit * (0.8f + 1.8f * Hash01(drip++, seed + 1));
                const glm::vec2 end = centre + glm::vec2(0.0f, unit * 0.5f + length);
                // The run starts at the cell's centre, so it is rooted in the letter, and ends in
                // a drop half as wide again.
                cells.push_back(Segment(centre, end, unit * 0.16f));
                cells.push_back(Circle(end, unit * 0.24f));
            }
        }
    }
    // All cells are joined and painted once. Painting them singly would blend the see-through
    // scratches twice wherever neighbours overlap.
    picture.Fill(UnionAll(std::move(cells)), [colour, unit, seed](glm::vec2 p) {
        const float wear = Fractal(p / (unit * 1.6f), seed + 7, 4);
        // Cells 0.08 units wide and 2.5 units high stretch the noise into thin upright scratches.
        // Measuring in units gives large and small words the same wear.
        const float scratch = Noise(glm::vec2(p.x / (unit * 0.08f), p.y / (unit * 2.5f)), seed + 9);
        const Rgba worn = Mix(colour, colour * 0.7f, Smooth(0.5f, 0.85f, wear));
        return WithAlpha(worn, 1.0f - 0.5f * Smooth(0.78f, 0.95f, scratch));
    });
}

Picture Logo(int w, int h) {
    Picture picture(w, h);
    const float width = static_cast<float>(w);
    // Vertical measures are for a height of 384 and scale with `k`, while horizontal positions
    // follow the width.
    const float k = static_cast<float>(h) / 384.0f;
    // A crooked roof line over the title.
    picture.Fill(Union(Segment({width * 0.5f, 14 * k}, {width * 0.13f, 58 * k}, 5 * k),
                       Segment({width * 0.5f, 14 * k}, {width * 0.87f, 60 * k}, 5 * k)),
                 WithAlpha(kBone, 0.8f));
    picture.Fill(RoundBox({width * 0.7f, 30 * k}, glm::vec2(11, 18) * k, 2 * k), WithAlpha(kBone, 0.8f));
    Word(picture, "HOLLOW", width * 0.5f, 70 * k, 22 * k, kBone, false, 71);
    // The letters end at y = 240 + 7 * 14 = 338. The longest drip adds 2.6 units and its drop
    // 0.24, about 40 in all, so the blood stays inside the height of 384.
    Word(picture, "HOUSE", width * 0.5f, 240 * k, 14 * k, kBlood, true, 73);
    return picture;
}

}  // namespace

// Built on the first call and kept for the program's life, so the reference stays valid. The
// lambdas fix the extra argument, a radius or an on state, to fit the common width and height
// signature.
const std::vector<Recipe>& Recipes() {
    static const std::vector<Recipe> recipes{
        {"logo", Logo},
        {"menu_background", MenuBackground},
        {"panel_background", PanelBackground},
        {"button_face", [](int w, int h) { return Face(w, h, 24.0f); }},
        {"button_tile", [](int w, int h) { return Face(w, h, 30.0f); }},
        {"bar_frame", BarFrame},
        {"bar_fill", BarFill},
        {"icon_music_on", [](int w, int h) { return Music(w, h, true); }},
        {"icon_music_off", [](int w, int h) { return Music(w, h, false); }},
        {"icon_sound_on", [](int w, int h) { return Sound(w, h, true); }},
        {"icon_sound_off", [](int w, int h) { return Sound(w, h, false); }},
        {"icon_lock", Lock},
        {"icon_coin", Coin},
        {"icon_back", Back},
        {"icon_settings", Settings},
        {"icon_info", Info},
        {"icon_play", Play},
        {"touch_stick", TouchStick},
        {"touch_thumb", TouchThumb},
        {"touch_fire", TouchFire},
        {"touch_jump", TouchJump},
        {"touch_crouch", TouchCrouch},
        {"touch_use", TouchUse},
        {"touch_run", TouchRun},
        {"touch_view", TouchView},
        {"touch_pause", TouchPause},
    };
    return recipes;
}

}  // namespace hh::imagegen

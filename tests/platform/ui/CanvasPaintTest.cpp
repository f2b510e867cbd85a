/*
 * Builds small canvases, steps frames through a headless engine and checks the geometry the
 * interface's draw system emits, without a GPU. A typical test makes a canvas and boxes, gives
 * them images or text, calls DrawFrame(), then reads the records in draw->Drawn() and the vertices
 * in draw->CanvasList(). Those two describe the latest frame, so a changed component shows there
 * after another DrawFrame(). Positions are in pixels with y growing upwards, and the expected
 * numbers are worked out by hand from the boxes' centres and sizes. The sprite tests at the end
 * also write PNG files to a temporary folder.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <stb_image_write.h>
#include <unistd.h>

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "UiDrawFixture.h"

namespace hh::test {
namespace {

class CanvasPaintTest : public UiDrawFixture {};

TEST_F(CanvasPaintTest, OnlyWhatIsActiveEnabledAndVisibleIsDrawn) {
    struct Case {
        const char* name;
        // Applied between two frames to a box that was visible in the first one. It gets the
        // canvas, the box and its image because the cases switch drawing off at different levels.
        std::function<void(GameObject& canvas, GameObject& box, Image& image)> hide;
    };
    const Case cases[] = {
        {"inactive object", [](GameObject&, GameObject& box, Image&) { box.SetActive(false); }},
        {"inactive parent",
         [](GameObject& canvas, GameObject& box, Image&) {
             // The box itself stays active and is merely moved under a panel that is switched off,
             // so this case passes if drawing looks at the whole chain of parents and not just at
             // the object's own flag.
             GameObject& panel = MakeBox(canvas, "panel", {500, 500}, {800, 800});
             box.transform.SetParent(&panel.transform, false);
             panel.SetActive(false);
         }},
        {"disabled image", [](GameObject&, GameObject&, Image& image) { image.SetEnabled(false); }},
        {"disabled canvas", [](GameObject& canvas, GameObject&, Image&) { canvas.GetComponent<Canvas>()->SetEnabled(false); }},
        {"inactive canvas", [](GameObject& canvas, GameObject&, Image&) { canvas.SetActive(false); }},
        {"destroyed this frame", [](GameObject&, GameObject& box, Image&) { box.engine().MarkForDestroy(box, 0.0f); }},
        {"transparent", [](GameObject&, GameObject&, Image& image) { image.color.a = 0.0f; }},
        {"empty fill", [](GameObject&, GameObject&, Image& image) { image.SetFillAmount(0.0f); }},
        {"scaled to nothing", [](GameObject&, GameObject& box, Image&) { box.transform.SetLocalScale({0, 0, 1}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases destroy, reparent and disable things, so each one starts over before it builds
        // its own canvas and box. References taken before this call must not be used after it.
        Restart();
        GameObject& canvas = MakeCanvas(*engine, "Canvas");
        GameObject& box = MakeBox(canvas, "box", {400, 400}, {200, 200});
        Image& image = AddImage(box);
        // Without this check a box that was never drawn at all would pass every case below.
        ASSERT_EQ(DrawFrame().size(), 1u) << "visible before it is hidden";

        c.hide(canvas, box, image);
        EXPECT_TRUE(DrawFrame().empty());
        // An empty list of graphics is not enough: vertices could still have been added without a
        // record of them, and this catches that.
        EXPECT_EQ(draw->CanvasList()->VtxBuffer.Size, 0);
    }
}

// The expected list sorts canvases by order and then by creation, and walks each one depth first
// with a parent ahead of its children. So hud (0) comes before late (0) and popup (5) comes last
// although it was made first, and "first child" comes between "first" and "second".
TEST_F(CanvasPaintTest, CanvasesStackBySortingOrderAndTheirObjectsInHierarchyOrder) {
    GameObject& popup = MakeCanvas(*engine, "popup", 5);  // created first, on top
    GameObject& hud = MakeCanvas(*engine, "hud", 0);
    GameObject& late = MakeCanvas(*engine, "late", 0);  // same order as hud, created after it
    AddImage(MakeBox(popup, "popup panel", {500, 500}, {300, 300}));
    GameObject& panel = MakeBox(hud, "panel", {500, 500}, {600, 600});
    AddImage(panel);
    GameObject& first = MakeBox(panel, "first", {100, 100}, {50, 50});
    AddImage(first);
    AddImage(MakeBox(first, "first child", {10, 10}, {10, 10}));
    GameObject& second = MakeBox(panel, "second", {200, 200}, {50, 50});
    AddImage(second);
    // A nested canvas is part of its parent's stack whatever its own sorting order.
    GameObject& nested = MakeBox(panel, "nested", {300, 300}, {50, 50});
    // The value is higher than the popup's 5 on purpose. If it counted, "nested" would be drawn
    // after "popup panel"; the expected list has it right after its sibling "second".
    nested.AddComponent<Canvas>().sortingOrder = 100;
    AddImage(nested);
    AddImage(MakeBox(late, "late panel", {500, 500}, {300, 300}));

    DrawFrame();
    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"panel", "first", "first child", "second", "nested", "late panel",
                                                       "popup panel"}));
    // Later in the list is later in the draw list, which is what puts it on top.
    const auto& drawn = draw->Drawn();
    // Each graphic's vertices must begin where the previous graphic's end, or later. A graphic
    // starting at vertex 4 with 4 vertices allows the next to start at 8 but not at 7. The loop
    // starts at 1 because it looks back one entry.
    for (std::size_t i = 1; i < drawn.size(); ++i) EXPECT_GE(drawn[i].firstVertex, drawn[i - 1].firstVertex + drawn[i - 1].vertexCount);
}

TEST_F(CanvasPaintTest, FillAmountCoversItsShareOfTheRectangleFromItsOrigin) {
    struct Case {
        const char* name;
        FillMethod method;
        // What the number means depends on the method: 0 and 1 are left and right for a horizontal
        // fill, bottom and top for a vertical one, and bottom, right, top and left for 0 to 3 of a
        // radial one.
        int origin;
        float amount;
        // Fractions run from the bottom-left corner, so y 0 is the bottom. For radial fills this
        // is the box around the covered part, which may be larger than the part itself.
        glm::vec2 min, max;  // the part covered, as fractions of the rectangle
    };
    // Radial fills sweep clockwise from their origin: half from the bottom goes through the left
    // side to the top and so covers the left half. The eighth and the quarter from the bottom
    // share the same bounds, because the eighth's triangle already reaches the corner and the
    // centre; the area check is what tells them apart.
    const Case cases[] = {
        {"horizontal from the left", FillMethod::Horizontal, 0, 0.5f, {0, 0}, {0.5f, 1}},
        {"horizontal from the right", FillMethod::Horizontal, 1, 0.25f, {0.75f, 0}, {1, 1}},
        {"vertical from the bottom", FillMethod::Vertical, 0, 0.5f, {0, 0}, {1, 0.5f}},
        {"vertical from the top", FillMethod::Vertical, 1, 0.3f, {0, 0.7f}, {1, 1}},
        {"radial half from the bottom", FillMethod::Radial360, 0, 0.5f, {0, 0}, {0.5f, 1}},
        {"radial half from the right", FillMethod::Radial360, 1, 0.5f, {0, 0}, {1, 0.5f}},
        {"radial half from the top", FillMethod::Radial360, 2, 0.5f, {0.5f, 0}, {1, 1}},
        {"radial half from the left", FillMethod::Radial360, 3, 0.5f, {0, 0.5f}, {1, 1}},
        {"radial quarter from the bottom", FillMethod::Radial360, 0, 0.25f, {0, 0}, {0.5f, 0.5f}},
        {"radial eighth from the bottom", FillMethod::Radial360, 0, 0.125f, {0, 0}, {0.5f, 0.5f}},
    };
    GameObject& canvas = MakeCanvas(*engine, "Canvas");
    Image& gauge = AddImage(MakeBox(canvas, "gauge", {600, 400}, {400, 200}));
    // The gauge's corners, from its centre (600, 400) and half its size (200, 100).
    const Rect rect{{400, 300}, {800, 500}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One gauge serves all the cases, so method, origin and amount are all set again before
        // the frame is drawn.
        gauge.fillMethod = c.method;
        gauge.fillOrigin = c.origin;
        gauge.SetFillAmount(c.amount);
        ASSERT_EQ(DrawFrame().size(), 1u);
        const DrawnGraphic& drawn = draw->Drawn()[0];
        const Rect box = Bounds(drawn);
        // For a quarter from the right, the left edge is expected at 400 + 0.75 * 400 = 700 and
        // the right edge at 800.
        const glm::vec2 expectedMin = rect.min + c.min * rect.Size();
        const glm::vec2 expectedMax = rect.min + c.max * rect.Size();
        EXPECT_NEAR(box.min.x, expectedMin.x, 0.01f);
        EXPECT_NEAR(box.min.y, expectedMin.y, 0.01f);
        EXPECT_NEAR(box.max.x, expectedMax.x, 0.01f);
        EXPECT_NEAR(box.max.y, expectedMax.y, 0.01f);
        // The bounds alone would accept a wrong shape inside the right box. The radial eighth must
        // cover 0.125 * 400 * 200 = 10,000 square pixels, while a filled box with the same bounds
        // would cover 20,000.
        EXPECT_NEAR(CoveredArea(drawn), c.amount * rect.Size().x * rect.Size().y, 1.0f);
    }
}

TEST_F(CanvasPaintTest, TextIsLaidOutInsideItsRectangleAsAligned) {
    struct Case {
        TextAlignment alignment;
        float column, row;  // 0 left / top, 0.5 centre, 1 right / bottom
    };
    const Case cases[] = {
        {TextAlignment::UpperLeft, 0, 0},       {TextAlignment::UpperCenter, 0.5f, 0}, {TextAlignment::UpperRight, 1, 0},
        {TextAlignment::MiddleLeft, 0, 0.5f},   {TextAlignment::MiddleCenter, 0.5f, 0.5f},
        {TextAlignment::MiddleRight, 1, 0.5f},  {TextAlignment::LowerLeft, 0, 1},      {TextAlignment::LowerCenter, 0.5f, 1},
        {TextAlignment::LowerRight, 1, 1},
    };
    constexpr int kSize = 80;
    GameObject& canvas = MakeCanvas(*engine, "Canvas");
    Text& label = AddText(MakeBox(canvas, "label", {960, 540}, {800, 400}), "PLAY", kSize, TextAlignment::UpperLeft);
    // The label's corners, from its centre (960, 540) and half its size (400, 200).
    const Rect rect{{560, 340}, {1360, 740}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        label.alignment = c.alignment;
        ASSERT_EQ(DrawFrame().size(), 1u);
        const DrawnGraphic& drawn = draw->Drawn()[0];
        EXPECT_EQ(drawn.vertexCount, 4 * 4) << "a quad for each letter";
        const Rect box = Bounds(drawn);
        EXPECT_GE(box.min.x, rect.min.x);
        EXPECT_LE(box.max.x, rect.max.x);
        EXPECT_GE(box.min.y, rect.min.y);
        EXPECT_LE(box.max.y, rect.max.y);
        // Where the word sits between the edges; glyph bearings and the descender leave a margin.
        const float slackX = rect.Size().x - box.Size().x;
        // Slack is the room left over once the word's own bounds are taken out. The share of it
        // lying left of or above the word gives the alignment: a word 200 wide in this 800 wide
        // box leaves 600, and centred it starts 300 in, which is 0.5.
        const float slackY = rect.Size().y - box.Size().y;
        EXPECT_NEAR((box.min.x - rect.min.x) / slackX, c.column, 0.05f);
        // Rows count from the top while y grows upwards, so the gap is measured from the upper
        // edges. The tolerance is twice the horizontal one.
        EXPECT_NEAR((rect.max.y - box.max.y) / slackY, c.row, 0.1f);
    }
}

TEST_F(CanvasPaintTest, LongTextWrapsWithinItsRectangleWidth) {
    GameObject& canvas = MakeCanvas(*engine, "Canvas");
    for (const TextAlignment alignment : {TextAlignment::UpperLeft, TextAlignment::MiddleCenter, TextAlignment::LowerRight}) {
        SCOPED_TRACE(static_cast<int>(alignment));
        GameObject& box = MakeBox(canvas, "briefing", {600, 500}, {300, 600});
        const std::string words = "Find the keys before\nthe butcher finds you";
        AddText(box, words, 40, alignment);
        DrawFrame();
        const DrawnGraphic& drawn = *DrawnOf(box);
        const Rect box2 = Bounds(drawn);
        // The box is 300 wide around x 600, so its edges are at 450 and 750.
        EXPECT_GE(box2.min.x, 450.0f);
        EXPECT_LE(box2.max.x, 750.0f);
        EXPECT_GT(box2.Size().y, 3 * 40.0f) << "more lines than the two the text breaks itself into";
        // Spaces and the line break must add no vertices. The text has 17 letters before the break
        // and 18 after it, so 35 quads or 140 vertices are expected.
        const auto letters = std::count_if(words.begin(), words.end(), [](char ch) { return ch != ' ' && ch != '\n'; });
        EXPECT_EQ(drawn.vertexCount, 4 * letters) << "every letter drawn, no blank";
        // The canvas is shared by the three alignments, so this box is switched off before the
        // next one is made in the same place.
        box.SetActive(false);
    }
}

// At rest a glyph covers as many drawable pixels as it has texels in the atlas; anything else is
// a font scaled from another size, and blurred.
TEST_F(CanvasPaintTest, TextIsRasterisedForTheSizeItIsDrawnAt) {
    struct Case {
        const char* name;
        glm::vec2 screen;
        float pixelRatio;
        float scale;  // a pop-in tween's Transform scale
        // Texels for each unit of the draw list's positions. At pixel ratio 2 a unit spans two
        // drawable pixels, so a sharp glyph needs 2. Halfway through the pop-in the glyph keeps
        // the texels of its full size and is drawn at half of it, which also gives 2.
        float texelsPerPixel;
    };
    const Case cases[] = {
        {"1920x1080", {1920, 1080}, 1, 1, 1},         {"1280x720", {1280, 720}, 1, 1, 1},
        {"720x1280", {720, 1280}, 1, 1, 1},           {"2400x1080", {2400, 1080}, 1, 1, 1},
        {"high density 1280x720", {1280, 720}, 2, 1, 2}, {"halfway through a pop-in", {1920, 1080}, 1, 0.5f, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart(c.screen);
        draw->SetPixelRatio(c.pixelRatio);
        GameObject& canvas = MakeCanvas(*engine, "Canvas");
        GameObject& box = MakeBox(canvas, "title", {500, 500}, {900, 300});
        box.transform.SetLocalScale({c.scale, c.scale, 1});
        AddText(box, "W", 100, TextAlignment::MiddleCenter);
        ASSERT_EQ(DrawFrame().size(), 1u);
        const DrawnGraphic& drawn = draw->Drawn()[0];
        const ImDrawVert& topLeft = draw->CanvasList()->VtxBuffer[drawn.firstVertex];
        // The four vertices of a quad go round its corners, so the one two places after the first
        // is diagonally opposite.
        const ImDrawVert& bottomRight = draw->CanvasList()->VtxBuffer[drawn.firstVertex + 2];
        const float pixels = bottomRight.pos.x - topLeft.pos.x;
        // Texture coordinates are fractions of the atlas, so the atlas width turns them into
        // texels. A glyph 60 units wide whose coordinates span 120 texels gives a ratio of 2.
        const float texels = (bottomRight.uv.x - topLeft.uv.x) * static_cast<float>(ImGui::GetIO().Fonts->TexWidth);
        EXPECT_NEAR(texels / pixels, c.texelsPerPixel, 0.01f);
    }
}

TEST_F(CanvasPaintTest, AnchoredElementsStayOnEveryScreenShape) {
    struct Anchor {
        const char* name;
        glm::vec2 anchor;  // also the pivot: the element sits inside its corner or edge
        glm::vec2 offset;
    };
    const Anchor anchors[] = {
        {"top-left", {0, 1}, {40, -40}},   {"top-right", {1, 1}, {-40, -40}},
        {"bottom-left", {0, 0}, {40, 40}}, {"bottom-right", {1, 0}, {-40, 40}},
        {"centre", {0.5f, 0.5f}, {0, 0}},  {"top edge", {0.5f, 1}, {0, -40}},
    };
    for (const glm::vec2 screen : {glm::vec2(1280, 720), glm::vec2(720, 1280), glm::vec2(2400, 1080)}) {
        Restart(screen);
        GameObject& canvas = MakeCanvas(*engine, "Canvas");
        for (const Anchor& a : anchors) {
            GameObject& object = MakeBox(canvas, a.name, {0, 0}, {300, 120});
            auto& rect = *object.GetComponent<RectTransform>();
            // With anchor and pivot equal, the offset is the distance between the element's own
            // corner and the same corner of the screen. That is why the right and top anchors have
            // negative offsets.
            rect.anchorMin = rect.anchorMax = rect.pivot = a.anchor;
            rect.anchoredPosition = a.offset;
            AddImage(object);
        }
        DrawFrame();
        // The loop below checks whatever was drawn, so a missing element would go unnoticed
        // without this count.
        ASSERT_EQ(draw->Drawn().size(), std::size(anchors));
        // The canvas scales by the tighter side of a 1920x1080 reference. On 720x1280 that is
        // min(0.375, 1.185) = 0.375, so a box 300 wide comes out at 112.5 pixels; on 2400x1080 the
        // height decides and the scale is 1.
        const float unit = std::min(screen.x / 1920.0f, screen.y / 1080.0f);
        for (const DrawnGraphic& drawn : draw->Drawn()) {
            SCOPED_TRACE(drawn.object->name + " on " + std::to_string(static_cast<int>(screen.x)) + "x" +
                         std::to_string(static_cast<int>(screen.y)));
            const Rect box = Bounds(drawn);
            EXPECT_GE(box.min.x, 0.0f);
            EXPECT_GE(box.min.y, 0.0f);
            EXPECT_LE(box.max.x, screen.x);
            EXPECT_LE(box.max.y, screen.y);
            EXPECT_NEAR(box.Size().x, 300 * unit, 0.01f) << "canvas units scale with the screen";
            // Its corner keeps its margin from the screen's corner, whatever the screen's shape.
            const glm::vec2 anchor = drawn.object->GetComponent<RectTransform>()->anchorMin;
            // The anchor picks the matching point of the drawn box: (0, 0) its lower left, (1, 1)
            // its upper right, (0.5, 0.5) its centre. For top-right on 1280x720 the scale is 2/3,
            // so that point belongs at (1280 - 26.67, 720 - 26.67).
            const glm::vec2 corner = box.min + anchor * box.Size();
            const glm::vec2 expected = anchor * screen + drawn.object->GetComponent<RectTransform>()->anchoredPosition * unit;
            EXPECT_NEAR(corner.x, expected.x, 0.01f);
            EXPECT_NEAR(corner.y, expected.y, 0.01f);
        }
    }
}

TEST_F(CanvasPaintTest, TransformScaleShrinksTheElementAndItsContentsAboutThePivot) {
    GameObject& canvas = MakeCanvas(*engine, "Canvas");
    GameObject& popup = MakeBox(canvas, "popup", {960, 540}, {600, 400});
    AddImage(popup);
    // (300, 200) is the middle of the 600x400 popup, so the label shares the popup's centre at x
    // 960 and must stay there when the popup shrinks.
    GameObject& label = MakeBox(popup, "label", {300, 200}, {400, 100});
    AddText(label, "WIN", 60, TextAlignment::MiddleCenter);
    DrawFrame();
    // Measured and kept before the popup is scaled, since the next frame replaces what was drawn.
    const Rect fullText = Bounds(*DrawnOf(label));

    popup.transform.SetLocalScale({0.5f, 0.5f, 1});
    DrawFrame();
    const Rect face = Bounds(*DrawnOf(popup));
    // Half of 600x400 is 300x200, which around the unmoved centre (960, 540) gives 810 to 1110 by
    // 440 to 640.
    EXPECT_NEAR(face.min.x, 810, 0.01f);
    EXPECT_NEAR(face.max.x, 1110, 0.01f);
    EXPECT_NEAR(face.min.y, 440, 0.01f);
    EXPECT_NEAR(face.max.y, 640, 0.01f);
    const Rect halfText = Bounds(*DrawnOf(label));
    EXPECT_NEAR(halfText.Size().x, fullText.Size().x * 0.5f, 2.0f);
    EXPECT_NEAR(halfText.Center().x, 960, 2.0f);
}

TEST_F(CanvasPaintTest, ButtonFacesAreRoundedAndShowTheirState) {
    GameObject& canvas = MakeCanvas(*engine, "Canvas");
    GameObject& object = MakeBox(canvas, "play", {500, 500}, {300, 100});
    AddImage(object, {0.2f, 0.4f, 0.6f, 1.0f});
    Button& button = object.AddComponent<Button>();
    // Draws a new frame before reading the face's first vertex, so a change to the input or the
    // button is seen by calling this. The Covers() checks that follow a call look at the frame it
    // drew.
    const auto colour = [&] {
        DrawFrame();
        return ImGui::ColorConvertU32ToFloat4(draw->CanvasList()->VtxBuffer[DrawnOf(object)->firstVertex].col);
    };

    const ImVec4 plain = colour();
    EXPECT_NEAR(plain.z, 0.6f, 0.01f);
    // The face spans 350-650 by 450-550; its corners are cut on a radius of 12.
    EXPECT_TRUE(Covers(*DrawnOf(object), {500, 500}));
    // One pixel inside the middle of the left edge, where the rounding must take nothing away.
    EXPECT_TRUE(Covers(*DrawnOf(object), {351, 500}));
    // The arc's centre is 12 in from both sides, at (362, 462). This point is 11 away from it on
    // both axes, about 15.6 in all, and so lies outside the radius.
    EXPECT_FALSE(Covers(*DrawnOf(object), {351, 451}));
    EXPECT_FALSE(Covers(*DrawnOf(object), {649, 549}));

    input->PointerDown({500, 500});
    const ImVec4 pressed = colour();
    // Blue is compared because it is the face's strongest channel: from 0.6 it must fall below
    // about 0.54.
    EXPECT_LT(pressed.z, plain.z * 0.9f);
    input->PointerUp();
    EXPECT_NEAR(colour().z, plain.z, 0.01f);

    button.interactable = false;
    EXPECT_LT(colour().w, 0.75f) << "a button out of use fades";

    button.interactable = true;
    button.cornerRadius = 0;
    DrawFrame();
    // The same point that the rounded corner left out is covered once the radius is 0.
    EXPECT_TRUE(Covers(*DrawnOf(object), {351, 451}));
}

// Adds a temporary folder for sprite files and a way to find which texture a graphic was drawn
// with.
class SpriteTextureTest : public UiDrawFixture {
protected:
    // The folder exists only if a test wrote a file to it; remove_all() does nothing when it is
    // absent.
    ~SpriteTextureTest() override { std::filesystem::remove_all(folder); }

    // Writes a 2x2 RGBA image with red and green in the top row, blue and white in the bottom one,
    // and returns its path. A row takes 2 * 4 = 8 bytes.
    std::string WritePng(const std::string& name) {
        std::filesystem::create_directories(folder);
        const unsigned char pixels[2 * 2 * 4] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
        const std::string path = (folder / name).string();
        stbi_write_png(path.c_str(), 2, 2, 4, pixels, 2 * 4);
        return path;
    }

    // The texture the draw command covering a graphic's first index samples.
    std::uintptr_t TextureOf(const DrawnGraphic& drawn) const {
        // A draw command owns the indices from IdxOffset up to but not including IdxOffset +
        // ElemCount. With offset 6 and 12 elements it covers 6 to 17, and a graphic whose first
        // index is 18 belongs to a later command.
        for (const ImDrawCmd& cmd : draw->CanvasList()->CmdBuffer)
            if (static_cast<int>(cmd.IdxOffset) <= drawn.firstIndex &&
                drawn.firstIndex < static_cast<int>(cmd.IdxOffset + cmd.ElemCount))
                return reinterpret_cast<std::uintptr_t>(cmd.GetTexID());
        // Reached when no command covers the index.
        return UiTextures::kNone;
    }

    // The process id keeps test processes running at the same time out of each other's folders.
    std::filesystem::path folder = std::filesystem::temp_directory_path() / ("hh_uidraw_" + std::to_string(::getpid()));
};

TEST_F(SpriteTextureTest, ASpriteDrawsWithItsTextureAndAnUnreadableOneAsAPlainRectangle) {
    GameObject& canvas = MakeCanvas(*engine, "Canvas");
    GameObject& plain = MakeBox(canvas, "plain", {100, 100}, {100, 100});
    AddImage(plain).sprite = MakeSprite("plain");
    GameObject& textured = MakeBox(canvas, "textured", {300, 100}, {100, 100});
    AddImage(textured).sprite = MakeSprite("key", WritePng("key.png"), {2, 2});
    GameObject& missing = MakeBox(canvas, "missing", {500, 100}, {100, 100});
    // This file is never written, so loading it has to fail.
    AddImage(missing).sprite = MakeSprite("lost", (folder / "lost.png").string());
    DrawFrame();
    // The second frame gives a failed load the chance to be reported again, which the log count at
    // the end would show.
    DrawFrame();

    EXPECT_EQ(TextureOf(*DrawnOf(plain)), UiTextures::kFontAtlas);
    // Plain shapes sample the font atlas, so a loaded sprite must have an id above the atlas's
    // own.
    EXPECT_GT(TextureOf(*DrawnOf(textured)), UiTextures::kFontAtlas);
    const ImDrawVert& corner = draw->CanvasList()->VtxBuffer[DrawnOf(textured)->firstVertex];
    EXPECT_EQ(corner.uv.x, 0.0f);
    EXPECT_EQ(corner.uv.y, 0.0f);
    // The graphic is still drawn, in the way of a sprite without a file.
    EXPECT_EQ(TextureOf(*DrawnOf(missing)), UiTextures::kFontAtlas);
    EXPECT_EQ(log.Count("lost.png"), 1) << "reported once, not every frame";
}

}  // namespace
}  // namespace hh::test

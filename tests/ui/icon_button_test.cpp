// SPDX-License-Identifier: Apache-2.0
#include "ui/icon_button.h"

#include <QApplication>
#include <QEnterEvent>
#include <QHelpEvent>
#include <QImage>
#include <QTest>
#include <QStyle>
#include <QStyleFactory>
#include <QToolTip>
#include <QVBoxLayout>
#include <cstdlib>
#include <memory>
#include <ostream>

#include <gtest/gtest.h>

#include "ui/contrast.h"
#include "ui/icons.h"

// Readable colours in failure messages.
void PrintTo(const QColor& c, std::ostream* os)
{
    *os << c.name().toStdString();
}

namespace vantor::ui {
namespace {

// Face, light edge, dark edge and text all differ, so an exact pixel comparison shows which of
// them was painted at a spot.
const QColor ButtonFace(0xf0, 0xf0, 0xf0);
const QColor Highlight(0xff, 0xff, 0xff);
const QColor Shadow(0xa0, 0xa0, 0xa0);
const QColor Text(0x00, 0x00, 0x00);
// Its channels lie far apart (100, 180, 255), so it can't be taken for one of the greys above. Its
// hue is about 209, which the dark-palette checks compare against.
const QColor HoverColour(100, 180, 255);

// The colours go into all three groups because a button that isn't in the active window, or is
// disabled, takes its colours from another group than Active. Disabled gets black button text too,
// so the grey that the disabled test looks for can't come from this palette's ButtonText.
QPalette TestPalette()
{
    QPalette pal;
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        pal.setColor(group, QPalette::Button, ButtonFace);
        pal.setColor(group, QPalette::Light, Highlight);
        pal.setColor(group, QPalette::Dark, Shadow);
        pal.setColor(group, QPalette::ButtonText, Text);
        pal.setColor(group, QPalette::Window, ButtonFace);
    }
    return pal;
}

// The button as the main window has it: 72 x 38 pixels, icon and caption.
struct Button {
    IconButton widget{"Refresh"};

    // The widget is never shown. It gets its full size here, and grab() in Render() paints it
    // offscreen, so a test needs no window or event loop to look at its pixels.
    explicit Button(int iconId = icon_id::Refresh)
    {
        widget.setPalette(TestPalette());
        widget.SetIconId(iconId);
        widget.resize(72, 38);
    }
    // The events go straight to the widget, so the real pointer's place plays no part. sendEvent()
    // returns after the widget has handled the event, and a Render() right after it sees the new
    // state.
    void Hover(bool over)
    {
        if (over) {
            QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
            QApplication::sendEvent(&widget, &enter);
        } else {
            QEvent leave(QEvent::Leave);
            QApplication::sendEvent(&widget, &leave);
        }
    }
    // In device-independent pixels whatever the screen's pixel ratio: one
    // image pixel per logical pixel, sampled at its centre.
    QImage Render() { return Logical(widget.grab().toImage()); }
    // Static, so that the focus test can use it on a button that is not in this struct. RGB32
    // carries no alpha, which leaves plain colours for exact comparison.
    static QImage Logical(const QImage& grabbed)
    {
        QImage image = grabbed.convertToFormat(QImage::Format_RGB32);
        const qreal ratio = image.devicePixelRatio();
        if (ratio == 1.0) return image;
        QImage logical((QSizeF(image.size()) / ratio).toSize(), QImage::Format_RGB32);
        for (int y = 0; y < logical.height(); ++y) {
            for (int x = 0; x < logical.width(); ++x) {
                // The half picks the middle of the logical pixel. At a ratio of 2, a 144 x 76 grab
                // becomes 72 x 38, and x = 10 reads device column 10.5 * 2 = 21; the last one, x =
                // 71, reads 143 and stays inside.
                const auto px = static_cast<int>((x + 0.5) * ratio);
                const auto py = static_cast<int>((y + 0.5) * ratio);
                logical.setPixel(x, y, image.pixel(px, py));
            }
        }
        return logical;
    }
};

QColor At(const QImage& image, int x, int y)
{
    return image.pixelColor(x, y);
}

// The limit is inclusive and holds for each channel by itself: with 8, a channel of 240 matches
// 232 but not 231, and one channel too far off is enough to fail.
bool Near(const QColor& a, const QColor& b, int tolerance = 8)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

// Neighbouring channels are compared, so red and blue may lie up to 24 apart. HoverColour fails at
// once, with 180 - 100 = 80.
bool IsGrey(const QColor& c)
{
    return std::abs(c.red() - c.green()) <= 12 && std::abs(c.green() - c.blue()) <= 12;
}

// The two NoColour states are those in which SetHoverBackground() is not called; the others have a
// hover colour set even where it must not show.
enum class State { Rest, HoverNoColour, Hover, Pressed, PressedNoColour, DisabledUnderPointer, DefaultWithFocusFlag };

TEST(IconButton, EdgeAndBackgroundInEachState)
{
    struct Case {
        State state;
        const char* name;
        QColor background;
        QColor topLeft;      // top and left edge
        QColor bottomRight;  // bottom and right edge
    };
    const Case cases[] = {
        {State::Rest, "rest: flat, no edge", ButtonFace, ButtonFace, ButtonFace},
        {State::Hover, "pointer over: raised", HoverColour, Highlight, Shadow},
        {State::HoverNoColour, "pointer over, no colour set: button face", ButtonFace, Highlight, Shadow},
        {State::Pressed, "pressed: sunken", HoverColour, Shadow, Highlight},
        {State::PressedNoColour, "pressed, no colour set", ButtonFace, Shadow, Highlight},
        {State::DisabledUnderPointer, "disabled: flat whatever the pointer", ButtonFace, ButtonFace, ButtonFace},
        {State::DefaultWithFocusFlag, "default button: no frame", ButtonFace, ButtonFace, ButtonFace},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Button b;
        // Rest, disabled and default get the colour as well, so a plain face there proves that the
        // button holds the colour back, not that it had none.
        if (c.state != State::HoverNoColour && c.state != State::PressedNoColour) b.widget.SetHoverBackground(HoverColour);
        switch (c.state) {
        case State::Rest:
            break;
        case State::Hover:
        case State::HoverNoColour:
            b.Hover(true);
            break;
        case State::Pressed:
        case State::PressedNoColour:
            b.Hover(true);
            // setDown() gives the pressed look without a mouse press and without emitting
            // clicked().
            b.widget.setDown(true);
            break;
        case State::DisabledUnderPointer:
            // The pointer enters while the button is still enabled, so this covers a button that
            // is disabled under the pointer.
            b.Hover(true);
            b.widget.setEnabled(false);
            break;
        case State::DefaultWithFocusFlag:
            // Only the default flag is set; the button is in no active window and has no keyboard
            // focus, so a frame here could come from the flag alone.
            b.widget.setDefault(true);
            break;
        }
        const QImage image = b.Render();
        const int w = image.width();
        const int h = image.height();
        // Inside the edge, in a corner the icon and caption leave free.
        EXPECT_EQ(At(image, w - 3, 2), c.background);
        // The edges are sampled at their middles, away from the corners where the light and dark
        // lines meet. For 72 x 38 these are (36, 0), (0, 19), (36, 37) and (71, 19).
        EXPECT_EQ(At(image, w / 2, 0), c.topLeft) << "top";
        EXPECT_EQ(At(image, 0, h / 2), c.topLeft) << "left";
        EXPECT_EQ(At(image, w / 2, h - 1), c.bottomRight) << "bottom";
        EXPECT_EQ(At(image, w - 1, h / 2), c.bottomRight) << "right";
        // One pixel thin.
        EXPECT_EQ(At(image, w / 2, 1), c.background) << "below the top edge";
        EXPECT_EQ(At(image, w - 2, h / 2), c.background) << "left of the right edge";
    }
}

TEST(IconButton, PressedContentMovesOnePixelDownAndRight)
{
    Button rest;
    Button pressed;
    // No hover colour is set, so the face stays the same in both pictures and the content's shift
    // is the difference left inside the edge.
    pressed.Hover(true);
    pressed.widget.setDown(true);
    const QImage a = rest.Render();
    const QImage b = pressed.Render();

    int differing = 0;
    // The bounds keep the raised or sunken edge out of the comparison. With a height of 38, y runs
    // from 1 to 35, and the pressed picture is read up to row 36, the last one above the bottom
    // edge.
    for (int y = 1; y + 2 < a.height(); ++y) {
        for (int x = 1; x + 2 < a.width(); ++x) {
            ASSERT_EQ(At(b, x + 1, y + 1), At(a, x, y)) << "at " << x << "," << y;
            // Two blank faces would also match when shifted, so this counts the pixels that change
            // when the pictures are compared in place.
            if (At(b, x, y) != At(a, x, y)) ++differing;
        }
    }
    EXPECT_GT(differing, 0) << "nothing drawn to move";
}

// The bounding box of the pixels in [left, right) that differ from the
// background.
QRect Ink(const QImage& image, int left, int right, const QColor& background, int tolerance)
{
    // Uniting a null rectangle with another gives the other, so the first differing pixel starts
    // the box. If none differs the box stays empty, which the callers check before they use its
    // position.
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = left; x < right; ++x) {
            if (!Near(At(image, x, y), background, tolerance)) box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

TEST(IconButton, IconAtTheLeftCentredAndCaptionCentredInTheRest)
{
    struct Case {
        QSize size;
        const char* text;
    };
    const Case cases[] = {
        {{72, 38}, "Scan"},
        {{112, 37}, "Suggest settings"},
        {{75, 24}, "OK"},  // lower than the icon's standard size: the icon shrinks to fit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The icon goes in through the constructor; text and size then replace the defaults before
        // any rectangle is asked for, as both rectangles depend on the size.
        Button b(icon_id::Ok);
        b.widget.setText(c.text);
        b.widget.resize(c.size);
        const QRect icon = b.widget.iconRect();
        const QRect caption = b.widget.captionRect();
        EXPECT_EQ(icon.left(), IconButton::IconMargin);
        // Two pixels stay free above and below: a height of 24 allows an icon of at most 24 - 4 =
        // 20 pixels.
        EXPECT_EQ(icon.width(), std::min(IconButton::StandardIconSize, c.size.height() - 4));
        // QRect::right() is the last column inside the rectangle, so right() + 1 means that the
        // caption starts directly beside the icon with no gap or overlap.
        EXPECT_EQ(caption.left(), icon.right() + 1);
        EXPECT_EQ(caption.right(), c.size.width() - 1 - IconButton::IconMargin);

        const QImage image = b.Render();
        const QRect iconInk = Ink(image, 0, caption.left(), ButtonFace, 8);
        ASSERT_FALSE(iconInk.isEmpty());
        EXPECT_GE(iconInk.left(), icon.left());
        // Rows count from 0, so a height of 38 has its middle at 18.5 and one of 37 at 18. The
        // slack takes up the rounding of QRect::center() and a glyph that isn't quite symmetrical.
        EXPECT_NEAR(iconInk.center().y(), (c.size.height() - 1) / 2.0, 1.5) << "icon centred vertically";

        // The high tolerance keeps only strong text pixels, so the faint smoothed rims of letters
        // don't widen the box. The icon above is measured with 8 to catch its light parts too.
        const QRect textInk = Ink(image, caption.left(), c.size.width(), ButtonFace, 96);
        ASSERT_FALSE(textInk.isEmpty());
        EXPECT_NEAR((textInk.left() + textInk.right()) / 2.0, (caption.left() + caption.right()) / 2.0, 1.5)
            << "caption centred across the space right of the icon";
        // Looser than across, because the height of the ink depends on the letters: the g in
        // "Suggest settings" reaches below the line, while "OK" does not.
        EXPECT_NEAR((textInk.top() + textInk.bottom()) / 2.0, (c.size.height() - 1) / 2.0, 2.0);
    }
}

TEST(IconButton, DisabledDrawsIconAndCaptionGreyed)
{
    Button enabled(icon_id::Refresh);
    Button disabled(icon_id::Refresh);
    disabled.widget.setEnabled(false);
    const QImage on = enabled.Render();
    const QImage off = disabled.Render();
    const QRect icon = enabled.widget.iconRect();
    const QRect caption = enabled.widget.captionRect();

    // One coloured pixel is enough to set the first flag, and one is enough to clear the second.
    // Both are needed: an icon that was grey from the start would pass the second check without
    // being greyed.
    bool colourful = false;
    bool greyOnly = true;
    for (int y = icon.top(); y <= icon.bottom(); ++y) {
        for (int x = icon.left(); x <= icon.right(); ++x) {
            colourful = colourful || !IsGrey(At(on, x, y));
            greyOnly = greyOnly && IsGrey(At(off, x, y));
        }
    }
    EXPECT_TRUE(colourful) << "the enabled icon has colour to lose";
    EXPECT_TRUE(greyOnly) << "the disabled icon is grey";

    int textPixels = 0;
    for (int y = caption.top(); y <= caption.bottom(); ++y) {
        for (int x = caption.left(); x <= caption.right(); ++x) {
            // Counts the solid cores of the letters, up to 40 per channel; smoothed rims are
            // lighter and don't count. The same measure must find nothing in the disabled picture.
            if (Near(At(on, x, y), Text, 40)) ++textPixels;
            EXPECT_FALSE(Near(At(off, x, y), Text, 40)) << "button-text colour at " << x << "," << y;
        }
    }
    EXPECT_GT(textPixels, 0);
    // A caption that wasn't drawn at all would pass the check above, so something must still stand
    // out from the face by more than 24 in some channel.
    EXPECT_FALSE(Ink(off, caption.left(), caption.right(), ButtonFace, 24).isEmpty()) << "caption still shown";
}

// The focus frame shows once the keyboard has moved the focus in the
// window, whatever the style; a click alone leaves the button as it was.
TEST(IconButton, KeyboardFocusDrawsAFrameInEveryStyle)
{
    const QStringList styles = QStyleFactory::keys();
    // With no styles the loop below would check nothing and still pass.
    ASSERT_FALSE(styles.isEmpty());
    for (const QString& styleName : styles) {
        SCOPED_TRACE(styleName.toStdString());
        // Declared before the window so that it is destroyed after it: setStyle() does not take
        // ownership, and the button must not outlive the style it uses.
        std::unique_ptr<QStyle> style(QStyleFactory::create(styleName));
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* other = new QPushButton("other", &window);
        auto* button = new IconButton("Quit", &window);
        layout->addWidget(other);
        layout->addWidget(button);
        button->setStyle(style.get());
        button->setPalette(TestPalette());
        button->SetIconId(icon_id::Quit);
        button->setFixedSize(74, 38);
        window.show();
        QApplication::setActiveWindow(&window);
        // hasFocus() is true only in the active window, so the focus checks below can't start
        // before this.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

        other->setFocus(Qt::MouseFocusReason);
        // The reference picture, taken while the other button has the focus. Later grabs are
        // compared with it as they are, since widget and size stay the same.
        const QImage unfocused = button->grab().toImage();
        button->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(button->hasFocus());
        EXPECT_FALSE(button->showsFocusFrame());
        EXPECT_EQ(button->grab().toImage(), unfocused) << "a click shows no frame";

        // The focus goes back by a mouse reason, so that the Tab that follows is the first
        // keyboard move in this window.
        other->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(other, Qt::Key_Tab);
        ASSERT_TRUE(button->hasFocus());
        EXPECT_TRUE(button->showsFocusFrame());
        const QImage focused = Button::Logical(button->grab().toImage());
        // Dotted along the top and the bottom, inside the edge.
        for (const int y : {2, button->height() - 3}) {
            int dots = 0;
            for (int x = 2; x < button->width() - 2; ++x) dots += At(focused, x, y) == Text ? 1 : 0;
            EXPECT_GE(dots, (button->width() - 4) / 3) << "row " << y;
            EXPECT_LE(dots, (button->width() - 4) * 2 / 3) << "row " << y << ": dotted, not solid";
        }

        // Tab moves the focus on to the other button, so the frame must vanish although the last
        // focus change came from the keyboard.
        QTest::keyClick(button, Qt::Key_Tab);
        EXPECT_FALSE(button->hasFocus());
        EXPECT_EQ(button->grab().toImage(), unfocused) << "the frame goes with the focus";
    }
}

TEST(IconButton, TooltipShowsTheCaptionUnlessGivenOne)
{
    QWidget window;
    auto* button = new IconButton("&Quit", &window);
    button->setGeometry(10, 10, 74, 38);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    // Sends the request that Qt makes when the pointer rests on a widget, without waiting for that
    // delay.
    const auto askForHelp = [button] {
        QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), button->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(button, &help);
    };
    askForHelp();
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), "Quit") << "without the access-key mark";

    // From here on the button has a text of its own, which must win over the caption.
    button->setToolTip("Leave the tool");
    askForHelp();
    EXPECT_EQ(QToolTip::text(), "Leave the tool");
    // The tip belongs to the whole application, not to this window, so it is put away before other
    // tests run.
    QToolTip::hideText();
    EXPECT_EQ(button->cursor().shape(), Qt::ArrowCursor);
}

// Light palettes keep the chosen hover colour exactly, as their dark text
// reads well on it; under a dark palette's light text the button darkens
// it, keeping its hue, until the caption reads well.
TEST(IconButton, HoverColourStaysInLightPalettesAndReadsWellInDarkOnes)
{
    struct Case {
        const char* name;
        QColor button;
        QColor text;
        bool dark;
    };
    // standardPalette() returns by value, so the palette stays good after the temporary pointer
    // deletes the style at the end of this statement.
    const QPalette fusion = std::unique_ptr<QStyle>(QStyleFactory::create("Fusion"))->standardPalette();
    const Case cases[] = {
        {"the classic grey", ButtonFace, Text, false},
        {"white with dark grey text", QColor(0xff, 0xff, 0xff), QColor(0x33, 0x33, 0x33), false},
        {"Fusion's own", fusion.color(QPalette::Button), fusion.color(QPalette::ButtonText), false},
        {"dark grey with white text", QColor(0x35, 0x35, 0x35), QColor(0xff, 0xff, 0xff), true},
        {"near black with light grey text", QColor(0x2d, 0x2d, 0x2d), QColor(0xdc, 0xdc, 0xdc), true},
        {"black with dim grey text", QColor(0x20, 0x20, 0x20), QColor(0xbb, 0xbb, 0xbb), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Button b;
        QPalette pal = TestPalette();
        for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            pal.setColor(group, QPalette::Button, c.button);
            pal.setColor(group, QPalette::Window, c.button);
            pal.setColor(group, QPalette::ButtonText, c.text);
        }
        b.widget.setPalette(pal);
        b.widget.SetHoverBackground(HoverColour);
        b.Hover(true);
        // The same free corner inside the edge as in the state test: it shows the background as
        // painted, not the colour as set.
        const QColor shown = At(b.Render(), b.widget.width() - 3, 2);
        if (!c.dark) {
            EXPECT_EQ(shown, HoverColour);
            continue;
        }
        EXPECT_GE(ContrastRatio(shown, c.text), ReadableContrast) << shown.name().toStdString();
        EXPECT_NEAR(shown.hslHue(), HoverColour.hslHue(), 3) << "still the same blue";
        // The two contrast checks close in on the result from both sides: the first fails if the
        // colour is still too light for the caption, this one if it was darkened further than
        // about the limit, for instance to black.
        EXPECT_LT(ContrastRatio(shown, c.text), ReadableContrast + 0.5) << "no darker than it needs";
    }
}

TEST(IconButton, HoverColourTakesEffectAtTheNextPaintOnly)
{
    Button b;
    b.Hover(true);
    const QImage before = b.Render();
    EXPECT_EQ(At(before, b.widget.width() - 3, 2), ButtonFace);
    // The colour is set with the pointer already over the button, so no new enter event may be
    // needed for it to show.
    b.widget.SetHoverBackground(HoverColour);
    EXPECT_EQ(b.widget.hoverBackground(), HoverColour);
    EXPECT_EQ(At(b.Render(), b.widget.width() - 3, 2), HoverColour);
    // The colour stays set after the pointer leaves; the plain face must come back all the same.
    b.Hover(false);
    EXPECT_EQ(At(b.Render(), b.widget.width() - 3, 2), ButtonFace) << "the pointer left";
}

// At a pixel ratio of 2 the edge is two device pixels with no blending, and
// the icon is drawn from its vector source, not a 1x picture blown up.
TEST(IconButton, SharpOnADenseScreen)
{
    Button b;
    b.widget.SetHoverBackground(HoverColour);
    b.Hover(true);
    // Not Render(), which would reduce the picture to logical pixels and lose the detail this test
    // looks at.
    const QImage image = b.widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal ratio = image.devicePixelRatio();
    if (ratio < 2.0) GTEST_SKIP() << "runs with QT_SCALE_FACTOR=2";

    const int midX = image.width() / 2;
    // Rows here are device pixels. At a ratio of 2 the 38-pixel button has 76 of them: 0 and 1 are
    // the light edge and 2 is background, and from the bottom 74 is the dark edge and 73
    // background.
    EXPECT_EQ(At(image, midX, 0), Highlight);
    EXPECT_EQ(At(image, midX, 1), Highlight);
    EXPECT_EQ(At(image, midX, 2), HoverColour);
    EXPECT_EQ(At(image, midX, image.height() - 2), Shadow);
    EXPECT_EQ(At(image, midX, image.height() - 3), HoverColour);

    const QRect icon = b.widget.iconRect();
    int finer = 0;
    for (int y = icon.top(); y <= icon.bottom(); ++y) {
        for (int x = icon.left(); x <= icon.right(); ++x) {
            // iconRect() is in logical pixels, so each one covers a block of four device pixels:
            // (5, 7) covers (10, 14) to (11, 15). A picture enlarged by repeating pixels has four
            // equal ones in every block and counts nothing.
            const QColor c = At(image, 2 * x, 2 * y);
            if (At(image, 2 * x + 1, 2 * y) != c || At(image, 2 * x, 2 * y + 1) != c ||
                At(image, 2 * x + 1, 2 * y + 1) != c) {
                ++finer;
            }
        }
    }
    EXPECT_GT(finer, icon.width()) << "detail finer than a logical pixel";
}

}  // namespace
}  // namespace vantor::ui

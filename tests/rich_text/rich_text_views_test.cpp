/*
 * Checks the rich text views inside a real shown window: text goes in as Markdown, HTML or plain
 * text, and the tests read back what was laid out, clicked, copied or dropped. Clicks are sent to
 * a view's viewport at a point found from the text itself, and the address a link opens ends in a
 * recording launcher held by the fixture. That launcher is registered in the service locator
 * before a test body runs and the locator is reset after it. Tests that measure or click first
 * wait for `showReady`, because positions and heights depend on the window's layout. Two tests
 * leave the views out and drive `SafeTextDocument` directly, to see what it loads by itself.
 */
#include "core/common/rich_text/markdown_document.h"
#include "core/common/rich_text/safe_text_document.h"
#include "core/common/widgets/v_html_widget.h"
#include "core/common/widgets/v_markdown.h"
#include "core/common/widgets/v_text_button.h"
#include "core/common/widgets/v_truncate_text.h"
#include "core/utils/image_decoding.h"
#include "dependency_injection/service_locator.h"
#include "fakes/recording_url_launcher.h"
#include "themed_window.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>

#include <gtest/gtest.h>

namespace velmora {
namespace {

// The launcher goes into the global service locator, so a test that needs another one must replace
// it there. Windows are locals of the test bodies and are therefore destroyed before `TearDown`
// empties the locator.
class RichTextViews : public ::testing::Test {
protected:
    void SetUp() override { sl().registerSingleton<UrlLauncher>(launcher); }
    void TearDown() override { sl().reset(); }

    // Shared with the locator so that a test can read `opened` after a click. GoogleTest builds a
    // new fixture for each test, which makes the list start empty each time.
    std::shared_ptr<test::RecordingUrlLauncher> launcher = std::make_shared<test::RecordingUrlLauncher>();
};

// Where the first character of `text` is drawn inside the view's viewport.
QPoint pointOf(RichTextView& view, const QString& text)
{
    // The search starts at the top of the document and ignores case, so `text` must not occur
    // earlier in the passage than the place meant.
    const QTextCursor found = view.document()->find(text);
    // A fatal assertion cannot be used in a function that returns a value. A missing text is
    // reported here and the function still returns a point.
    EXPECT_FALSE(found.isNull()) << text.toStdString();
    QTextCursor at(view.document());
    // One position further than the start puts the cursor between the first and second characters.
    // At the start itself the point would lie on the border with the character before, which may
    // be outside the link.
    at.setPosition(found.selectionStart() + 1);
    // `cursorRect` answers in viewport coordinates, which is why the clicks go to `viewport()` and
    // not to the view.
    return view.cursorRect(at).center();
}

TEST_F(RichTextViews, ClickingAMarkdownLinkOpensItThroughTheLauncher)
{
    test::ThemedWindow window;
    auto* markdown = window.add(new VMarkdown(
        QStringLiteral("Read [the guide](https://example.org/guide) or [this](javascript:alert(1)) first."), std::nullopt,
        &window));
    ASSERT_TRUE(window.showReady());
    QTest::mouseClick(markdown->viewport(), Qt::LeftButton, {}, pointOf(*markdown, QStringLiteral("the guide")));
    // Fatal, because `front()` on the next line must not be called on an empty list.
    ASSERT_EQ(launcher->opened.size(), 1);
    EXPECT_EQ(launcher->opened.front(), QUrl(QStringLiteral("https://example.org/guide")));
    // A link to anything but a web or mail address is refused by the launcher's guard.
    QTest::mouseClick(markdown->viewport(), Qt::LeftButton, {}, pointOf(*markdown, QStringLiteral("this")));
    // Still the one address from the first click: the second click added nothing.
    EXPECT_EQ(launcher->opened.size(), 1);
    // The view is as tall as its text.
    EXPECT_EQ(markdown->height(), markdown->heightForWidth(markdown->width()));
}

TEST_F(RichTextViews, AHeightAskedForAnotherWidthLeavesTheTextDrawnAtItsOwn)
{
    test::ThemedWindow window;
    auto* markdown = window.add(new VMarkdown(QStringLiteral("A paragraph long enough to wrap. ").repeated(20), std::nullopt, &window));
    ASSERT_TRUE(window.showReady());
    // The width the text is really drawn at, taken before any other width is asked about.
    const int own = markdown->viewport()->width();
    // What a scroll area asks when it weighs showing its bar.
    ASSERT_GT(markdown->heightForWidth(own / 2), markdown->height()) << "narrower, it takes more lines";
    // Painting comes after the question about half the width, so a layout left over from that
    // question would show up in the two checks below.
    markdown->grab();
    EXPECT_EQ(markdown->safeDocument().textWidth(), own);
    EXPECT_LE(markdown->safeDocument().size().height(), markdown->height()) << "every line within the view";
}

// The places to break a long run that the document adds are no part of the text copied.
TEST_F(RichTextViews, CopyingALongRunGivesItAsWritten)
{
    test::ThemedWindow window;
    // The run of x alone is three times the unbroken length allowed, so the document has to add
    // places to break it.
    const QString run = QStringLiteral("https://example.org/") + QString(u'x').repeated(3 * MarkdownDocument::kMaxUnbrokenRun);
    auto* markdown = window.add(new VMarkdown(QStringLiteral("See ") + run + QStringLiteral(" now."), std::nullopt, &window));
    ASSERT_TRUE(window.showReady());
    // Makes the test meaningful: without an added character in the document, the copied text would
    // match even if nothing were taken out on copying.
    ASSERT_TRUE(markdown->document()->toPlainText().contains(QChar(MarkdownDocument::kPlaceToBreak)));
    markdown->setFocus();
    QTest::keySequence(markdown, QKeySequence::SelectAll);
    QTest::keySequence(markdown, QKeySequence::Copy);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("See ") + run + QStringLiteral(" now."));
}

TEST_F(RichTextViews, HtmlLinksOpenAndHostileOnesAreNoLinks)
{
    test::ThemedWindow window;
    auto* html = window.add(new VHtmlWidget(
        QStringLiteral("<p><a href=\"https://example.org/a\">safe</a> and <a href=\"javascript:steal()\">evil</a></p>"), {},
        &window));
    ASSERT_TRUE(window.showReady());
    // The script link is clicked first, while the list is still empty. The second click then shows
    // that clicks on this view do reach the launcher, so the empty list was not due to a missed
    // click.
    QTest::mouseClick(html->viewport(), Qt::LeftButton, {}, pointOf(*html, QStringLiteral("evil")));
    EXPECT_TRUE(launcher->opened.isEmpty());
    QTest::mouseClick(html->viewport(), Qt::LeftButton, {}, pointOf(*html, QStringLiteral("safe")));
    ASSERT_EQ(launcher->opened.size(), 1);
    EXPECT_EQ(launcher->opened.front(), QUrl(QStringLiteral("https://example.org/a")));
    // The sanitizer also keeps a record of what it took out, here a link listed under its scheme.
    EXPECT_TRUE(html->sanitized().removedAny(HtmlRemoval::Kind::link, QStringLiteral("javascript")));
}

TEST_F(RichTextViews, WrappedAddressKeepsTheFullStopThatTouchesIt)
{
    test::ThemedWindow window;
    // The address is bare text, not an anchor, so it becomes a link through `wrapLinks`. The full
    // stop after "xyz" belongs to the opened address, while the space ends it, and the text shown
    // stays as written.
    auto* html = window.add(new VHtmlWidget(QStringLiteral("See https://doi.org/10.1/xyz. Then read on."),
                                            {.wrapLinks = true}, &window));
    ASSERT_TRUE(window.showReady());
    QTest::mouseClick(html->viewport(), Qt::LeftButton, {}, pointOf(*html, QStringLiteral("doi.org")));
    ASSERT_EQ(launcher->opened.size(), 1);
    EXPECT_EQ(launcher->opened.front(), QUrl(QStringLiteral("https://doi.org/10.1/xyz.")));
    EXPECT_EQ(html->document()->toPlainText(), QStringLiteral("See https://doi.org/10.1/xyz. Then read on."));
}

TEST_F(RichTextViews, MaxLinesClipsAtFontSizeTimesLineHeightTimesLines)
{
    // Worked out, 6 lines * 14 * 1.2 gives a clip height of 100.8.
    EXPECT_DOUBLE_EQ(VHtmlWidget::clipHeightFor(TextStyle{.size = 14}, 6), 6 * 14 * 1.2);
    test::ThemedWindow window;
    const QString longText = QStringLiteral("<p>%1</p>").arg(QStringLiteral("A line of a long video description. ").repeated(60));
    auto* clipped = window.add(new VHtmlWidget(longText, {.textStyle = TextStyle{.size = 14}, .maxLines = 6}, &window));
    ASSERT_TRUE(window.showReady());
    // A widget's height is a whole number, so 100.8 is rounded up to 101 and the last line does
    // not lose a fraction.
    EXPECT_EQ(clipped->height(), qCeil(100.8));
    // The document keeps its full height. The limit is put on the view, not on the text.
    EXPECT_GT(clipped->document()->size().height(), 200);
    // The first lines are the ones shown.
    EXPECT_EQ(clipped->verticalScrollBar()->value(), 0);
}

TEST_F(RichTextViews, EmptyDescriptionRendersNothing)
{
    test::ThemedWindow window;
    auto* empty = window.add(new VHtmlWidget(QString(), {}, &window));
    ASSERT_TRUE(window.showReady());
    EXPECT_TRUE(empty->document()->toPlainText().isEmpty());
    // One pixel is tolerated, so the check does not depend on the view reaching exactly zero.
    EXPECT_LE(empty->height(), 1);
}

TEST_F(RichTextViews, RemotePicturesAreNeverLoadedAndInlineOnesAre)
{
    test::ThemedWindow window;
    // Kept in a variable because the same string is both the picture's source in the markup and
    // the name its resource is looked up by.
    const QString png = QStringLiteral(
        "data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==");
    auto* html = window.add(new VHtmlWidget(
        QStringLiteral("<img src=\"https://tracker.example/p.png\"><img src=\"file:///etc/hosts\"><img src=\"%1\">").arg(png),
        {}, &window));
    ASSERT_TRUE(window.showReady());
    QCoreApplication::processEvents();
    // Empty because the two outside pictures were removed from the markup before the document
    // could ask for them. Given the raw HTML, the document would list them as missing, as the next
    // test shows.
    EXPECT_TRUE(html->safeDocument().missingImages().isEmpty());
    EXPECT_FALSE(html->document()->resource(QTextDocument::ImageResource, QUrl(png)).isNull());
    EXPECT_TRUE(html->sanitized().removedAny(HtmlRemoval::Kind::image, QStringLiteral("https")));
    EXPECT_TRUE(html->sanitized().removedAny(HtmlRemoval::Kind::image, QStringLiteral("file")));
}

TEST_F(RichTextViews, SafeDocumentLoadsNoFileAndNoAddress)
{
    SafeTextDocument document;
    // Set without a sanitizer in between, so the document itself meets a file, a web address and a
    // relative name.
    document.setHtml(QStringLiteral("<img src=\"file:///etc/hosts\"><img src=\"https://a.example/b.png\"><img src=\"x.png\">"));
    // Asking for the size forces the layout, and it is the layout that requests the pictures. The
    // checks below rely on that having happened.
    document.size();
    EXPECT_TRUE(document.resource(QTextDocument::ImageResource, QUrl(QStringLiteral("file:///etc/hosts"))).isNull());
    EXPECT_EQ(document.missingImages().size(), 3);
}

// A few bytes of compressed picture can stand for gigabytes of pixels: an inline picture with a side
// past the image loader's limit is not decoded, and shows nothing.
TEST_F(RichTextViews, InlinePicturesLargerThanTheLoaderTakesAreNotDecoded)
{
    // Builds a real PNG of the given size as a data address. One bit per pixel and a single colour
    // keep even a very long picture small.
    const auto inlinePng = [](QSize size) {
        QImage image(size, QImage::Format_Mono);
        image.fill(0);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        EXPECT_TRUE(image.save(&buffer, "PNG"));
        return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(bytes.toBase64());
    };
    // The other side is 1 in both refused pictures, so width and height are each tested alone
    // against the limit.
    const QString wide = inlinePng({kMaxImageSide + 1, 1});
    const QString tall = inlinePng({1, kMaxImageSide + 1});
    // Exactly at the limit, which is still accepted: the bound is inclusive.
    const QString largest = inlinePng({kMaxImageSide, 1});
    SafeTextDocument document;
    document.setHtml(QStringLiteral("<img src=\"%1\"><img src=\"%2\"><img src=\"%3\">").arg(wide, tall, largest));
    document.size();
    EXPECT_TRUE(document.resource(QTextDocument::ImageResource, QUrl(wide)).isNull());
    EXPECT_TRUE(document.resource(QTextDocument::ImageResource, QUrl(tall)).isNull());
    // A refused picture would convert to a null image of width 0, so this also proves that it was
    // decoded at full size.
    EXPECT_EQ(document.resource(QTextDocument::ImageResource, QUrl(largest)).value<QImage>().width(), kMaxImageSide);
    // Refused inline pictures are not counted as missing, unlike the outside addresses in the test
    // above.
    EXPECT_TRUE(document.missingImages().isEmpty());
}

TEST_F(RichTextViews, TruncatedTextTogglesWithReadMore)
{
    test::ThemedWindow window;
    // Markup does not count: the shown text is 10 characters; the cut never lands in a tag or entity.
    auto* exact = window.add(new VTruncateText(QStringLiteral("<b>0123</b>&amp;56789"), 10, true, nullptr, &window));
    // The shown text is "Fish & chips with peas". Its first 8 characters are "Fish & c", with the
    // entity counted as one, and the dots are added on top of the 8.
    auto* text = window.add(new VTruncateText(QStringLiteral("<p>Fish &amp; <b>chips</b> with peas</p>"), 8, true, nullptr, &window));
    // Over its limit of 5, but the third argument is false, so the text is cut and no toggle is
    // offered.
    auto* noToggle = window.add(new VTruncateText(QStringLiteral("abcdefghijkl"), 5, false, nullptr, &window));
    ASSERT_TRUE(window.showReady());

    EXPECT_EQ(exact->view()->document()->toPlainText(), QStringLiteral("0123&56789"));
    // Exactly 10 characters at a limit of 10 are not cut, and so there is nothing to toggle.
    EXPECT_EQ(exact->toggle(), nullptr);

    EXPECT_EQ(text->view()->document()->toPlainText(), QStringLiteral("Fish & c..."));
    ASSERT_TRUE(text->toggle());
    EXPECT_EQ(text->toggle()->text(), QStringLiteral("Read More"));
    QTest::mouseClick(text->toggle(), Qt::LeftButton);
    EXPECT_TRUE(text->isExpanded());
    EXPECT_EQ(text->view()->document()->toPlainText(), QStringLiteral("Fish & chips with peas"));
    EXPECT_EQ(text->toggle()->text(), QStringLiteral("Read Less"));
    // Collapsing goes through the keyboard, so both ways of pressing the toggle are covered, one
    // in each direction.
    text->toggle()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(text->toggle(), Qt::Key_Space);
    EXPECT_FALSE(text->isExpanded());
    EXPECT_EQ(text->view()->document()->toPlainText(), QStringLiteral("Fish & c..."));

    EXPECT_EQ(noToggle->view()->document()->toPlainText(), QStringLiteral("abcde..."));
    EXPECT_EQ(noToggle->toggle(), nullptr);
}

TEST_F(RichTextViews, ReadMoreIsFrenchInAFrenchWindow)
{
    test::ThemedWindow window(Brightness::dark, QStringLiteral("fr"));
    // 400 characters against a limit of 300, so that the toggle whose label is checked exists.
    auto* text = window.add(new VTruncateText(QStringLiteral("x").repeated(400), 300, true, nullptr, &window));
    ASSERT_TRUE(window.showReady());
    ASSERT_TRUE(text->toggle());
    EXPECT_EQ(text->toggle()->text(), QStringLiteral("Lire Plus"));
    QTest::mouseClick(text->toggle(), Qt::LeftButton);
    EXPECT_EQ(text->toggle()->text(), QStringLiteral("Lire Moins"));
}

} // namespace
} // namespace velmora

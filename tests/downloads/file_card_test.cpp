// The file card with real clicks and keys: what it shows for a local file and for a server
// document, its type picture, selection, and the compact form.

#include "core/common/widgets/v_file_card.h"
#include "core/common/widgets/v_icon_button.h"

#include "themed_window.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace velmora {
namespace {

using test::ThemedWindow;

TEST(VFileCard, ALocalFileGivesNamePathSizeAndType)
{
    // The folder gets a unique name and is deleted with everything in it when the test ends, so
    // runs don't see each other's files.
    QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("Report.PDF")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(12'800, 'x'));
    // QFile buffers what is written. Closing it puts all 12,800 bytes on disk before the card
    // reads the size.
    file.close();

    ThemedWindow window;
    auto* card = window.add(new VFileCard({.file = file.fileName()}, &window));
    ASSERT_TRUE(window.showReady());
    EXPECT_EQ(card->nameText(), "Report.PDF");
    EXPECT_EQ(card->pathText(), file.fileName());
    // The size counts 1024 bytes to a KB and keeps two decimals: 12,800 / 1024 = 12.50.
    EXPECT_EQ(card->sizeText(), "12.50 KB");
    EXPECT_EQ(card->typeImage(), FileTypeImage::pdf) << "the extension is read in lower case";
    // The card was not made selectable, so it builds no check box at all, and checkBox() returns
    // null.
    EXPECT_EQ(card->checkBox(), nullptr);
}

TEST(VFileCard, TheTypePictureFollowsTheExtensionThenTheMimeType)
{
    struct Case {
        QString name;
        QString mimeType;
        FileTypeImage expected;
    };
    // The first five rows give an extension and no MIME type, in either case of letters. The next
    // four have a name without an extension, so the MIME type decides, again whatever its case.
    // With neither, the picture falls back to the plain document.
    const std::vector<Case> cases = {
        {QStringLiteral("x.docx"), {}, FileTypeImage::word},
        {QStringLiteral("x.DOC"), {}, FileTypeImage::word},
        {QStringLiteral("x.pptx"), {}, FileTypeImage::powerpoint},
        {QStringLiteral("x.pdf"), {}, FileTypeImage::pdf},
        {QStringLiteral("x.txt"), {}, FileTypeImage::document},
        {QStringLiteral("Thesis Template"), QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.document"),
         FileTypeImage::word},
        {QStringLiteral("Guideline"), QStringLiteral("Application/PDF"), FileTypeImage::pdf},
        {QStringLiteral("Deck"), QStringLiteral("application/vnd.ms-powerpoint"), FileTypeImage::powerpoint},
        {QStringLiteral("Notes"), QStringLiteral("text/plain"), FileTypeImage::document},
        {QString(), QString(), FileTypeImage::document},
    };
    for (const Case& c : cases) {
        // EXPECT lets the loop go on after a mismatch, so the name and the MIME type are printed
        // to tell which row failed.
        EXPECT_EQ(fileTypeImageOf(c.name, c.mimeType), c.expected) << c.name.toStdString() << " " << c.mimeType.toStdString();
    }
}

TEST(VFileCard, WithoutAnythingItShowsDashesAndTheTemporaryFolder)
{
    ThemedWindow window;
    auto* card = window.add(new VFileCard({}, &window));
    ASSERT_TRUE(window.showReady());
    EXPECT_EQ(card->nameText(), "-");
    EXPECT_EQ(card->sizeText(), "-");
    // The dash that stands in for the missing name is also joined to the temporary folder, so the
    // path ends in "/-" instead of being a dash alone.
    EXPECT_EQ(card->pathText(), QDir::tempPath() + QStringLiteral("/-"));
    EXPECT_EQ(card->typeImage(), FileTypeImage::document);
}

TEST(VFileCard, ASelectableCardTogglesOnEveryTapAndOnItsCheckBox)
{
    ThemedWindow window;
    // Keeps the selected state of each callback in order, so the test can check both the values
    // and how often the card told its owner.
    std::vector<bool> told;
    auto* card = window.add(new VFileCard({.name = QStringLiteral("Field notes.pdf"),
                                           .size = QStringLiteral("1.20 MB"),
                                           .path = QStringLiteral("Order S00042"),
                                           .onSelected = [&](const std::optional<QString>& file, bool selected) {
                                               // This card describes a server document and was
                                               // given no local file, so the callback has no path
                                               // to hand over.
                                               EXPECT_FALSE(file.has_value());
                                               told.push_back(selected);
                                           },
                                           .trailing = new QWidget,
                                           .selectable = true},
                                          &window));
    ASSERT_TRUE(window.showReady());
    ASSERT_NE(card->checkBox(), nullptr);

    // The click is sent to the card itself, not to the check box. The box must then follow the
    // card's state, which the next two checks compare.
    QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(40, card->height() / 2));
    EXPECT_TRUE(card->isSelected());
    EXPECT_TRUE(card->checkBox()->isChecked());
    QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(40, card->height() / 2));
    EXPECT_FALSE(card->isSelected());
    EXPECT_EQ(told, (std::vector<bool>{true, false}));

    // From here the check box takes the input, first by keyboard and then by mouse, and the card's
    // state has to follow the box.
    card->checkBox()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(card->checkBox(), Qt::Key_Space);
    EXPECT_TRUE(card->isSelected());
    QTest::mouseClick(card->checkBox(), Qt::LeftButton);
    EXPECT_FALSE(card->isSelected());
    // Four changes give exactly four calls. If the card and its box each reported the same change,
    // there would be extra entries here.
    EXPECT_EQ(told, (std::vector<bool>{true, false, true, false}));
    EXPECT_EQ(test::accessibleName(card->checkBox()), "Field notes.pdf");
}

TEST(VFileCard, ACardThatIsNotSelectableIgnoresTapsAndShowsItsTrailingControl)
{
    ThemedWindow window;
    // The callback is set although selectable is not, so a count of zero shows that the tap is
    // ignored and not just that nobody listens.
    int told = 0;
    auto* trailing = new VIconButton(QStringLiteral("download"), 24, ThemeColor(&ColorScheme::onSurface), QStringLiteral("Download"));
    auto* card = window.add(new VFileCard({.name = QStringLiteral("Invoice.pdf"),
                                           .onSelected = [&](const std::optional<QString>&, bool) { ++told; },
                                           .trailing = trailing,
                                           .statusLabel = QStringLiteral("Paid"),
                                           .statusColor = ThemeColor(&CustomColors::success)},
                                          &window));
    ASSERT_TRUE(window.showReady());
    QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(40, card->height() / 2));
    EXPECT_FALSE(card->isSelected());
    EXPECT_EQ(told, 0);
    // A widget counts as visible only when its window is shown too, so this check has to come
    // after showReady().
    EXPECT_TRUE(trailing->isVisible());
    EXPECT_TRUE(card->isAncestorOf(trailing));
    // Maps the control's top left corner into the card's coordinates. It must start at or beyond
    // the middle of the card.
    EXPECT_GE(trailing->mapTo(card, QPoint(0, 0)).x(), card->width() / 2) << "at the end of the row";
}

TEST(VFileCard, TheCompactFormIsTheNumberedName)
{
    ThemedWindow window;
    // The index counts from zero and the label from one, so index 2 is shown as "3". The second
    // card has no index and shows a dash in that place.
    auto* numbered = window.add(new VFileCard({.index = 2, .name = QStringLiteral("Chapter 3.docx"), .compact = true}, &window));
    auto* unnumbered = window.add(new VFileCard({.name = QStringLiteral("Appendix.pdf"), .compact = true, .selectable = true}, &window));
    ASSERT_TRUE(window.showReady());
    // Collects the text of every label below the card in child order. The lists compared below
    // therefore fix both the order, number before name, and that there are just two labels.
    const auto labelsOf = [](QWidget* card) {
        QStringList texts;
        for (const QLabel* label : card->findChildren<QLabel*>()) {
            texts.append(label->text());
        }
        return texts;
    };
    EXPECT_EQ(labelsOf(numbered), QStringList({QStringLiteral("3"), QStringLiteral("Chapter 3.docx")}));
    EXPECT_EQ(labelsOf(unnumbered), QStringList({QStringLiteral("-"), QStringLiteral("Appendix.pdf")}));
    // The compact form wins over selectable: no check box is made even though the card asked to be
    // selectable.
    EXPECT_EQ(unnumbered->checkBox(), nullptr);
    QTest::mouseClick(unnumbered, Qt::LeftButton);
    EXPECT_FALSE(unnumbered->isSelected()) << "the compact form does not react to taps";
}

TEST(VFileCard, ALongNameIsCutOnOneLine)
{
    ThemedWindow window(Brightness::light, QStringLiteral("en"), QSize(400, 300));
    // Long enough to be wider than the 400 pixel window in any usual font, so the name can't fit
    // on its line.
    const QString longName = QString(20, u'w') + QStringLiteral(" very long document name that goes on and on.pdf");
    auto* card = window.add(new VFileCard({.name = longName, .size = QStringLiteral("2.00 KB")}, &window));
    ASSERT_TRUE(window.showReady());
    EXPECT_LE(card->width(), 400);
    const QList<QLabel*> labels = card->findChildren<QLabel*>();
    ASSERT_FALSE(labels.isEmpty());
    // The label keeps the full name as its text and repeats it as the tooltip. Only the room it
    // takes is smaller, as the last check shows by comparing its width with that of the whole
    // text. The name has to be the card's first label for this to hold.
    EXPECT_EQ(labels.front()->text(), longName);
    EXPECT_EQ(labels.front()->toolTip(), longName);
    EXPECT_LT(labels.front()->width(), labels.front()->fontMetrics().horizontalAdvance(longName));
}

} // namespace
} // namespace velmora

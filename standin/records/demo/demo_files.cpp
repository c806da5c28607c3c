/*
 * Builds small demo files in memory and returns them as Base64 text. Pictures are painted with Qt
 * and cached for the life of the process, the PDF is put together byte by byte with its own offset
 * table, and the Word and PowerPoint files are XML parts packed by zipArchive. The Office builders
 * share the helpers for content types, relationships and escaping. Part names, relationship ids
 * and targets are repeated across several strings and must agree, or an Office program can't
 * follow them from one part to the next.
 */
#include "records/demo/demo_files.h"

#include "files/zip_archive.h"

#include <QBuffer>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

#include <map>
#include <mutex>
#include <tuple>
#include <vector>

namespace velmora::standin::demo {

namespace {

// Paints in pixels from the top left corner to the bottom right one, then encodes the image as PNG
// through a buffer that writes straight into the byte array.
std::string drawPicture(QColor from, QColor to, int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    {
        // The inner block ends the painter before the image is saved, so all drawing is finished
        // by then.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        QLinearGradient gradient(0, 0, width, height);
        gradient.setColorAt(0, from);
        gradient.setColorAt(1, to);
        painter.fillRect(image.rect(), gradient);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 255, 255, 90));
        // The disc is half as wide as the shorter side and centred. At 96 by 64 the diameter is 32
        // and its box starts at (32, 16).
        const int diameter = std::min(width, height) / 2;
        painter.drawEllipse(QRect((width - diameter) / 2, (height - diameter) / 2, diameter, diameter));
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png.toBase64().toStdString();
}

} // namespace

std::string picture(QColor from, QColor to, int width, int height)
{
    // Every fresh data folder draws the same pictures: draw each once per process.
    static std::mutex guard;
    // The key holds everything that affects the drawing. A new parameter of drawPicture must join
    // it, or calls that differ only there would share one picture.
    static std::map<std::tuple<QRgb, QRgb, int, int>, std::string> drawn;
    const auto key = std::tuple(from.rgba(), to.rgba(), width, height);
    // The lock is held while a missing picture is drawn, so two threads asking for the same one
    // don't both draw it. It also covers the copy made by the return.
    const std::scoped_lock lock(guard);
    auto found = drawn.find(key);
    if (found == drawn.end()) {
        found = drawn.emplace(key, drawPicture(from, to, width, height)).first;
    }
    return found->second;
}

namespace {

// Keeps only characters a PDF literal string can carry without escapes.
std::string pdfText(const std::string& text)
{
    std::string safe;
    for (const char c : text) {
        // Works on bytes, so an accented letter in UTF-8 disappears whole: both bytes of "é" fall
        // outside the range. Parentheses and backslashes would end or alter the literal string.
        if (c >= 32 && c < 127 && c != '(' && c != ')' && c != '\\') {
            safe.push_back(c);
        }
    }
    return safe;
}

} // namespace

// Writes the objects first while noting where they start, then the cross-reference table made from
// those positions, then the trailer that points to the table. Offsets count bytes from the start
// of the file, so nothing may be inserted before an object once its offset is noted.
std::string pdfDocument(const std::string& title)
{
    // Sets 18 point type 72 points from the left edge and 72 below the top, since PDF measures
    // upwards from the bottom: 792 - 720 = 72. A long title isn't wrapped.
    const std::string stream = "BT /F1 18 Tf 72 720 Td (" + pdfText(title) + ") Tj ET";
    // An object's number is its position here plus one, and references such as "4 0 R" rely on
    // that. Reordering the list means renumbering the references. The stream length is taken from
    // the finished stream, so it follows the title.
    const std::vector<std::string> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R "
        "/Resources << /Font << /F1 5 0 R >> >> >>",
        "<< /Length " + std::to_string(stream.size()) + " >>\nstream\n" + stream + "\nendstream",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
    };
    std::string pdf = "%PDF-1.4\n";
    std::vector<size_t> offsets;
    for (size_t i = 0; i < objects.size(); ++i) {
        // Noted before the object is appended, so it points at the object's number. The first is
        // 9, the length of the header line with its line break.
        offsets.push_back(pdf.size());
        pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const size_t xref = pdf.size();
    // The table has one entry more than there are objects, because entry 0 is the head of the free
    // list: five objects give "0 6".
    pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (const size_t offset : offsets) {
        // An entry must be exactly 20 bytes, including the space before the line break, because
        // readers find entries by multiplying. The 21st byte holds the terminating zero.
        char line[21];
        std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
        pdf += line;
    }
    pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n"
        + std::to_string(xref) + "\n%%EOF\n";
    return QByteArray::fromStdString(pdf).toBase64().toStdString();
}

} // namespace velmora::standin::demo

namespace velmora::standin::demo {

namespace {

QByteArray xmlText(const std::string& text)
{
    return QString::fromStdString(text).toHtmlEscaped().toUtf8();
}

const QByteArray kXmlHead = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)";

// The two defaults settle the type by file extension. Parts with a more specific type need an
// override, otherwise they would count as plain XML.
QByteArray contentTypes(const QByteArray& overrides)
{
    return kXmlHead + R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
        R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
        R"(<Default Extension="xml" ContentType="application/xml"/>)" + overrides + "</Types>";
}

// A relationships part: each entry is {id, type (the last segment of its relationship name), target}.
QByteArray relationships(std::initializer_list<std::tuple<const char*, const char*, const char*>> entries)
{
    QByteArray out = kXmlHead + R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)";
    for (const auto& [id, type, target] : entries) {
        // The first literal is wrapped in a QByteArray because two plain C strings can't be joined
        // with +.
        out += QByteArray(R"(<Relationship Id=")") + id
            + R"(" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/)" + type + R"(" Target=")"
            + target + R"("/>)";
    }
    return out + "</Relationships>";
}

// The part name is absolute within the package and starts with a slash, unlike the zip entry
// names. The type is given without its common prefix and the "+xml" ending, which are added here.
QByteArray override(const char* part, const char* type)
{
    return QByteArray(R"(<Override PartName=")") + part + R"(" ContentType="application/vnd.openxmlformats-officedocument.)"
        + type + R"(+xml"/>)";
}

const QByteArray kPresentationNames = R"(xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main" )"
                                      R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships" )"
                                      R"(xmlns:p="http://schemas.openxmlformats.org/presentationml/2006/main")";

// The group properties that must open a shape tree, even an empty one. They use shape id 1, so
// shapes added to a slide start at 2.
const QByteArray kEmptyShapeTree = R"(<p:nvGrpSpPr><p:cNvPr id="1" name=""/><p:cNvGrpSpPr/><p:nvPr/></p:nvGrpSpPr><p:grpSpPr/>)";

// Gives the presentation its colours, fonts and formats. The master's colour map refers to the
// twelve colour names defined here, so the two must match.
QByteArray theme()
{
    QByteArray colours;
    const std::pair<const char*, const char*> scheme[] = {
        {"dk1", "000000"},     {"lt1", "FFFFFF"},     {"dk2", "1F2937"},     {"lt2", "F3F4F6"},
        {"accent1", "1E88E5"}, {"accent2", "F57C00"}, {"accent3", "43A047"}, {"accent4", "8E24AA"},
        {"accent5", "00897B"}, {"accent6", "D81B60"}, {"hlink", "1565C0"},   {"folHlink", "6A1B9A"},
    };
    for (const auto& [name, rgb] : scheme) {
        colours += QByteArray("<a:") + name + R"(><a:srgbClr val=")" + rgb + R"("/></a:)" + name + ">";
    }
    // "phClr" stands for the colour of whatever shape uses the style. The fill, line and effect
    // are repeated three times below because the format lists need at least three entries.
    const QByteArray fill = R"(<a:solidFill><a:schemeClr val="phClr"/></a:solidFill>)";
    const QByteArray line = R"(<a:ln w="9525"><a:solidFill><a:schemeClr val="phClr"/></a:solidFill></a:ln>)";
    const QByteArray effect = R"(<a:effectStyle><a:effectLst/></a:effectStyle>)";
    return kXmlHead + R"(<a:theme xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main" name="Velmora">)"
        R"(<a:themeElements><a:clrScheme name="Velmora">)" + colours + "</a:clrScheme>"
        R"(<a:fontScheme name="Velmora"><a:majorFont><a:latin typeface="Calibri"/><a:ea typeface=""/><a:cs typeface=""/></a:majorFont>)"
        R"(<a:minorFont><a:latin typeface="Calibri"/><a:ea typeface=""/><a:cs typeface=""/></a:minorFont></a:fontScheme>)"
        R"(<a:fmtScheme name="Velmora"><a:fillStyleLst>)" + fill + fill + fill + "</a:fillStyleLst><a:lnStyleLst>" + line + line
        + line + "</a:lnStyleLst><a:effectStyleLst>" + effect + effect + effect + "</a:effectStyleLst><a:bgFillStyleLst>" + fill
        + fill + fill + "</a:bgFillStyleLst></a:fmtScheme></a:themeElements></a:theme>";
}

} // namespace

// A minimal package of three parts: the content types, the root relationship that leads to the
// document, and the document itself. The title size is in half-points, so 36 means 18 point.
std::string wordDocument(const std::string& title)
{
    const QByteArray document = kXmlHead
        + R"(<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:body>)"
          R"(<w:p><w:r><w:rPr><w:b/><w:sz w:val="36"/></w:rPr><w:t>)" + xmlText(title) + "</w:t></w:r></w:p>"
          R"(<w:p><w:r><w:t>Replace this text with your own.</w:t></w:r></w:p><w:sectPr/></w:body></w:document>)";
    return zipArchive({
                          {QStringLiteral("[Content_Types].xml"),
                           contentTypes(override("/word/document.xml", "wordprocessingml.document.main"))},
                          {QStringLiteral("_rels/.rels"), relationships({{"rId1", "officeDocument", "word/document.xml"}})},
                          {QStringLiteral("word/document.xml"), document},
                      })
        .toBase64()
        .toStdString();
}

// A slide can't stand alone: it needs a layout, the layout a master and the master a theme. Here
// the layout and master are empty and exist to complete that chain, while the slide carries the
// title.
std::string slidesDocument(const std::string& title)
{
    // The r:id values are looked up in presentation.xml.rels below, so rId1 must stay the master
    // and rId2 the slide. The slide measures 9144000 by 6858000 EMU, which is 10 by 7.5 inches at
    // 914400 to the inch.
    const QByteArray presentation = kXmlHead + "<p:presentation " + kPresentationNames + ">"
        R"(<p:sldMasterIdLst><p:sldMasterId id="2147483648" r:id="rId1"/></p:sldMasterIdLst>)"
        R"(<p:sldIdLst><p:sldId id="256" r:id="rId2"/></p:sldIdLst>)"
        R"(<p:sldSz cx="9144000" cy="6858000"/><p:notesSz cx="6858000" cy="9144000"/></p:presentation>)";
    // The title box is centred on the slide: 457200 + 8229600 leaves 457200 on the right, and
    // 2743200 + 1371600 leaves 2743200 below. Text size is in hundredths of a point, so 4000 is 40
    // point.
    const QByteArray slide = kXmlHead + "<p:sld " + kPresentationNames + "><p:cSld><p:spTree>" + kEmptyShapeTree
        + R"(<p:sp><p:nvSpPr><p:cNvPr id="2" name="Title"/><p:cNvSpPr/><p:nvPr/></p:nvSpPr>)"
          R"(<p:spPr><a:xfrm><a:off x="457200" y="2743200"/><a:ext cx="8229600" cy="1371600"/></a:xfrm></p:spPr>)"
          R"(<p:txBody><a:bodyPr/><a:p><a:r><a:rPr lang="en-US" sz="4000" b="1"/><a:t>)" + xmlText(title)
        + "</a:t></a:r></a:p></p:txBody></p:sp></p:spTree></p:cSld></p:sld>";
    const QByteArray layout = kXmlHead + "<p:sldLayout " + kPresentationNames + "><p:cSld><p:spTree>" + kEmptyShapeTree
        + "</p:spTree></p:cSld></p:sldLayout>";
    // The master lists its layout by rId1 of its own relationships part, and the layout points
    // back to the master. Its layout id must differ from the master id in the presentation.
    const QByteArray master = kXmlHead + "<p:sldMaster " + kPresentationNames + "><p:cSld><p:spTree>" + kEmptyShapeTree
        + "</p:spTree></p:cSld>"
          R"(<p:clrMap bg1="lt1" tx1="dk1" bg2="lt2" tx2="dk2" accent1="accent1" accent2="accent2" accent3="accent3" )"
          R"(accent4="accent4" accent5="accent5" accent6="accent6" hlink="hlink" folHlink="folHlink"/>)"
          R"(<p:sldLayoutIdLst><p:sldLayoutId id="2147483649" r:id="rId1"/></p:sldLayoutIdLst></p:sldMaster>)";
    // Relationship targets are relative to the folder of the part that owns them, hence
    // "../slideLayouts/" from a slide but "slides/" from the presentation. Adding a part takes an
    // entry here, an override for its type and a relationship that leads to it.
    return zipArchive({
                          {QStringLiteral("[Content_Types].xml"),
                           contentTypes(override("/ppt/presentation.xml", "presentationml.presentation.main")
                                        + override("/ppt/slides/slide1.xml", "presentationml.slide")
                                        + override("/ppt/slideLayouts/slideLayout1.xml", "presentationml.slideLayout")
                                        + override("/ppt/slideMasters/slideMaster1.xml", "presentationml.slideMaster")
                                        + override("/ppt/theme/theme1.xml", "theme"))},
                          {QStringLiteral("_rels/.rels"), relationships({{"rId1", "officeDocument", "ppt/presentation.xml"}})},
                          {QStringLiteral("ppt/presentation.xml"), presentation},
                          {QStringLiteral("ppt/_rels/presentation.xml.rels"),
                           relationships({{"rId1", "slideMaster", "slideMasters/slideMaster1.xml"},
                                          {"rId2", "slide", "slides/slide1.xml"},
                                          {"rId3", "theme", "theme/theme1.xml"}})},
                          {QStringLiteral("ppt/slides/slide1.xml"), slide},
                          {QStringLiteral("ppt/slides/_rels/slide1.xml.rels"),
                           relationships({{"rId1", "slideLayout", "../slideLayouts/slideLayout1.xml"}})},
                          {QStringLiteral("ppt/slideLayouts/slideLayout1.xml"), layout},
                          {QStringLiteral("ppt/slideLayouts/_rels/slideLayout1.xml.rels"),
                           relationships({{"rId1", "slideMaster", "../slideMasters/slideMaster1.xml"}})},
                          {QStringLiteral("ppt/slideMasters/slideMaster1.xml"), master},
                          {QStringLiteral("ppt/slideMasters/_rels/slideMaster1.xml.rels"),
                           relationships({{"rId1", "slideLayout", "../slideLayouts/slideLayout1.xml"},
                                          {"rId2", "theme", "../theme/theme1.xml"}})},
                          {QStringLiteral("ppt/theme/theme1.xml"), theme()},
                      })
        .toBase64()
        .toStdString();
}

} // namespace velmora::standin::demo

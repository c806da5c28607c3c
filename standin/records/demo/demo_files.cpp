#include "records/demo/demo_files.h"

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

std::string drawPicture(QColor from, QColor to, int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        QLinearGradient gradient(0, 0, width, height);
        gradient.setColorAt(0, from);
        gradient.setColorAt(1, to);
        painter.fillRect(image.rect(), gradient);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 255, 255, 90));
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
    static std::map<std::tuple<QRgb, QRgb, int, int>, std::string> drawn;
    const auto key = std::tuple(from.rgba(), to.rgba(), width, height);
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
        if (c >= 32 && c < 127 && c != '(' && c != ')' && c != '\\') {
            safe.push_back(c);
        }
    }
    return safe;
}

} // namespace

std::string pdfDocument(const std::string& title)
{
    const std::string stream = "BT /F1 18 Tf 72 720 Td (" + pdfText(title) + ") Tj ET";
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
        offsets.push_back(pdf.size());
        pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const size_t xref = pdf.size();
    pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (const size_t offset : offsets) {
        char line[21];
        std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
        pdf += line;
    }
    pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n"
        + std::to_string(xref) + "\n%%EOF\n";
    return QByteArray::fromStdString(pdf).toBase64().toStdString();
}

} // namespace velmora::standin::demo

#pragma once

#include <QColor>

#include <string>

namespace velmora::standin::demo {

// A small picture drawn at seed time (a diagonal gradient between two colours with a light disc),
// as the Base64 PNG text the server keeps in its image fields.
std::string picture(QColor from, QColor to, int width = 96, int height = 64);

// A one-page PDF document showing the title, as Base64 text: the content of demo templates and
// guidelines.
std::string pdfDocument(const std::string& title);

// A Word document (docx) and a PowerPoint presentation (pptx) of one page or slide showing the
// title, as Base64 text: the downloads of the demo templates of those types.
std::string wordDocument(const std::string& title);
std::string slidesDocument(const std::string& title);

} // namespace velmora::standin::demo

#pragma once

// The gallery's checks of how texts are drawn, on the picture of a window as a person sees it.

#include <QImage>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace velmora::gallery {

// Every text (labels, buttons, fields) whose colour stands out from what is painted behind it by
// less than the WCAG AA ratio: 4.5:1, or 3:1 for large text. `picture` is the window grabbed
// at one device pixel per logical one. Texts covered by another view (a presenter's barrier, a
// busy form's veil) and disabled controls are not read.
QStringList lowContrastTexts(const QWidget& window, const QImage& picture, const QString& shot);

// The text families set on one screen, when there are more than one (icon and formula fonts aside).
QStringList mixedFamilies(const QWidget& window, const QString& shot);

} // namespace velmora::gallery

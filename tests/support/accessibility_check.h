#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace velmora::test {

// What a screen reader would meet wrongly in `root`'s shown widgets, one sentence per fault: a
// control reached by Tab (or any button) without an accessible name, a control that takes clicks
// with a generic role (client, pane, filler) a reader cannot say, a dialog without a title.
// Widgets hidden from the tree (decorative pictures) and everything inside them are skipped.
// The gallery runs it over every view and page shot.
QStringList accessibilityProblems(QWidget* root);

// What screen readers were last told in `widget`'s window through `announce()`; empty when nothing.
QString lastAnnouncement(const QWidget* widget);

} // namespace velmora::test

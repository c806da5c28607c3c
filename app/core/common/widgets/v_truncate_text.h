#pragma once

#include "core/common/widgets/v_html_widget.h"

#include <QWidget>

namespace velmora {

class AppLocalizations;
class VTextButton;

// A long text (HTML allowed) cut to its first `maxLength` characters as shown, then "...", with an
// optional "Read More" / "Read Less" toggle under it. The cut falls on the shown text, never inside a
// tag or an entity. Without the toggle a long text stays cut.
class VTruncateText : public QWidget {
    Q_OBJECT
public:
    // `server`: the one whose own pictures the text may show (VHtmlWidgetOptions::server).
    VTruncateText(const QString& text, int maxLength, bool showReadMore, std::shared_ptr<ResearchService> server,
                  QWidget* parent = nullptr);

    bool isExpanded() const { return expanded_; }
    // Whether the text is longer than the cut length.
    bool isLong() const { return long_; }

    VHtmlWidget* view() const;
    // The toggle; null without showReadMore.
    VTextButton* toggle() const { return toggle_; }

private:
    void applyState();
    void labelToggle(const AppLocalizations& texts);

    class CutView;

    CutView* view_;
    VTextButton* toggle_ = nullptr;
    int maxLength_;
    bool expanded_ = false;
    bool long_ = false;
};

} // namespace velmora

#pragma once

#include "core/common/rich_text/html_sanitizer.h"
#include "core/common/widgets/rich_text_view.h"
#include "core/theme/text_theme.h"
#include "core/theme/theme_color.h"

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

namespace velmora {

class ResearchService;

struct VHtmlWidgetOptions {
    // Every bare web address becomes a link before the HTML is read.
    bool wrapLinks = false;
    // The theme's medium body style when none.
    std::optional<TextStyle> textStyle;
    // The text's colour where the HTML gives none; the theme's body text when none.
    std::optional<ThemeColor> textColor;
    // At most this many lines are shown (font size × 1.2 each); the rest is clipped.
    std::optional<int> maxLines;
    // The server whose own pictures are shown; without it only inline pictures are.
    std::shared_ptr<ResearchService> server;
};

// HTML written by other people, sanitised to an allow-list before it is shown (HtmlDocument). Nothing
// is loaded from where the HTML points: pictures show when they are inline data or come from the
// server's own origin, fetched with the session's request; links open only as web or mail addresses.
class VHtmlWidget : public RichTextView {
    Q_OBJECT
public:
    explicit VHtmlWidget(const QString& description, VHtmlWidgetOptions options = {}, QWidget* parent = nullptr);

    void setDescription(const QString& description);
    const QString& description() const { return description_; }

    // What the sanitiser removed from the description last time it was built.
    const SanitizedHtml& sanitized() const { return sanitized_; }

    // The height `maxLines` allows: font size × 1.2 × maxLines.
    static qreal clipHeightFor(const TextStyle& style, int maxLines);

protected:
    void rebuild() override;

    // Builds the document from the description; VTruncateText cuts it afterwards.
    virtual void buildDocument();

private:
    QCoro::Task<> loadServerImages();

    QString description_;
    VHtmlWidgetOptions options_;
    SanitizedHtml sanitized_;
};

} // namespace velmora

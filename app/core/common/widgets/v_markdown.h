#pragma once

#include "core/common/widgets/rich_text_view.h"
#include "core/theme/text_theme.h"

#include <optional>

namespace velmora {

// The research assistant's output: markdown with mathematics (MarkdownDocument), in `textStyle` or
// the theme's medium body style.
class VMarkdown : public RichTextView {
    Q_OBJECT
public:
    explicit VMarkdown(const QString& text, std::optional<TextStyle> textStyle = std::nullopt, QWidget* parent = nullptr);

    void setMarkdown(const QString& text);
    const QString& markdown() const { return text_; }

protected:
    void rebuild() override;

private:
    QString text_;
    std::optional<TextStyle> textStyle_;
};

} // namespace velmora

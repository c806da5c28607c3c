#pragma once

#include "core/common/entity/article.h"
#include "core/common/entity/chat_source.h"
#include "core/common/widgets/keyboard_focus.h"
#include "core/common/widgets/live_texts.h"
#include "core/common/widgets/v_pressable.h"
#include "core/common/widgets/view_image.h"
#include "features/chat/presentation/widgets/source_indicator.h"

#include <functional>
#include <memory>
#include <vector>

namespace velmora {

class ImageLoader;

struct ChatSourceChipOptions {
    std::shared_ptr<ImageLoader> images;
    // The papers panel a papers chip opens (the conversation makes it, with its send operation);
    // none: a papers chip opens nothing.
    std::function<QWidget*(const std::vector<Article>&)> papersPanel;
    // The label; none: "Sources".
    LocalizedText label;
};

// The pill in an answer's header that opens its sources (or its papers): the sources' pictures or
// numbered badges overlapping, the label and a chevron, tinted with the primary colour. With papers
// it is a papers chip: numbered badges only, and it opens the papers panel. A press, Enter or Space
// opens the panel full-height over the window.
class ChatSourceChip final : public VPressable {
    Q_OBJECT
public:
    ChatSourceChip(std::vector<ChatSource> sources, std::vector<Article> articles, ChatSourceChipOptions options,
                   QWidget* parent = nullptr);

    bool isArticlesAvailable() const { return !articles_.empty(); }
    // Every source's image addresses as sent, in order; none for a papers chip.
    QStringList getImageUrls() const;
    const SourceIndicatorLayout& indicator() const { return indicator_; }
    // What the circle shows now: its own layout, or the numbered avatar while its picture is missing.
    SourceAvatar shownAvatar(int circle) const;
    ViewImage::Status pictureStatus(int circle) const;

    void openSourcesModal();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& position) const override { return rect().contains(position); }

private:

    std::vector<ChatSource> sources_;
    std::vector<Article> articles_;
    ChatSourceChipOptions options_;
    SourceIndicatorLayout indicator_;
    std::vector<std::unique_ptr<ViewImage>> pictures_;
    KeyboardFocus keyboardFocus_{this};
};

} // namespace velmora

#pragma once

#include "core/common/widgets/live_texts.h"
#include "core/common/widgets/v_text_button.h"

#include <functional>

namespace velmora {

// A settings section's "Edit": opens "/edit-project" titled `title` (in the window's language), hosting the editor `makeEditor`
// makes at each press, with a save button labelled `buttonText` that runs `onSave` (none: no save button).
class PEditButton final : public VTextButton {
    Q_OBJECT
public:
    struct Options {
        LocalizedText title;
        LocalizedText buttonText;
        std::function<QWidget*()> makeEditor;
        std::function<void()> onSave;
    };

    explicit PEditButton(Options options, QWidget* parent = nullptr);

private:
    void open();

    Options options_;
};

} // namespace velmora

#pragma once

#include "core/platform/share_service.h"

#include <QWidget>

#include <functional>

namespace velmora {

class VOutlinedButton;

// The dialog's content: what is shared and the three ways it can go. A way that ends the share
// closes the dialog with ShareOutcome::shared.
class ShareOptionsPanel : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        // Each returns true when the share is done (the dialog closes).
        std::function<bool()> saveCopy;
        std::function<bool()> showInFolder;
        std::function<bool()> copy;
    };

    ShareOptionsPanel(const ShareRequest& request, Actions actions, QWidget* parent = nullptr);

    VOutlinedButton* saveCopyButton() const { return saveCopy_; }
    VOutlinedButton* showInFolderButton() const { return showInFolder_; }
    VOutlinedButton* copyButton() const { return copy_; }

private:
    void finishIf(bool done);

    VOutlinedButton* saveCopy_ = nullptr;
    VOutlinedButton* showInFolder_ = nullptr;
    VOutlinedButton* copy_ = nullptr;
};

} // namespace velmora

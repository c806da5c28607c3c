#pragma once

#include "core/theme/theme_color.h"

#include <QWidget>

#include <functional>
#include <optional>

class QCheckBox;

namespace velmora {

class VLabel;

// The picture that shows a file's type.
enum class FileTypeImage { pdf, word, powerpoint, document };

// By the lower-cased extension of the name ("Report.PDF" is a PDF), else by the MIME type, which also
// knows the office formats' real types; anything else is a plain document.
FileTypeImage fileTypeImageOf(const QString& name, const QString& mimeType = {});

// The picture's resource path; empty for a plain document, which shows the document icon instead.
QString fileTypeImageResource(FileTypeImage type);

struct VFileCardOptions {
    // A file on this computer: it gives the name, path, size and type.
    std::optional<QString> file;
    // The position shown in the compact form.
    std::optional<int> index;
    // Without a file: the name, the size text, the path or origin text and the MIME type.
    std::optional<QString> name;
    std::optional<QString> size;
    std::optional<QString> path;
    std::optional<QString> mimeType;
    // Told about every change of the selection, with the file (when there is one).
    std::function<void(const std::optional<QString>& file, bool selected)> onSelected;
    // A control at the end of the row (not shown when the card is selectable); the card takes it.
    QWidget* trailing = nullptr;
    // A status chip: a dot of the colour before the label.
    std::optional<QString> statusLabel;
    std::optional<ThemeColor> statusColor;
    // A numbered line of the name only.
    bool compact = false;
    // A check box, and a tap anywhere on the card inverts it.
    bool selectable = false;
};

// One file as a row: its type picture, its name (bold, one line), its path and its size, and at the
// end a trailing control or a check box, and a status chip. The compact form is the position and
// the name in bold.
class VFileCard : public QWidget {
    Q_OBJECT
public:
    explicit VFileCard(VFileCardOptions options, QWidget* parent = nullptr);

    bool isSelected() const { return selected_; }
    void setSelected(bool selected);

    // What the card shows.
    QString nameText() const;
    QString pathText() const;
    QString sizeText() const;
    FileTypeImage typeImage() const { return type_; }
    QCheckBox* checkBox() const { return check_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void buildCompact();
    void buildFull();

    VFileCardOptions options_;
    FileTypeImage type_ = FileTypeImage::document;
    bool selected_ = false;
    QString name_;
    QString path_;
    QString size_;
    QCheckBox* check_ = nullptr;
};

} // namespace velmora

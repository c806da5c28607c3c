/*
 * Lays out markdown answers, with TeX formulas, check boxes and source references, as a
 * QTextDocument. The text passes through fixed stages: HTML is stripped, formulas are replaced by
 * numbered marks, line forms that markdown would misread are rewritten, and md4c then parses the
 * rest. Its callbacks drive a builder that keeps a stack of character formats and one of open
 * lists, and gathers text until a format or block changes. Gathered text is then searched for
 * marks, boxes and references, which become inline objects. Blocks and pieces are counted against
 * limits; once one is reached the parse stops and an ellipsis ends the document.
 */
#include "core/common/rich_text/markdown_document.h"

#include "core/common/rich_text/math_layout.h"
#include "core/common/rich_text/rich_text_objects.h"
#include "core/utils/html_text.h"

#include <QHash>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>

#include <md4c.h>

#include <functional>
#include <optional>
#include <map>
#include <vector>

namespace velmora {
namespace {

// Formulas are taken out before the markdown is parsed (their backslashes, underscores and stars are
// TeX, not markdown) and stand in the text as private-use characters around their number.
constexpr char16_t kInlineMark = 0xE000;
// Both opening marks carry a formula number closed by the same end mark; which of the two it is
// tells a reader of the text whether the formula had a line of its own.
constexpr char16_t kDisplayMark = 0xE002;
constexpr char16_t kMarkEnd = 0xE001;
// A line break inside a paragraph: a space, or a new line when a check or radio box opens the next line.
constexpr char16_t kSoftBreak = 0xE003;

// Environment names searched for their end before the search gives up: each failed search reads the
// rest of the text, so hostile text could otherwise make it quadratic.
constexpr int kMaxFailedEnvironments = 16;

// For a bracketed formula the TeX is what stood between the delimiters; for an environment it
// includes the begin and end commands, which the layout needs to know its kind.
struct Formula {
    QString tex;
    bool display;
};

// The number inside a mark in the text is an index into the list of formulas, so the two have to
// stay together.
struct WithoutMath {
    QString text;
    std::vector<Formula> formulas;
};

// The number is taken before the formula is added, so it is the formula's index: the first one is
// 0 and the second, when inline, reads U+E000, "1", U+E001.
void addMark(WithoutMath& out, const QString& tex, bool display)
{
    out.text += QChar(display ? kDisplayMark : kInlineMark);
    out.text += QString::number(out.formulas.size());
    out.text += QChar(kMarkEnd);
    out.formulas.push_back({tex, display});
}

// Takes out "\(...\)", "\[...\]" and "\begin{name}...\end{name}". An opening without its close stays
// as text; once one kind fails to close, later openings of that kind cannot close either.
WithoutMath takeOutMath(const QString& text)
{
    WithoutMath out;
    out.text.reserve(text.size());
    bool inlineCloses = true;
    bool displayCloses = true;
    QSet<QString> unclosedEnvironments;
    // Everything before this position is already in the output; a formula that is taken out moves
    // it past its closing delimiter.
    qsizetype from = 0;
    qsizetype at = text.indexOf(u'\\');
    // A backslash that ends the text has no character after it to look at, so it stays as text.
    while (at >= 0 && at + 1 < text.size()) {
        const QChar next = text[at + 1];
        qsizetype end = -1;
        if (next == u'(' && inlineCloses) {
            end = text.indexOf(QStringLiteral("\\)"), at + 2);
            inlineCloses = end >= 0;
            if (end >= 0) {
                out.text += QStringView(text).sliced(from, at - from);
                addMark(out, text.sliced(at + 2, end - at - 2), false);
                from = end + 2;
            }
        } else if (next == u'[' && displayCloses) {
            end = text.indexOf(QStringLiteral("\\]"), at + 2);
            displayCloses = end >= 0;
            if (end >= 0) {
                out.text += QStringView(text).sliced(from, at - from);
                addMark(out, text.sliced(at + 2, end - at - 2), true);
                from = end + 2;
            }
        } else if (QStringView(text).sliced(at).startsWith(u"\\begin{") &&
                   unclosedEnvironments.size() < kMaxFailedEnvironments) {
            const qsizetype nameEnd = text.indexOf(u'}', at + 7);
            // The limit of 40 is measured from the backslash, so with the 7 characters of the
            // opening a name may have up to 32. A longer, empty or unclosed name is no
            // environment, and its text stays.
            const QString name = nameEnd > 0 && nameEnd - at < 40 ? text.sliced(at + 7, nameEnd - at - 7) : QString();
            if (!name.isEmpty() && !unclosedEnvironments.contains(name)) {
                const QString close = QStringLiteral("\\end{%1}").arg(name);
                end = text.indexOf(close, nameEnd);
                if (end < 0) {
                    // Remembered so that a later opening of the same name does not search the rest
                    // of the text again.
                    unclosedEnvironments.insert(name);
                } else {
                    out.text += QStringView(text).sliced(from, at - from);
                    // The piece runs from the backslash of the begin command to the brace that
                    // closes the end command, and is shown as a display formula.
                    addMark(out, text.sliced(at, end + close.size() - at), true);
                    from = end + close.size();
                }
            }
        }
        // A backslash and the character after it go together ("\\(" is an escaped backslash).
        at = text.indexOf(u'\\', std::max(from, at + 2));
    }
    out.text += QStringView(text).sliced(from);
    return out;
}

// A table line needs a bar at both ends. The size test keeps a lone "|", which both starts and
// ends with one, from counting.
bool isTableLine(QStringView line)
{
    const QStringView trimmed = line.trimmed();
    return trimmed.size() >= 2 && trimmed.startsWith(u'|') && trimmed.endsWith(u'|');
}

bool isDelimiterRow(QStringView line)
{
    // Only bars, colons, dashes and spaces, with at least one dash.
    bool dash = false;
    for (const QChar c : line) {
        if (c == u'-') {
            dash = true;
        } else if (c != u'|' && c != u':' && !c.isSpace()) {
            return false;
        }
    }
    return dash;
}

// The line forms the answers use that markdown reads otherwise: a rule written "⸻" or as dashes under
// a line (a heading in markdown), a heading or quote indented four spaces or more, a table without the
// row of dashes under its first line.
QString normaliseLines(const QString& text)
{
    static const QRegularExpression rule(QStringLiteral(R"(^\s*(⸻+|-{3,})\s*$)"));
    static const QRegularExpression indentedMark(QStringLiteral(R"(^\s{4,}(#{1,6}\s|>))"));
    const QList<QStringView> lines = QStringView(text).split(u'\n');
    QString out;
    out.reserve(text.size() + 16);
    bool previousWasTable = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QStringView line = lines[i];
        if (rule.match(line).hasMatch()) {
            // The empty line in front ends the paragraph above, and stars, unlike dashes, cannot
            // turn that paragraph into a heading.
            out += u"\n***\n";
            previousWasTable = false;
            continue;
        }
        if (indentedMark.match(line).hasMatch()) {
            // Trimming takes away the indent that would keep the heading or quote from being
            // recognised.
            out += line.trimmed();
        } else {
            out += line;
        }
        out += u'\n';
        const bool table = isTableLine(line);
        // Only the first line of a table is followed by a made row of dashes, and only when a
        // second table line comes next that is not such a row already.
        if (table && !previousWasTable && i + 1 < lines.size() && isTableLine(lines[i + 1]) &&
            !isDelimiterRow(lines[i + 1])) {
            // A row has one bar more than it has cells: "| a | b |" has 3 bars, so 2 cells, and
            // gets "|---|---|". The minimum of 1 covers a line such as "||".
            const qsizetype cells = std::max<qsizetype>(1, line.trimmed().count(u'|') - 1);
            out += u'|';
            for (qsizetype c = 0; c < cells; ++c) {
                out += u"---|";
            }
            out += u'\n';
        }
        previousWasTable = table;
    }
    return out;
}

// Takes a whole entity with its ampersand and semicolon. A name not in the table is given back as
// written, so the reader sees the source text and not a gap.
QString decodeEntity(QStringView entity)
{
    static const QHash<QString, QString> named = {
        {QStringLiteral("&amp;"), QStringLiteral("&")},   {QStringLiteral("&lt;"), QStringLiteral("<")},
        {QStringLiteral("&gt;"), QStringLiteral(">")},    {QStringLiteral("&quot;"), QStringLiteral("\"")},
        {QStringLiteral("&apos;"), QStringLiteral("'")},  {QStringLiteral("&nbsp;"), QStringLiteral("\u00a0")},
        {QStringLiteral("&copy;"), QStringLiteral("©")},  {QStringLiteral("&reg;"), QStringLiteral("®")},
        {QStringLiteral("&hellip;"), QStringLiteral("…")}, {QStringLiteral("&mdash;"), QStringLiteral("—")},
        {QStringLiteral("&ndash;"), QStringLiteral("–")}, {QStringLiteral("&times;"), QStringLiteral("×")},
    };
    if (entity.startsWith(u"&#")) {
        bool ok = false;
        // Cuts off "&#" and the semicolon: "&#x41;" leaves "x41", which is read as hexadecimal 41
        // and gives "A".
        const QStringView digits = entity.sliced(2, entity.size() - 3);
        const uint code = digits.startsWith(u'x') || digits.startsWith(u'X') ? digits.sliced(1).toUInt(&ok, 16)
                                                                           : digits.toUInt(&ok, 10);
        // Zero, surrogates and numbers past the last code point are not characters; they become
        // the replacement character, as does a number that cannot be read.
        if (ok && code > 0 && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF)) {
            const char32_t scalar = code;
            return QString::fromUcs4(&scalar, 1);
        }
        return QStringLiteral("\uFFFD");
    }
    return named.value(entity.toString(), entity.toString());
}

// The parser's strings do not end in a null character, so the size has to be passed along.
QString attributeText(const MD_ATTRIBUTE& attribute)
{
    return QString::fromUtf8(attribute.text, qsizetype(attribute.size));
}

// Writes one document from the parser's callbacks. Text is collected in pending_ and goes in by
// flush, in the format on top of the stack, so whatever changes the format, the block or the
// cursor has to flush first. freshBlock_ and afterDisplay_ describe the state of the block under
// the cursor and decide whether the next content reuses it or opens another.
class Builder {
public:
    Builder(QTextDocument& document, const RichTextStyle& style, std::vector<Formula> formulas)
        : document_(document), style_(style), objects_(RichTextObjects::of(document)), formulas_(std::move(formulas)),
          cursor_(&document)
    {
        QTextCharFormat base;
        base.setFont(style.font);
        base.setForeground(style.text);
        // The bottom of the stack is the plain text format. It stays for the builder's whole life,
        // and new blocks start from it.
        formats_.push_back(base);
        cursor_.setBlockCharFormat(base);
        cursor_.setCharFormat(base);
        objects_.setSourceColor(style.muted);
    }

    // `cut`: the answer was longer than is read, and the text shows it.
    void run(const QByteArray& utf8, bool cut)
    {
        MD_PARSER parser{};
        parser.abi_version = 0;
        // HTML is read as ordinary text, and four spaces of indent do not make a code block; a
        // code block needs a fence.
        parser.flags = MD_FLAG_TABLES | MD_FLAG_STRIKETHROUGH | MD_FLAG_TASKLISTS | MD_FLAG_NOHTML |
                       MD_FLAG_NOINDENTEDCODEBLOCKS;
        // A callback that gives non-zero ends the parse: the document holds as much as it lays out.
        parser.enter_block = [](MD_BLOCKTYPE type, void* detail, void* self) {
            return static_cast<Builder*>(self)->step([&](Builder& builder) { builder.enterBlock(type, detail); });
        };
        parser.leave_block = [](MD_BLOCKTYPE type, void*, void* self) {
            return static_cast<Builder*>(self)->step([&](Builder& builder) { builder.leaveBlock(type); });
        };
        parser.enter_span = [](MD_SPANTYPE type, void* detail, void* self) {
            return static_cast<Builder*>(self)->step([&](Builder& builder) { builder.enterSpan(type, detail); });
        };
        parser.leave_span = [](MD_SPANTYPE type, void*, void* self) {
            return static_cast<Builder*>(self)->step([&](Builder& builder) { builder.leaveSpan(type); });
        };
        parser.text = [](MD_TEXTTYPE type, const MD_CHAR* text, MD_SIZE size, void* self) {
            return static_cast<Builder*>(self)->step(
                [&](Builder& builder) { builder.text(type, QString::fromUtf8(text, qsizetype(size))); });
        };
        // One edit: the text is laid out once when it is complete, not after every insertion.
        QTextCursor edit(&document_);
        edit.beginEditBlock();
        // This object is passed as the user data, which is how the callbacks without captures
        // above find their builder.
        md_parse(utf8.constData(), MD_SIZE(utf8.size()), &parser, this);
        // Text that came after the last block or span change is still waiting, also when a
        // callback ended the parse early.
        flush();
        if (cut || full_) {
            // A cursor of its own is needed because an early end may leave cursor_ inside a table
            // cell, while the ellipsis belongs at the end of the document.
            QTextCursor end(&document_);
            end.movePosition(QTextCursor::End);
            end.insertText(QStringLiteral("…"), formats_.front());
        }
        edit.endEditBlock();
    }

private:
    // Runs one callback's work while the document has room; non-zero once it is full.
    template <typename Work>
    int step(const Work& work)
    {
        if (!hasRoom()) {
            return 1;
        }
        work(*this);
        // Checked again because the work itself may have filled the document, for instance with a
        // table whose rows did not fit.
        return full_ ? 1 : 0;
    }

    // False, from then on, once the document holds as many blocks or pieces as it lays out.
    bool hasRoom()
    {
        full_ = full_ || document_.blockCount() >= MarkdownDocument::kMaxBlocks ||
                pieces_ >= MarkdownDocument::kMaxPieces;
        return !full_;
    }

    // The text layout deletes a list once its last block leaves it (an item's block taken over by a
    // heading, or by the next item when it stayed empty): the list is watched, never owned.
    struct ListLevel {
        // Style and start are known when the list opens, but the list itself is made at its first
        // item, since a text list needs a block to belong to.
        QTextListFormat::Style style;
        int start;
        QPointer<QTextList> list;
    };

    // A numbered list that starts past 1 continues the last numbered list of its depth when that one
    // ended just before its start (a list broken by a paragraph or a formula): the text layout numbers a
    // list's items from 1.
    QTextList* continuedList(int start) const
    {
        // The list being opened is already on the stack, so the size is its depth, the same key
        // leaveBlock stored it under. After items 1 and 2 a list that starts at 3 continues, as
        // the count 2 equals 3 - 1; one that starts at 5 does not.
        const auto found = lastNumbered_.find(lists_.size());
        if (start <= 1 || found == lastNumbered_.end() || !found->second || found->second->count() != start - 1) {
            return nullptr;
        }
        return found->second;
    }

    // Qt gives -1 as the pixel size of a font that was sized in points; 14 then stands in, so that
    // margins and headings still get a usable size.
    qreal fontSize() const { return style_.font.pixelSize() > 0 ? style_.font.pixelSize() : 14; }

    // The common format of a block at the present depth of lists and quotes. At 14 pixels the
    // bottom margin is 7.7. The quote depth is also stored as a property of the block, beside the
    // margin of 16 for each level.
    QTextBlockFormat blockFormat() const
    {
        QTextBlockFormat format;
        format.setBottomMargin(fontSize() * 0.55);
        format.setLineHeight(135, QTextBlockFormat::ProportionalHeight);
        format.setIndent(int(lists_.size()));
        if (quoteDepth_ > 0) {
            format.setLeftMargin(16.0 * quoteDepth_);
            format.setProperty(RichTextObjects::quoteDepth, quoteDepth_);
        }
        return format;
    }

    // Starts a block, or takes over the current one when nothing has been written in it. Without
    // that reuse the document would begin with an empty paragraph, and so would table cells and
    // the text after a table.
    void newBlock(const QTextBlockFormat& format)
    {
        // Waiting text belongs to the block that is being left, so it goes in before the cursor
        // moves.
        flush();
        if (freshBlock_) {
            cursor_.setBlockFormat(format);
        } else {
            cursor_.insertBlock(format, formats_.front());
        }
        cursor_.setBlockCharFormat(formats_.front());
        freshBlock_ = true;
        // The new block already separates what follows from a display formula, so no block needs
        // to be resumed.
        afterDisplay_ = false;
    }

    // Builds the new format from the one on top, so nested marks add up: emphasis inside strong
    // text is both italic and bold. The caller has to match it with a popFormat.
    void pushFormat(const std::function<void(QTextCharFormat&)>& change)
    {
        flush();
        QTextCharFormat format = formats_.back();
        change(format);
        formats_.push_back(format);
    }

    void popFormat()
    {
        flush();
        // The base format is kept, because flush and newBlock read the stack without asking
        // whether it is empty.
        if (formats_.size() > 1) {
            formats_.pop_back();
        }
    }

    void enterBlock(MD_BLOCKTYPE type, void* detail)
    {
        switch (type) {
        case MD_BLOCK_QUOTE:
            flush();
            ++quoteDepth_;
            pushFormat([this](QTextCharFormat& f) { f.setForeground(style_.muted); });
            break;
        case MD_BLOCK_UL:
            flush();
            // Bullets alternate with depth: a disc at the outermost level, a circle inside it,
            // then a disc again. Numbered lists around it count towards the depth too.
            lists_.push_back({lists_.size() % 2 == 0 ? QTextListFormat::ListDisc : QTextListFormat::ListCircle, 1});
            break;
        case MD_BLOCK_OL:
            flush();
            lists_.push_back({QTextListFormat::ListDecimal, int(static_cast<MD_BLOCK_OL_DETAIL*>(detail)->start)});
            break;
        case MD_BLOCK_LI: {
            if (lists_.empty()) {
                break;
            }
            QTextBlockFormat format = blockFormat();
            // The list format below carries the indent of the item, so the block itself must not
            // add it a second time.
            format.setIndent(0);
            format.setBottomMargin(fontSize() * 0.3);
            newBlock(format);
            ListLevel& level = lists_.back();
            if (!level.list && level.style == QTextListFormat::ListDecimal) {
                // Only numbered lists look for one to continue, and only while this level has no
                // list yet.
                level.list = continuedList(level.start);
                if (level.list) {
                    level.list->add(cursor_.block());
                }
            }
            if (!level.list) {
                QTextListFormat list;
                list.setStyle(level.style);
                list.setIndent(int(lists_.size()));
                level.list = cursor_.createList(list);
            } else if (level.list->count() == 0 || level.list->item(level.list->count() - 1) != cursor_.block()) {
                level.list->add(cursor_.block());
            }
            ++openItems_;
            const auto* item = static_cast<MD_BLOCK_LI_DETAIL*>(detail);
            if (item->is_task) {
                insertBox(item->task_mark != ' ', false);
            }
            break;
        }
        case MD_BLOCK_P:
            // The first paragraph of an item stays in the block that carries the bullet or number.
            // A later paragraph finds the block used and gets one of its own, indented to the
            // list's depth but without a marker.
            if (!(freshBlock_ && openItems_ > 0 && cursor_.block().textList())) {
                newBlock(blockFormat());
            }
            break;
        case MD_BLOCK_H: {
            const unsigned level = static_cast<MD_BLOCK_H_DETAIL*>(detail)->level;
            QTextBlockFormat format = blockFormat();
            format.setHeadingLevel(int(level));
            format.setTopMargin(fontSize() * (level <= 2 ? 0.9 : 0.6));
            format.setBottomMargin(fontSize() * 0.4);
            newBlock(format);
            static constexpr qreal kScale[] = {1.5, 1.3, 1.15, 1.05, 1.0, 1.0};
            // At 14 pixels a heading of level 1 gets 21 and one of level 2 gets 18.2, rounded to
            // 18. The level is capped so that the index stays within the six entries.
            const qreal size = fontSize() * kScale[std::min<unsigned>(level, 6) - 1];
            pushFormat([size](QTextCharFormat& f) {
                QFont font = f.font();
                font.setPixelSize(qRound(size));
                font.setWeight(QFont::Bold);
                f.setFont(font);
            });
            break;
        }
        case MD_BLOCK_HR: {
            newBlock(blockFormat());
            insertObject(RichTextObjects::ruleFormat(style_.divider, formats_.back()));
            // The rule fills its block, so the next content has to open another.
            freshBlock_ = false;
            break;
        }
        case MD_BLOCK_CODE: {
            QTextBlockFormat format = blockFormat();
            format.setBackground(style_.panel);
            format.setLeftMargin(format.leftMargin() + 4);
            format.setLineHeight(100, QTextBlockFormat::ProportionalHeight);
            newBlock(format);
            // Kept for the further lines of the code, which become blocks of their own with the
            // same background and margins.
            codeBlock_ = format;
            pushFormat([](QTextCharFormat& f) {
                QFont font = f.font();
                font.setFamilies({QStringLiteral("DejaVu Sans Mono"), QStringLiteral("monospace")});
                font.setStyleHint(QFont::Monospace);
                f.setFont(font);
            });
            inCodeBlock_ = true;
            break;
        }
        case MD_BLOCK_TABLE: {
            const auto* table = static_cast<MD_BLOCK_TABLE_DETAIL*>(detail);
            const int columns = int(table->col_count);
            flush();
            if (columns <= 0) {
                break;
            }
            // The rows past the limits are left out (and, with them, the rest of the answer).
            const int room = std::min(MarkdownDocument::kMaxTableCells - tableCells_,
                                      MarkdownDocument::kMaxBlocks - document_.blockCount());
            const int rows = int(std::min<qint64>(qint64(table->head_row_count) + table->body_row_count, room / columns));
            if (rows <= 0) {
                // No rows means either that not even one fits, which makes the document full, or
                // that the table has none, which does not.
                full_ = room < columns;
                break;
            }
            tableCells_ += rows * columns;
            QTextTableFormat format;
            format.setBorder(1);
            format.setBorderBrush(style_.divider);
            format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
            format.setCellPadding(6);
            format.setCellSpacing(0);
            format.setBorderCollapse(true);
            format.setTopMargin(4);
            format.setBottomMargin(fontSize() * 0.7);
            format.setLeftMargin(16.0 * quoteDepth_);
            table_ = cursor_.insertTable(rows, columns, format);
            // A row start raises this before its cells are placed, so the first row becomes 0.
            row_ = -1;
            break;
        }
        case MD_BLOCK_TR:
            ++row_;
            column_ = 0;
            // The parser counted the rows: one more is one left out.
            if (table_ && row_ >= table_->rows()) {
                full_ = true;
            }
            break;
        case MD_BLOCK_TH:
        case MD_BLOCK_TD: {
            flush();
            // Guards cellAt against a position outside the table that was made.
            if (!table_ || row_ >= table_->rows() || column_ >= table_->columns()) {
                break;
            }
            QTextTableCell cell = table_->cellAt(row_, column_++);
            if (type == MD_BLOCK_TH) {
                QTextTableCellFormat format = cell.format().toTableCellFormat();
                format.setBackground(style_.panel);
                cell.setFormat(format);
            }
            cursor_ = cell.firstCursorPosition();
            const auto align = static_cast<MD_BLOCK_TD_DETAIL*>(detail)->align;
            QTextBlockFormat block;
            block.setAlignment(align == MD_ALIGN_CENTER ? Qt::AlignHCenter
                               : align == MD_ALIGN_RIGHT ? Qt::AlignRight
                                                         : Qt::AlignLeft);
            cursor_.setBlockFormat(block);
            // A cell begins with an empty block, so its text goes straight into it.
            freshBlock_ = true;
            afterDisplay_ = false;
            // A plain cell pushes an unchanged copy, so that leaving a cell of either kind can pop
            // one format.
            pushFormat([type](QTextCharFormat& f) {
                if (type == MD_BLOCK_TH) {
                    f.setFontWeight(QFont::DemiBold);
                }
            });
            break;
        }
        default:
            break;
        }
    }

    void leaveBlock(MD_BLOCKTYPE type)
    {
        switch (type) {
        case MD_BLOCK_QUOTE:
            popFormat();
            --quoteDepth_;
            break;
        case MD_BLOCK_UL:
        case MD_BLOCK_OL:
            flush();
            if (!lists_.empty()) {
                if (lists_.back().style == QTextListFormat::ListDecimal) {
                    // Stored before the pop, while the stack size is still this list's depth, so
                    // that a later list of the same depth can look it up.
                    lastNumbered_[lists_.size()] = lists_.back().list;
                }
                lists_.pop_back();
            }
            break;
        case MD_BLOCK_LI:
            flush();
            // Held at zero because an item outside a list was not counted on entry.
            openItems_ = std::max(0, openItems_ - 1);
            break;
        case MD_BLOCK_P:
            flush();
            freshBlock_ = false;
            break;
        case MD_BLOCK_H:
            popFormat();
            freshBlock_ = false;
            break;
        case MD_BLOCK_CODE:
            popFormat();
            inCodeBlock_ = false;
            freshBlock_ = false;
            break;
        case MD_BLOCK_TH:
        case MD_BLOCK_TD:
            popFormat();
            break;
        case MD_BLOCK_TABLE:
            flush();
            if (table_) {
                // Moves from the last cell to the empty block that follows the table, which is
                // therefore marked as fresh.
                cursor_.movePosition(QTextCursor::End);
                table_ = nullptr;
                freshBlock_ = true;
            }
            break;
        default:
            break;
        }
    }

    // Starts from the format on top of the stack, so a link inside emphasised or struck text keeps
    // that look and gains the colour, weight and underline of a link.
    QTextCharFormat linkFormat(const QString& href) const
    {
        QTextCharFormat format = formats_.back();
        format.setAnchor(true);
        format.setAnchorHref(href);
        format.setForeground(style_.primary);
        format.setFontWeight(QFont::DemiBold);
        format.setFontUnderline(true);
        QColor underline = style_.primary;
        underline.setAlphaF(0.7);
        format.setUnderlineColor(underline);
        return format;
    }

    void enterSpan(MD_SPANTYPE type, void* detail)
    {
        switch (type) {
        case MD_SPAN_EM:
            pushFormat([](QTextCharFormat& f) { f.setFontItalic(true); });
            break;
        case MD_SPAN_STRONG:
            pushFormat([](QTextCharFormat& f) { f.setFontWeight(QFont::Bold); });
            break;
        case MD_SPAN_DEL:
            pushFormat([](QTextCharFormat& f) { f.setFontStrikeOut(true); });
            break;
        case MD_SPAN_U:
            pushFormat([](QTextCharFormat& f) { f.setFontUnderline(true); });
            break;
        case MD_SPAN_A: {
            const QString href = attributeText(static_cast<MD_SPAN_A_DETAIL*>(detail)->href);
            // The text before the link has to go in first, or it would become part of it.
            flush();
            formats_.push_back(linkFormat(href));
            break;
        }
        case MD_SPAN_IMG: {
            // The picture itself is not put into the document: an icon, a thin space and the
            // description, which arrives as text of this span, together form a link to its
            // address.
            const QString src = attributeText(static_cast<MD_SPAN_IMG_DETAIL*>(detail)->src);
            flush();
            formats_.push_back(linkFormat(src));
            insertObject(RichTextObjects::iconFormat(QStringLiteral("image"), fontSize() * 1.1, 0, style_.primary,
                                                     formats_.back()));
            insertText(QStringLiteral("\u2009"), formats_.back());
            freshBlock_ = false;
            break;
        }
        case MD_SPAN_CODE:
            flush();
            inCodeSpan_ = true;
            // The content is collected apart from other text, since it may come in several calls
            // and leaveSpan has to see it whole.
            code_.clear();
            break;
        default:
            break;
        }
    }

    void leaveSpan(MD_SPANTYPE type)
    {
        switch (type) {
        case MD_SPAN_A: {
            flush();
            const QTextCharFormat link = formats_.back();
            // The icon takes the link's own format, so clicking it opens the same address. It goes
            // in before the format is popped.
            insertObject(RichTextObjects::iconFormat(QStringLiteral("open_in_new"), 12, 4, style_.primary, link));
            popFormat();
            break;
        }
        case MD_SPAN_CODE: {
            inCodeSpan_ = false;
            // Code wrapped in double stars is shown as highlighted text. At least 4 characters are
            // needed so that the two pairs do not share a star: "**key**" has 7, and slicing 3
            // from position 2 leaves "key".
            const bool highlighted = code_.size() >= 4 && code_.startsWith(u"**") && code_.endsWith(u"**");
            if (highlighted) {
                QTextCharFormat format = formats_.back();
                format.setFontWeight(QFont::Bold);
                format.setForeground(style_.text);
                format.setBackground(style_.highlight);
                insertRich(code_.sliced(2, code_.size() - 4), format);
            } else {
                // Goes through insertRich and not straight into the document, because a formula
                // inside the code is still a mark at this point.
                insertRich(code_, formats_.back());
            }
            code_.clear();
            break;
        }
        case MD_SPAN_EM:
        case MD_SPAN_STRONG:
        case MD_SPAN_DEL:
        case MD_SPAN_U:
        case MD_SPAN_IMG:
            popFormat();
            break;
        default:
            break;
        }
    }

    void text(MD_TEXTTYPE type, const QString& text)
    {
        // Tested before the type, so nothing inside a code span reaches pending_.
        if (inCodeSpan_) {
            code_ += type == MD_TEXT_ENTITY ? decodeEntity(text) : text;
            return;
        }
        switch (type) {
        case MD_TEXT_NORMAL:
        case MD_TEXT_HTML:
            pending_ += text;
            break;
        case MD_TEXT_ENTITY:
            pending_ += decodeEntity(text);
            break;
        case MD_TEXT_NULLCHAR:
            pending_ += QChar(QChar::ReplacementCharacter);
            break;
        case MD_TEXT_SOFTBR:
            // Kept as a mark of its own until insertRich can see what begins the next line.
            pending_ += QChar(kSoftBreak);
            break;
        case MD_TEXT_BR:
            pending_ += QChar(QChar::LineSeparator);
            break;
        case MD_TEXT_CODE:
            // The parser hands over the end of a code line as a separate text. The finished line
            // is written first, then a block in the code's format is opened.
            if (inCodeBlock_ && text == u"\n") {
                flush();
                cursor_.insertBlock(codeBlock_, formats_.back());
            } else {
                pending_ += text;
            }
            break;
        default:
            pending_ += text;
            break;
        }
    }

    // Writes the waiting text in the format on top of the stack. Calls are gathered first because
    // the parser may split a text anywhere, and a box, a reference or a formula mark has to be
    // seen in one piece.
    void flush()
    {
        if (pending_.isEmpty()) {
            return;
        }
        // Emptied before the insertion, so the same text cannot go in twice.
        const QString text = std::exchange(pending_, QString());
        insertRich(text, formats_.back());
    }

    // Text goes in through here: text in a format other than the last one's is one more piece for the
    // layout to shape.
    void insertText(const QString& text, const QTextCharFormat& format)
    {
        if (format != lastFormat_) {
            ++pieces_;
            lastFormat_ = format;
        }
        cursor_.insertText(text, format);
    }

    // Objects go in through here: each is one more piece for the layout to size and place.
    void insertObject(const QTextCharFormat& format)
    {
        ++pieces_;
        lastFormat_ = format;
        cursor_.insertText(QString(QChar::ObjectReplacementCharacter), format);
    }

    // Writes the box as an icon and a space. The block then counts as used, so what follows on the
    // line is not tested for a leading box again.
    void insertBox(bool checked, bool radio)
    {
        const QString name = radio ? (checked ? QStringLiteral("radio_button_checked") : QStringLiteral("radio_button_unchecked"))
                                   : (checked ? QStringLiteral("check_box") : QStringLiteral("check_box_outline_blank"));
        insertObject(RichTextObjects::iconFormat(name, std::round(fontSize() * 1.2), 0,
                                                 checked ? style_.primary : style_.muted, formats_.back()));
        insertText(QStringLiteral(" "), formats_.back());
        freshBlock_ = false;
    }

    void insertPlain(QStringView text, const QTextCharFormat& format)
    {
        if (text.isEmpty()) {
            return;
        }
        // Text after a display formula belongs in a block below it. The break or space that
        // separated them is stripped, since it would indent the new line; when nothing else is
        // left, the opened block waits for the next text.
        if (afterDisplay_) {
            afterDisplay_ = false;
            cursor_.insertBlock(resumeFormat_, formats_.front());
            while (!text.isEmpty() && text.front().isSpace()) {
                text = text.sliced(1);
            }
            if (text.isEmpty()) {
                return;
            }
        }
        insertText(withPlacesToBreak(text), format);
        freshBlock_ = false;
    }

    // The text with a zero-width space wherever it would make a run of more than kMaxUnbrokenRun
    // characters without a place to break a line (a run goes on across the pieces of a block): the
    // layout's time grows with the square of such a run. Never inside a character or before a
    // combining mark.
    QString withPlacesToBreak(QStringView text)
    {
        // A new block starts a new line, so a run does not carry over into it.
        if (cursor_.block() != runBlock_) {
            runBlock_ = cursor_.block();
            unbrokenRun_ = 0;
        }
        QString out;
        qsizetype copied = 0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text[i];
            if (c == u' ' || c == u'\t' || c == QChar::LineSeparator || c == MarkdownDocument::kPlaceToBreak) {
                unbrokenRun_ = 0;
                continue;
            }
            // Were the limit 4, "abcdefghij" would be broken before e and before i. When the limit
            // falls inside a character or before a combining mark, the run grows on and breaks at
            // the next character that allows it.
            if (unbrokenRun_ >= MarkdownDocument::kMaxUnbrokenRun && !c.isLowSurrogate() && !c.isMark()) {
                out += text.sliced(copied, i - copied);
                out += QChar(MarkdownDocument::kPlaceToBreak);
                copied = i;
                unbrokenRun_ = 0;
            }
            ++unbrokenRun_;
        }
        // Nothing was added, so the text goes back as it came.
        if (out.isEmpty()) {
            return text.toString();
        }
        out += text.sliced(copied);
        return out;
    }

    // Lays the TeX out and inserts it as one object. An inline formula joins the line; a display
    // formula gets a centred block, and leaves behind the format in which following text
    // continues.
    void insertFormula(const Formula& formula, const QTextCharFormat& format)
    {
        math::MathLayout layout =
            math::layoutMath(formula.tex, {.fontSize = MarkdownDocument::mathSize(style_.font), .display = formula.display});
        if (!formula.display) {
            if (afterDisplay_) {
                afterDisplay_ = false;
                cursor_.insertBlock(resumeFormat_, formats_.front());
            }
            insertObject(objects_.mathFormat(std::move(layout), false, format));
            freshBlock_ = false;
            return;
        }
        QTextBlockFormat own = cursor_.blockFormat();
        resumeFormat_ = own;
        // The object index ties a block to its list. Without clearing it, the text after the
        // formula would become another item with a bullet or number; the indent set next lines it
        // up with the item instead.
        resumeFormat_.clearProperty(QTextFormat::ObjectIndex);
        resumeFormat_.setIndent(int(lists_.size()));
        QTextBlockFormat centred = resumeFormat_;
        centred.setAlignment(Qt::AlignHCenter);
        // An unused block takes the formula itself and keeps its list marker. After another
        // display formula, or after text, a block without the marker is opened.
        if (freshBlock_ || afterDisplay_) {
            own.setAlignment(Qt::AlignHCenter);
            if (afterDisplay_) {
                cursor_.insertBlock(centred, formats_.front());
            } else {
                cursor_.setBlockFormat(own);
            }
        } else {
            cursor_.insertBlock(centred, formats_.front());
        }
        insertObject(objects_.mathFormat(std::move(layout), true, format));
        freshBlock_ = false;
        afterDisplay_ = true;
    }

    struct Box {
        bool checked;
        bool radio;
        // Position just past the space that follows the box, where the rest of the line begins.
        qsizetype end;
    };

    // A check box "[x] " or "[ ] " or a radio button "(x) " or "( ) " at `at`, spaces before it allowed.
    static std::optional<Box> boxAt(const QString& text, qsizetype at)
    {
        while (at < text.size() && (text[at] == u' ' || text[at] == u'\t')) {
            ++at;
        }
        // A space has to follow the closing bracket, so "[x]" at the very end of the text is no
        // box. In "[x] yes" the box ends at 4, where "yes" starts.
        if (at + 3 >= text.size() || !text[at + 3].isSpace()) {
            return std::nullopt;
        }
        const QChar open = text[at];
        const QChar mark = text[at + 1];
        const QChar close = text[at + 2];
        const bool square = open == u'[' && close == u']';
        const bool round = open == u'(' && close == u')';
        if (!(square || round) || !(mark == u' ' || mark == u'x' || mark == u'X')) {
            return std::nullopt;
        }
        return Box{mark != u' ', round, at + 4};
    }

    struct Reference {
        int number;
        // Position just past the closing bracket.
        qsizetype end;
    };

    // A source reference at `at`: "[n]" with one to four digits, optionally preceded by a marker
    // "【...】" of at most 64 characters on the same line.
    static std::optional<Reference> referenceAt(const QString& text, qsizetype at)
    {
        // The position must lie inside the text, as the first character is read without a test.
        qsizetype i = at;
        if (text[i] == u'【') {
            // Two brackets and up to 64 characters between them make 66. The limit also keeps an
            // unclosed marker from being searched for through the whole text.
            const qsizetype limit = std::min(text.size(), i + 66);
            qsizetype close = i + 1;
            while (close < limit && text[close] != u'】' && text[close] != u'\n') {
                ++close;
            }
            if (close >= limit || text[close] != u'】') {
                return std::nullopt;
            }
            i = close + 1;
        }
        if (i >= text.size() || text[i] != u'[') {
            return std::nullopt;
        }
        qsizetype digitsEnd = i + 1;
        // Digits of other scripts also pass isDigit, so the code is held below 128. In "[12345]"
        // the loop stops after four digits, finds a 5 where the bracket should be, and the text
        // stays as it is.
        while (digitsEnd < text.size() && digitsEnd - i <= 4 && text[digitsEnd].isDigit() && text[digitsEnd].unicode() < 128) {
            ++digitsEnd;
        }
        if (digitsEnd == i + 1 || digitsEnd - i > 5 || digitsEnd >= text.size() || text[digitsEnd] != u']') {
            return std::nullopt;
        }
        return Reference{QStringView(text).sliced(i + 1, digitsEnd - i - 1).toInt(), digitsEnd + 1};
    }

    // Text with formulas' marks, source references and a leading check or radio box.
    void insertRich(const QString& text, const QTextCharFormat& format)
    {
        qsizetype from = 0;
        // A box counts only at the start of an unused block outside tables; boxes on later lines
        // are found behind a soft break.
        if (freshBlock_ && !table_) {
            if (const auto box = boxAt(text, 0)) {
                insertBox(box->checked, box->radio);
                from = box->end;
            }
        }
        // Text from here up to the loop's position has been read but not written. It is written
        // just before an object goes in, which keeps both in their order.
        qsizetype plainFrom = from;
        for (qsizetype i = from; i < text.size() && hasRoom(); ++i) {
            const QChar c = text[i];
            if (c == kSoftBreak) {
                insertPlain(QStringView(text).sliced(plainFrom, i - plainFrom), format);
                const auto box = boxAt(text, i + 1);
                // A box on the next source line needs a visible new line, so a line separator goes
                // in; other soft breaks become a space.
                insertPlain(box ? QStringView(u"\u2028") : QStringView(u" "), format);
                if (box) {
                    insertBox(box->checked, box->radio);
                    // One less than the end, as the loop adds one before it looks at the next
                    // character.
                    i = box->end - 1;
                }
                plainFrom = i + 1;
            } else if (c == kInlineMark || c == kDisplayMark) {
                const qsizetype end = text.indexOf(QChar(kMarkEnd), i);
                bool ok = false;
                const qsizetype index = end > i ? QStringView(text).sliced(i + 1, end - i - 1).toLongLong(&ok) : -1;
                // Characters of the same code may also stand in the answer itself. A mark without
                // a closing mark, a number or a formula of that number is left as ordinary text.
                if (ok && index >= 0 && size_t(index) < formulas_.size()) {
                    insertPlain(QStringView(text).sliced(plainFrom, i - plainFrom), format);
                    insertFormula(formulas_[size_t(index)], format);
                    i = end;
                    plainFrom = end + 1;
                }
            } else if (c == u'[' || c == u'【') {
                if (const auto found = referenceAt(text, i)) {
                    insertPlain(QStringView(text).sliced(plainFrom, i - plainFrom), format);
                    if (afterDisplay_) {
                        afterDisplay_ = false;
                        cursor_.insertBlock(resumeFormat_, formats_.front());
                    }
                    insertObject(RichTextObjects::referenceFormat(found->number, style_.primary, format));
                    freshBlock_ = false;
                    i = found->end - 1;
                    plainFrom = found->end;
                }
            }
        }
        // The rest is left out once the document is full, and run then adds the ellipsis.
        if (hasRoom()) {
            insertPlain(QStringView(text).sliced(plainFrom), format);
        }
    }

    // The document has to outlive the builder, which refers to it and to the objects registered
    // for it.
    QTextDocument& document_;
    RichTextStyle style_;
    RichTextObjects& objects_;
    std::vector<Formula> formulas_;
    QTextCursor cursor_;
    std::vector<QTextCharFormat> formats_;
    QString pending_;
    // True while the block under the cursor has no content, as in a new document, after newBlock,
    // in a new cell and after a table.
    bool freshBlock_ = true;
    bool afterDisplay_ = false;
    // Set by a display formula and read while afterDisplay_ holds, when the next text or inline
    // object opens its block.
    QTextBlockFormat resumeFormat_;
    std::vector<ListLevel> lists_;
    std::map<size_t, QPointer<QTextList>> lastNumbered_;
    int openItems_ = 0;
    int quoteDepth_ = 0;
    // Owned by the document; not null only between the start and the end of a table that was
    // inserted.
    QTextTable* table_ = nullptr;
    // Adds up over the whole document, so many small tables reach the limit just as one large
    // table does.
    int tableCells_ = 0;
    int row_ = -1;
    int column_ = 0;
    bool inCodeSpan_ = false;
    bool inCodeBlock_ = false;
    QTextBlockFormat codeBlock_;
    QString code_;
    // The block the last text went into, and how long a run without a place to break it ends with.
    QTextBlock runBlock_;
    // Carried from one insertion to the next, since a long word may be split over several formats.
    int unbrokenRun_ = 0;
    // What the document holds against its limits; once full, nothing more goes in.
    int pieces_ = 0;
    // Compared with the next text's format, so that neighbouring texts in one format count as a
    // single piece.
    QTextCharFormat lastFormat_;
    bool full_ = false;
};

} // namespace

// Formulas are set 15 percent larger than the body and rounded to whole pixels: 14 gives 16.1, so
// 16. A font without a pixel size counts as 14.
qreal MarkdownDocument::mathSize(const QFont& font)
{
    const qreal body = font.pixelSize() > 0 ? font.pixelSize() : 14;
    return std::round(body * 1.15);
}

// Replaces what the document held. The order of the stages matters: formulas are out of the text
// before the lines are rewritten, so bars and dashes in TeX are not mistaken for tables and rules.
void MarkdownDocument::build(QTextDocument& document, const QString& markdown, const RichTextStyle& style)
{
    document.clear();
    document.setUndoRedoEnabled(false);
    // The formulas registered by an earlier build belong to content that has just been cleared, so
    // they go before new ones are added.
    RichTextObjects::of(document).clearFormulas();
    document.setDefaultFont(style.font);
    document.setDocumentMargin(0);
    document.setIndentWidth(22);
    // Only the first characters are read, as the HTML view reads a body; never half a character.
    qsizetype length = std::min(markdown.size(), kMaxLength);
    // When the first character left out is the second half of a pair, the first half is left out
    // as well.
    if (length < markdown.size() && markdown[length].isLowSurrogate()) {
        --length;
    }
    WithoutMath cleaned = takeOutMath(helpers::stripHtml(markdown.first(length)));
    Builder builder(document, style, std::move(cleaned.formulas));
    // The last argument tells the builder that the answer was longer than what it was given, so
    // the document ends with an ellipsis.
    builder.run(normaliseLines(cleaned.text).toUtf8(), length < markdown.size());
}

} // namespace velmora

/*
 * Lets the user pick a country from a searchable list and returns its region code. The model holds
 * all countries, named and sorted for one language, plus the subset that matches the search; the
 * delegate paints that subset row by row. Typing refilters the model and makes the first match
 * current, while arrow keys and Enter are caught by one event filter, whether the search field or
 * the list has the focus. A choice closes the surrounding overlay with the code, which
 * showCountryPicker awaits and hands to its caller.
 */
#include "core/common/widgets/v_country_picker.h"

#include "core/common/modals/adaptive_sheet.h"
#include "core/common/modals/presenter_overlay.h"
#include "core/common/widgets/keyboard_focus.h"
#include "core/common/widgets/state_layer.h"
#include "core/common/widgets/v_country_flag.h"
#include "core/common/widgets/v_label.h"
#include "core/common/widgets/v_surface.h"
#include "core/common/widgets/v_text_form_field.h"
#include "core/l10n/core_texts.h"
#include "core/theme/theme_color.h"
#include "core/theme/theme_controller.h"
#include "core/theme/tokens.h"
#include "core/utils/country_names.h"
#include "l10n/l10n_helper.h"

#include <QCollator>
#include <QEvent>
#include <QKeyEvent>
#include <QListView>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace velmora {

namespace {

constexpr QSizeF kFlagSize(28, 20);
constexpr qreal kFlagRadius = 3;
constexpr int kListHeight = 360;
// Long names ("Bosnia and Herzegovina") stay whole.
constexpr int kMinimumWidth = 400;
constexpr qreal kSelectedTint = 0.12;

// Letters without their accents, in lower case: "Côte" matches "cote".
QString folded(const QString& text)
{
    QString result;
    // Form D splits an accented letter into its base letter and combining marks, and the marks are
    // then dropped. Letters that do not decompose, such as "ø", stay as they are.
    for (const QChar c : text.normalized(QString::NormalizationForm_D)) {
        if (c.category() != QChar::Mark_NonSpacing) {
            result.append(c.toLower());
        }
    }
    return result;
}

// Paints the flag inside a list row, where there is no widget to keep the picture, so it goes
// through the shared pixmap cache. A country without a flag leaves its place empty and the name
// does not move.
void paintFlag(QPainter& painter, const QRectF& area, const QString& code, qreal ratio, const AppTheme& theme)
{
    const QString resource = VCountryFlag::flagResource(code);
    if (resource.isEmpty()) {
        return;
    }
    const QSize pixels(qCeil(area.width() * ratio), qCeil(area.height() * ratio));
    // The key holds the size in device pixels, so each screen ratio has its own entry: 28 by 20 at
    // a ratio of 2 is stored as 56x40. The cache may drop entries at any time, which only means
    // rendering again.
    const QString key = QStringLiteral("velmora-flag-%1-%2x%3").arg(code).arg(pixels.width()).arg(pixels.height());
    QPixmap flag;
    if (!QPixmapCache::find(key, &flag)) {
        flag = VCountryFlag::renderFlag(resource, pixels);
        QPixmapCache::insert(key, flag);
    }
    // Set after both paths, because the picture went into the cache before it had a ratio.
    flag.setDevicePixelRatio(ratio);
    QPainterPath shape;
    shape.addRoundedRect(area, kFlagRadius, kFlagRadius);
    painter.save();
    painter.setClipPath(shape);
    painter.drawPixmap(area.topLeft(), flag);
    painter.restore();
    painter.setPen(QPen(withOpacity(theme.colors.outlineVariant, 0.6), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(area.adjusted(0.5, 0.5, -0.5, -0.5), kFlagRadius - 0.5, kFlagRadius - 0.5);
}

// One country: its flag, its name and its dialling code at the end.
class CountryRowDelegate final : public QStyledItemDelegate {
public:
    // Keeps references to the view and the model, so both must outlive the delegate; the view is
    // also its parent. The selected code is copied and marks the country chosen before, which is
    // separate from the view's current row.
    CountryRowDelegate(QListView& view, const PhoneCountryListModel& model, const QString& selected)
        : QStyledItemDelegate(&view), view_(view), model_(model), selected_(selected)
    {
    }

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        return {0, VCountryPicker::kRowHeight};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const AppTheme& theme = appTheme(&view_);
        // Rows index the filtered list, so the country is looked up by row at each paint and not
        // remembered between paints.
        const helpers::PhoneCountry& country = model_.countryAt(index.row());
        const QRectF row = QRectF(option.rect).adjusted(tokens::spaceXs, 1, -tokens::spaceXs, -1);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        const bool current = view_.currentIndex().row() == index.row();
        if (country.code == selected_) {
            paintSurface(*painter, row,
                         {.fill = ThemeColor(&ColorScheme::primary).withOpacity(kSelectedTint),
                          .radius = tokens::radiusSmall},
                         theme);
        }
        // The current row is where Enter takes the list, also while the search field has the focus.
        paintStateLayer(*painter, row, tokens::radiusSmall, theme.colors.primary,
                        {.hovered = option.state.testFlag(QStyle::State_MouseOver), .focused = current},
                        tokens::rowStates);
        const QRectF flag(row.left() + tokens::spaceMd, row.center().y() - kFlagSize.height() / 2, kFlagSize.width(),
                          kFlagSize.height());
        paintFlag(*painter, flag, country.code, view_.devicePixelRatioF(), theme);

        const QFont codeFont = textTheme().bodyMedium.font();
        const QString dial = QStringLiteral("+%1").arg(country.dialCode);
        // The dialling code is measured first and placed at the right end. The name then gets the
        // width left between flag and code and is the part that is shortened.
        const qreal codeWidth = QFontMetricsF(codeFont).horizontalAdvance(dial);
        const QRectF codeBox(row.right() - tokens::spaceMd - codeWidth, row.top(), codeWidth + 1, row.height());
        painter->setFont(codeFont);
        painter->setPen(theme.colors.onSurfaceVariant);
        painter->drawText(codeBox, Qt::AlignVCenter | Qt::AlignRight, dial);

        const QFont nameFont = textTheme().bodyLarge.font();
        const qreal nameLeft = flag.right() + tokens::spaceMd;
        const QRectF nameBox(nameLeft, row.top(), codeBox.left() - tokens::spaceSm - nameLeft, row.height());
        painter->setFont(nameFont);
        painter->setPen(theme.colors.onSurface);
        painter->drawText(nameBox, Qt::AlignVCenter | Qt::AlignLeft,
                          QFontMetricsF(nameFont).elidedText(country.name, Qt::ElideRight, nameBox.width()));
        // The ring needs the list itself to have the focus; while the user types in the search
        // field, the state layer alone marks the current row.
        if (current && view_.hasFocus()) {
            paintFocusRing(*painter, row, tokens::radiusSmall, theme.components.focusRing);
        }
        painter->restore();
    }

private:
    QListView& view_;
    const PhoneCountryListModel& model_;
    QString selected_;
};

} // namespace

PhoneCountryListModel::PhoneCountryListModel(const QString& language, QObject* parent)
    : QAbstractListModel(parent), all_(helpers::phoneCountries())
{
    // Names are replaced before sorting, since the order depends on the language they are shown
    // in.
    for (helpers::PhoneCountry& country : all_) {
        country.name = helpers::countryNameIn(country.code, language);
    }
    // Compares by the language's own rules rather than by character codes, which would put
    // accented initials after "Z". Equal names keep their source order, as the sort is stable.
    QCollator order{QLocale(language)};
    std::stable_sort(all_.begin(), all_.end(), [&](const helpers::PhoneCountry& a, const helpers::PhoneCountry& b) {
        return order.compare(a.name, b.name) < 0;
    });
    shown_ = all_;
}

// Reads the text as a dialling code when only digits remain without "+", and otherwise as a name.
// "+4" and "4" both match codes such as 44 and 49, while "de" matches names containing it and the
// region code DE exactly. Empty text matches every country.
void PhoneCountryListModel::setFilter(const QString& text)
{
    const QString wanted = folded(text.trimmed());
    QString digits = wanted;
    digits.remove(u'+');
    const bool byCode = !digits.isEmpty() && std::all_of(digits.begin(), digits.end(), [](QChar c) { return c.isDigit(); });
    // A reset tells the views that all rows are new. They lose their current index through it, so
    // the picker sets one again after filtering.
    beginResetModel();
    shown_.clear();
    for (const helpers::PhoneCountry& country : all_) {
        const bool matches = wanted.isEmpty()
            || (byCode ? QString::number(country.dialCode).startsWith(digits)
                       : folded(country.name).contains(wanted) || folded(country.code) == wanted);
        if (matches) {
            shown_.push_back(country);
        }
    }
    endResetModel();
}

int PhoneCountryListModel::rowCount(const QModelIndex& parent) const
{
    // A list has no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : int(shown_.size());
}

QVariant PhoneCountryListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= int(shown_.size())) {
        return {};
    }
    const helpers::PhoneCountry& country = shown_[index.row()];
    // The delegate paints from countryAt, so this text is for other readers of the model, such as
    // assistive technology; for Germany it reads "Germany +49".
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) {
        return QStringLiteral("%1 +%2").arg(country.name).arg(country.dialCode);
    }
    return {};
}

int PhoneCountryListModel::rowOf(const QString& regionCode) const
{
    // Searches only the rows now shown: a country that the filter leaves out gives -1, like an
    // unknown code.
    const QString code = regionCode.toUpper();
    for (int row = 0; row < int(shown_.size()); ++row) {
        if (shown_[row].code == code) {
            return row;
        }
    }
    return -1;
}

VCountryPicker::VCountryPicker(const QString& selected, const QString& language, QWidget* parent)
    : QWidget(parent), model_(new PhoneCountryListModel(language, this)), selected_(selected.toUpper())
{
    setObjectName(QStringLiteral("countryPicker"));
    setMinimumWidth(kMinimumWidth);
    auto* column = new QVBoxLayout(this);
    // Room above the search field for the dialog's close button.
    column->setContentsMargins(0, int(tokens::spaceXxxl), 0, 0);
    column->setSpacing(int(tokens::spaceMd));

    search_ = new VTextFormField({.onChanged = [this](const QString& text) { filter(text); }, .maxLines = 1}, this);
    search_->setObjectName(QStringLiteral("countrySearch"));
    // This filter and the one on the list share a handler, so the keys move the list while the
    // focus stays in the search field.
    search_->editor()->installEventFilter(this);
    column->addWidget(search_);

    list_ = new QListView(this);
    list_->setObjectName(QStringLiteral("countryList"));
    list_->setModel(model_);
    // The delegate takes the list, the model and the selected code, so all three must be set by
    // now.
    list_->setItemDelegate(new CountryRowDelegate(*list_, *model_, selected_));
    list_->setFrameShape(QFrame::NoFrame);
    // Holds because the delegate gives each row the same height; it spares the view from measuring
    // them one by one.
    list_->setUniformItemSizes(true);
    list_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The view's selection is not used: the delegate marks the chosen country and the current row
    // itself, and a click goes straight to choose.
    list_->setSelectionMode(QAbstractItemView::NoSelection);
    list_->setMouseTracking(true);
    list_->viewport()->setAttribute(Qt::WA_Hover);
    list_->viewport()->setAutoFillBackground(false);
    list_->setFixedHeight(kListHeight);
    list_->installEventFilter(this);
    connect(list_, &QListView::clicked, this, [this](const QModelIndex& index) { choose(index.row()); });
    column->addWidget(list_);

    empty_ = new VLabel(QString(), textTheme().bodyMedium, ThemeColor(&ColorScheme::onSurfaceVariant), this);
    empty_->setAlignment(Qt::AlignCenter);
    empty_->hide();
    column->addWidget(empty_);

    // An empty or unknown code gives -1, and the list then opens with no current row.
    const int row = model_->rowOf(selected_);
    if (row >= 0) {
        list_->setCurrentIndex(model_->index(row));
    }
    retranslate();
}

void VCountryPicker::filter(const QString& text)
{
    model_->setFilter(text);
    const bool any = model_->rowCount() > 0;
    empty_->setVisible(!any);
    // With no match there is no row to make current, so Enter then finds nothing to choose.
    // Otherwise the first match becomes current, and Enter takes it right after typing.
    if (any) {
        list_->setCurrentIndex(model_->index(0));
        list_->scrollToTop();
    }
}

void VCountryPicker::choose(int row)
{
    // Enter passes -1 when no row is current, so the row is checked here for keys and clicks
    // alike.
    if (row < 0 || row >= model_->rowCount()) {
        return;
    }
    if (PresenterOverlay* overlay = PresenterOverlay::of(this)) {
        // showCountryPicker casts the result to QString, so the type handed over here has to stay
        // the same.
        overlay->close(model_->countryAt(row).code);
    }
}

bool VCountryPicker::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const int current = list_->currentIndex().row();
        switch (key->key()) {
        case Qt::Key_Down:
            // No current row counts as -1, so the first Down goes to row 0; at the last row the
            // index stays put. In an empty list the result is -1, which leaves no current index.
            list_->setCurrentIndex(model_->index(std::min(current + 1, model_->rowCount() - 1)));
            list_->viewport()->update();
            // The key stops here; passed on, it would also reach the list's own handling and move
            // the current row twice.
            return true;
        case Qt::Key_Up:
            list_->setCurrentIndex(model_->index(std::max(current - 1, 0)));
            list_->viewport()->update();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            choose(current);
            return true;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void VCountryPicker::retranslate()
{
    const CoreTexts& texts = l10n(this).core();
    search_->setHint(texts.phoneFieldSearchCountry());
    search_->editor()->setAccessibleName(texts.phoneFieldSearchCountry());
    empty_->setText(texts.phoneFieldNoCountry());
}

void VCountryPicker::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
    }
}

void VCountryPicker::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    retranslate();
    // Done on showing, when the list has its real size, so the chosen country can be centred in
    // it.
    if (list_->currentIndex().isValid()) {
        list_->scrollTo(list_->currentIndex(), QAbstractItemView::PositionAtCenter);
    }
    // The user can type at once, and the event filter still lets the arrow keys reach the list.
    search_->setFocus(Qt::OtherFocusReason);
}

// The code is taken by value, so the coroutine owns its copy and does not rely on the caller's
// string across the wait.
QCoro::Task<std::optional<QString>> showCountryPicker(QWidget* context, QString selected)
{
    const int pad = int(tokens::spaceLg);
    // A local: g++ 12 mishandles a braced temporary inside a co_await expression.
    const ModalSheetOptions options{.isDismissible = true, .padding = QMargins(pad, pad, pad, pad)};
    const std::any chosen = co_await vShowModalBottomSheet(new VCountryPicker(selected, l10n(context).localeName()), context, options);
    // The pointer form of any_cast gives null for an empty result or another type instead of
    // throwing, so a sheet closed without a choice ends in nullopt.
    if (const auto* code = std::any_cast<QString>(&chosen)) {
        co_return *code;
    }
    co_return std::nullopt;
}

} // namespace velmora

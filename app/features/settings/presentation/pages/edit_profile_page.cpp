/*
 * Shows the user's profile for editing and saves it, fed from two sources: SettingsBloc answers
 * with the profile (names, phone, login, picture), while AppUserCubit supplies the partner data
 * behind the academic fields and the country. A picture choice stays local in pickedPhoto_ or
 * removePhoto_ until Save sends it with the typed fields. Reading, picking and saving each go
 * through setBusy(), which veils the body and swaps Save for a spinner. Each request binds its
 * answer handler by operation id before the event is added. Coroutines check a QPointer after each
 * wait, because the page may have closed.
 */
#include "features/settings/presentation/pages/edit_profile_page.h"

#include "core/common/cubits/app_internet_connection_cubit.h"
#include "core/common/cubits/app_user_cubit.h"
#include "core/common/layout/v_layout.h"
#include "core/common/modals/adaptive_sheet.h"
#include "core/common/widgets/live_texts.h"
#include "core/common/widgets/v_collapsible_section.h"
#include "core/common/widgets/v_cards.h"
#include "core/common/widgets/v_icon.h"
#include "core/common/widgets/v_label.h"
#include "core/common/widgets/v_loader.h"
#include "core/common/widgets/v_outlined_button.h"
#include "core/common/widgets/v_phone_field.h"
#include "core/common/widgets/v_text_button.h"
#include "core/common/widgets/v_text_form_field.h"
#include "core/common/widgets/v_try_again.h"
#include "core/error/exceptions.h"
#include "core/error/failure_text.h"
#include "core/platform/file_picker.h"
#include "core/responsive/responsive_scroll.h"
#include "core/route/back_inputs.h"
#include "core/route/app_router.h"
#include "core/theme/theme_color.h"
#include "core/theme/theme_controller.h"
#include "core/theme/tokens.h"
#include "core/utils/academic_levels.h"
#include "core/utils/image_compressor.h"
#include "core/utils/notify_user.h"
#include "features/settings/l10n/settings_texts.h"
#include "features/settings/presentation/bloc/settings_bloc.h"
#include "features/settings/presentation/widgets/academic_profile_link.h"
#include "features/settings/presentation/widgets/profile_avatar.h"
#include "features/settings/presentation/widgets/profile_photo_sheet.h"
#include "l10n/l10n_helper.h"

#include <QCoro/QCoroFuture>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QPainter>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

namespace velmora {

namespace {

Q_LOGGING_CATEGORY(lcEditProfile, "velmora.settings.editprofile")

constexpr int kEditPhotoWidth = 180;
constexpr qreal kSaveSpinnerSize = 25;
constexpr qreal kVeilOpacity = 0.5;
constexpr qreal kLockSize = 14;

// These only narrow what the picker offers; the chosen file is still checked by
// validateImageFile().
const QStringList kPictureExtensions = {QStringLiteral("jpg"),  QStringLiteral("jpeg"), QStringLiteral("png"),
                                        QStringLiteral("webp"), QStringLiteral("bmp"),  QStringLiteral("gif")};

// Covers the widget it is made in while the page is busy: the surface colour at half opacity, and
// every press on it but the mouse's back button is taken.
class Veil final : public QWidget {
public:
    explicit Veil(QWidget* covered) : QWidget(covered)
    {
        setObjectName(QStringLiteral("busyVeil"));
        // The veil belongs to no layout, so nothing resizes it by itself; it watches the covered
        // widget and copies its size.
        covered->installEventFilter(this);
        setGeometry(covered->rect());
        // Hidden until setBusy(true) shows it.
        hide();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == parent() && event->type() == QEvent::Resize) {
            setGeometry(parentWidget()->rect());
        }
        // False lets the resize go on to the covered widget, which still has to lay itself out.
        return false;
    }
    void paintEvent(QPaintEvent*) override
    {
        // The theme is asked at each paint, so a theme change while busy shows with the next
        // repaint.
        QPainter(this).fillRect(rect(), withOpacity(appTheme(this).colors.surface, kVeilOpacity));
    }
    // The mouse's back button presses nothing on the form: it goes on to the page's way back.
    void mousePressEvent(QMouseEvent* event) override { isBackInput(event) ? event->ignore() : event->accept(); }
    // An ignored mouse event would travel on to the parent widget, so it is accepted here. Key
    // events are not taken by the veil, which is why saveProfile() checks busy_ as well.
    void mouseReleaseEvent(QMouseEvent* event) override { event->accept(); }
    void mouseDoubleClickEvent(QMouseEvent* event) override { event->accept(); }
    void wheelEvent(QWheelEvent* event) override { event->accept(); }
};

// A field's label over it, semi-bold; a read-only field's label starts with a small lock.
QWidget* labelled(const QString& objectName, QWidget* field, bool readOnly)
{
    auto* block = new QWidget;
    auto* column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(tokens::spaceXs + 2));
    auto* row = new QHBoxLayout;
    row->setSpacing(int(tokens::spaceXs));
    if (readOnly) {
        auto* lock = new VIcon(QStringLiteral("lock"), kLockSize, ThemeColor(&ColorScheme::onSurfaceVariant), block);
        // The suffixes "Lock" and "Label" are how retranslate() finds these widgets again from the
        // field's own name.
        lock->setObjectName(objectName + QStringLiteral("Lock"));
        row->addWidget(lock, 0, Qt::AlignVCenter);
    }
    auto* label = new VLabel(QString(), textTheme().bodyMedium.withWeight(600), std::nullopt, block);
    label->setObjectName(objectName + QStringLiteral("Label"));
    row->addWidget(label, 1);
    column->addLayout(row);
    // Adding the field to this layout makes block its parent. Other methods rely on that:
    // field->parentWidget() shows or hides the label and the field together.
    column->addWidget(field);
    return block;
}

VTextFormField* textField(const QString& objectName, bool readOnly)
{
    auto* field = new VTextFormField({.keyboardType = VKeyboardType::text, .readOnly = readOnly, .maxLines = 1});
    field->setObjectName(objectName);
    return field;
}

QString fileSize(const QString& path)
{
    return ImageCompressionHelper::formatFileSize(QFileInfo(path).size());
}

} // namespace

EditProfilePage::EditProfilePage(Dependencies dependencies, QWidget* parent)
    : QWidget(parent), dependencies_(std::move(dependencies))
{
    setObjectName(QStringLiteral("editProfilePage"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);

    save_ = new VTextButton(QString(), [this] { saveProfile(); });
    save_->setObjectName(QStringLiteral("save"));
    auto* spinner = new VLoader(2.5, kSaveSpinnerSize);
    saveSpinner_ = spinner;
    saveSpinner_->setObjectName(QStringLiteral("saveSpinner"));
    auto* action = new QWidget;
    auto* actionRow = new QHBoxLayout(action);
    actionRow->setContentsMargins(0, 0, 0, 0);
    actionRow->addWidget(save_);
    actionRow->addWidget(saveSpinner_, 0, Qt::AlignCenter);

    body_ = new QStackedWidget;
    // The form is page 0 of the stack, the index getProfile() and profileAnswered() return to; the
    // try-again view comes after it.
    body_->addWidget(new ResponsiveScroll(buildForm(), tokens::contentNarrow));
    tryAgain_ = new VTryAgain({.onRetry = [this] { getProfile(); }}, *dependencies_.connectivity);
    tryAgain_->setObjectName(QStringLiteral("profileTryAgain"));
    body_->addWidget(tryAgain_);
    // A child of the stack but not one of its pages, so it can lie over whichever page is current.
    veil_ = new Veil(body_);

    frame_ = new VLayout(body_, {.title = &SettingsTexts::editProfileTitle,
                                  .actions = {action},
                                  .alignment = {},
                                  .connectivity = dependencies_.connectivity});
    column->addWidget(frame_);

    // States other than signed-in are passed over, so the fields keep what they last showed.
    dependencies_.users->bind(this, [this](const AppUserCubit::StatePtr& state) {
        if (const auto* signedIn = dynamic_cast<const AppUserSignedIn*>(state.get())) {
            loadUser(signedIn->user);
        }
    });
    // The subscriptions and the first read come last: their handlers use the form, the veil and
    // the action widgets built above.
    keepTranslated(this, [this](const AppLocalizations& texts) { retranslate(texts); });
    getProfile();
}

EditProfilePage::~EditProfilePage()
{
    // The compressed copy is the page's own, in the temporary folder.
    if (pickedPhoto_ && QFileInfo(*pickedPhoto_).fileName().startsWith(QStringLiteral("profile_"))) {
        QFile::remove(*pickedPhoto_);
    }
}

QWidget* EditProfilePage::buildForm()
{
    form_ = new VForm;
    form_->setObjectName(QStringLiteral("profileForm"));
    auto* column = new QVBoxLayout(form_);
    column->setContentsMargins(0, int(tokens::spaceXxl), 0, int(tokens::spaceXxl));
    column->setSpacing(0);

    avatar_ = new ProfileAvatar(dependencies_.images, form_);
    column->addWidget(avatar_, 0, Qt::AlignHCenter);
    column->addSpacing(int(tokens::spaceSm));
    // The button has no text yet; retranslate() supplies it, as it does for the labels and section
    // titles of this form.
    editPhoto_ = new VOutlinedButton(QString(), [this] { showImagePickerModal(); }, form_);
    editPhoto_->setIconName(QStringLiteral("photo_camera"));
    editPhoto_->setObjectName(QStringLiteral("editPhoto"));
    editPhoto_->setFixedWidth(kEditPhotoWidth);
    column->addWidget(editPhoto_, 0, Qt::AlignHCenter);
    column->addSpacing(int(tokens::spaceXl));
    column->addWidget(new VDivider({}, form_));
    column->addSpacing(int(tokens::spaceMd));

    fullName_ = textField(QStringLiteral("fullName"), false);
    preferredName_ = textField(QStringLiteral("preferredName"), false);
    // The avatar's letter follows the preferred name as it is typed.
    connect(qobject_cast<QLineEdit*>(preferredName_->editor()), &QLineEdit::textChanged, this, [this] { updateAvatar(); });
    // The academic fields and the email are read-only here and are not part of what sendProfile()
    // sends.
    fieldOfStudy_ = textField(QStringLiteral("fieldOfStudy"), true);
    academicLevel_ = textField(QStringLiteral("academicLevel"), true);
    auto* primaryFields = new QWidget;
    auto* primaryColumn = new QVBoxLayout(primaryFields);
    primaryColumn->setContentsMargins(0, 0, 0, 0);
    primaryColumn->setSpacing(int(tokens::spaceLg));
    primaryColumn->addWidget(labelled(QStringLiteral("fullName"), fullName_, false));
    primaryColumn->addWidget(labelled(QStringLiteral("preferredName"), preferredName_, false));
    primaryColumn->addWidget(labelled(QStringLiteral("fieldOfStudy"), fieldOfStudy_, true));
    primaryColumn->addWidget(labelled(QStringLiteral("academicLevel"), academicLevel_, true));
    primary_ = new VCollapsibleSection(QString(), {primaryFields}, form_);
    primary_->setObjectName(QStringLiteral("primaryDetails"));
    column->addWidget(primary_);
    column->addSpacing(int(tokens::spaceMd));

    academicLink_ = new AcademicProfileLink(form_);
    // Academic data is changed on another route. The result of the push is not awaited; a changed
    // user reaches this page through the AppUserCubit binding. Without a router around the page
    // the click does nothing.
    connect(academicLink_, &QAbstractButton::clicked, this, [this] {
        if (AppRouter* router = AppRouter::of(this)) {
            [[maybe_unused]] auto pushed =
                router->push(QStringLiteral("/complete-profile"),
                             ArgumentMap{{QStringLiteral("initialStep"), qint64(2)},
                                         {QStringLiteral("isUpdateMode"), true},
                                         {QStringLiteral("redirectRoute"), QStringLiteral("/edit-profile")}});
        }
    });
    column->addWidget(academicLink_);
    column->addSpacing(int(tokens::spaceMd));

    email_ = textField(QStringLiteral("email"), true);
    // Checks only that something is there: a text of spaces is trimmed to nothing and refused like
    // an empty one. Submitting from this field takes the same path as Save.
    phone_ = new VPhoneField({.validator = [](const AppLocalizations& texts, const std::optional<QString>& text)
                                  -> std::optional<QString> {
                                  if (!text || text->trimmed().isEmpty()) {
                                      return texts.settings().editProfilePhoneRequired();
                                  }
                                  return std::nullopt;
                              },
                              .onSubmitted = [this] { saveProfile(); }});
    phone_->setObjectName(QStringLiteral("phone"));
    auto* contactFields = new QWidget;
    auto* contactColumn = new QVBoxLayout(contactFields);
    contactColumn->setContentsMargins(0, 0, 0, 0);
    contactColumn->setSpacing(int(tokens::spaceLg));
    contactColumn->addWidget(labelled(QStringLiteral("email"), email_, true));
    contactColumn->addWidget(labelled(QStringLiteral("phone"), phone_, false));
    contact_ = new VCollapsibleSection(QString(), {contactFields}, form_);
    contact_->setObjectName(QStringLiteral("contactInformation"));
    column->addWidget(contact_);
    column->addStretch(1);

    // Whoever has no partner has no academic data to show.
    fieldOfStudy_->parentWidget()->hide();
    academicLevel_->parentWidget()->hide();
    return form_;
}

void EditProfilePage::retranslate(const AppLocalizations& texts)
{
    save_->setText(texts.settings().editProfileSave());
    save_->updateGeometry();
    editPhoto_->setText(texts.settings().editProfileEditPhoto());
    primary_->titleRow()->setText(texts.settings().editProfilePrimaryDetails());
    contact_->titleRow()->setText(texts.settings().editProfileContactInformation());
    academicLink_->setTexts(texts.settings().editProfileAcademicLink(), texts.settings().editProfileAcademicLinkSubtitle());
    // Each name must equal an object name made by labelled(), for example "fullName" plus "Label".
    // findChild gives null for an unknown name, and the loop below dereferences it.
    const std::pair<const char*, QString> labels[] = {
        {"fullNameLabel", texts.settings().editProfileFullName()},       {"preferredNameLabel", texts.settings().editProfilePreferredName()},
        {"fieldOfStudyLabel", texts.settings().editProfileFieldOfStudy()}, {"academicLevelLabel", texts.settings().editProfileAcademicLevel()},
        {"emailLabel", texts.settings().editProfileEmail()},             {"phoneLabel", texts.settings().editProfilePhone()},
    };
    for (const auto& [name, text] : labels) {
        form_->findChild<VLabel*>(QLatin1String(name))->setText(text);
    }
    // Runs after the labels have their new text, because it copies that text into the accessible
    // names. The phone is left out, being a VPhoneField and not a VTextFormField, and is named
    // separately below.
    for (const char* field : {"fullName", "preferredName", "fieldOfStudy", "academicLevel", "email"}) {
        const QString name = QLatin1String(field);
        const QString label = form_->findChild<VLabel*>(name + QStringLiteral("Label"))->text();
        auto* input = form_->findChild<VTextFormField*>(name);
        input->editor()->setAccessibleName(label);
        // Only read-only fields were built with a lock, so for the others this finds nothing and
        // is skipped.
        if (auto* lock = form_->findChild<VIcon*>(name + QStringLiteral("Lock"))) {
            lock->setAccessibleName(texts.settings().editProfileReadOnly());
        }
    }
    phone_->input()->editor()->setAccessibleName(texts.settings().editProfilePhone());
    // The academic level's title depends on the language, so the user is shown again. loadUser()
    // does not write the names or the phone, so unsaved typing survives a language change.
    if (const auto* signedIn = dependencies_.users->stateAs<AppUserSignedIn>()) {
        loadUser(signedIn->user);
    }
}

void EditProfilePage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The veil's size follows from its event filter; this keeps it above its siblings in the
    // stack.
    veil_->raise();
}

// The one place where the busy look changes. Whoever calls it with true must make sure that some
// later path calls it with false, or the form stays covered.
void EditProfilePage::setBusy(bool busy)
{
    busy_ = busy;
    save_->setVisible(!busy);
    // Without a loaded profile there is nothing to save: after a failed first read Save is visible
    // again but stays disabled.
    save_->setEnabled(!busy && profile_.has_value());
    saveSpinner_->setVisible(busy);
    editPhoto_->setEnabled(!busy);
    veil_->setVisible(busy);
    veil_->raise();
}

// Used for the first read and for each retry, so it also brings the form page back in place of the
// try-again view.
void EditProfilePage::getProfile()
{
    setBusy(true);
    body_->setCurrentIndex(0);
    // The event is created first because its operation id is needed for the binding, and the
    // binding has to be in place before add(), or an early answer could be missed.
    const auto read = std::make_shared<const SettingsGetUserProfile>();
    profileAnswers_ = dependencies_.settings->bindOwn(this, read->operationId(),
                                                   [this](const SettingsBloc::StatePtr& state) { profileAnswered(*state); });
    [[maybe_unused]] auto added = dependencies_.settings->add(read);
}

void EditProfilePage::profileAnswered(const SettingsState& state)
{
    if (const auto* loaded = dynamic_cast<const SettingsGetUserProfileSuccess*>(&state)) {
        // Has to come before setBusy(false), which enables Save only once profile_ is set.
        loadUserData(loaded->profile);
        body_->setCurrentIndex(0);
        setBusy(false);
    } else if (const auto* failed = dynamic_cast<const SettingsGetUserProfileFailure*>(&state)) {
        helpers::notifyUser(this, failureText(failed->failure, l10n(this)));
        // The try-again view replaces the form only while no profile has been loaded; otherwise
        // the form stays usable and the failure is just a toast. A Loading state matches neither
        // branch, so the page remains busy.
        if (!profile_) {
            body_->setCurrentWidget(tryAgain_);
        }
        setBusy(false);
    }
}

void EditProfilePage::saveAnswered(const SettingsState& state)
{
    if (dynamic_cast<const SettingsUpdateUserProfileSuccess*>(&state)) {
        // The removal has been carried out, so the next save must not ask for it again. After a
        // failure the flag is kept, and pressing Save once more repeats the same request.
        // pickedPhoto_ is left alone and remains the picture on show.
        removePhoto_ = false;
        setBusy(false);
        helpers::notifyUser(this, l10n(this).settings().editProfileSaved(),
                            {.type = FlushBarType::success, .position = FlushbarPosition::top});
    } else if (const auto* refused = dynamic_cast<const SettingsUpdateUserProfileFailure*>(&state)) {
        setBusy(false);
        helpers::notifyUser(this, failureText(refused->failure, l10n(this)));
    }
}

void EditProfilePage::loadUserData(const UserProfile& profile)
{
    // Stored before the fields are filled, because changing the preferred name triggers
    // updateAvatar(), which reads profile_.
    profile_ = profile;
    fullName_->setText(profile.name);
    preferredName_->setText(profile.preferredName);
    phone_->setNumber(profile.phone);
    email_->setText(profile.login);
    // Called explicitly as well: QLineEdit emits textChanged only for a real change, so a new
    // picture under an unchanged name would otherwise not appear.
    updateAvatar();
}

void EditProfilePage::loadUser(const User& user)
{
    // The partner and the program are each optional. With a partner but no program, the level is
    // shown and the field of study hidden; with no partner, both are hidden and the level is
    // cleared.
    const std::optional<Partner>& partner = user.partner;
    countryCode_ = partner ? partner->countryCode : std::nullopt;
    avatar_->setCountry(countryCode_);
    const bool hasProgram = partner && partner->program;
    fieldOfStudy_->parentWidget()->setVisible(hasProgram);
    if (hasProgram) {
        fieldOfStudy_->setText(partner->program->name);
    }
    academicLevel_->parentWidget()->setVisible(partner.has_value());
    // A level without a known title leaves the field empty instead of failing.
    academicLevel_->setText(partner ? helpers::getAcademicLevelTitle(l10n(this), partner->academicLevel).value_or(QString())
                                    : QString());
}

void EditProfilePage::updateAvatar()
{
    // A picture picked but not yet saved wins over the one from the profile. With neither, the
    // source stays empty and the avatar is left with the trimmed preferred name.
    std::optional<ImageSource> picture;
    if (pickedPhoto_) {
        picture = ImageSource::file(*pickedPhoto_);
    } else if (profile_ && profile_->avatar) {
        picture = ImageSource::memory(*profile_->avatar);
    }
    avatar_->setPicture(std::move(picture), preferredName_->text().trimmed());
}

void EditProfilePage::showImagePickerModal()
{
    if (busy_) {
        return;
    }
    // Removal is offered when there is a picture to remove, whether just picked or loaded with the
    // profile.
    const bool canRemove = pickedPhoto_.has_value() || (profile_ && profile_->avatar);
    QCoro::connect(vShowModalBottomSheet(new ProfilePhotoSheet(canRemove), this,
                                         {.isDismissible = true,
                                          .padding = QMargins(int(tokens::spaceLg), int(tokens::spaceLg),
                                                              int(tokens::spaceLg), int(tokens::spaceLg))}),
                   this, [this](const std::any& chosen) {
                       // The pointer form of any_cast gives null for an empty value or another
                       // type, so closing the sheet without a choice ends here without an
                       // exception.
                       const auto* choice = std::any_cast<PhotoSheetChoice>(&chosen);
                       if (!choice) {
                           return;
                       }
                       // Any choice other than the photo library is treated as removal.
                       if (*choice == PhotoSheetChoice::photoLibrary) {
                           QCoro::connect(pickImage(), this, [] {});
                       } else {
                           removePhoto();
                       }
                   });
}

void EditProfilePage::removePhoto()
{
    pickedPhoto_.reset();
    if (profile_) {
        profile_ = profile_->copyWith();
    }
    // Only remembers the wish; the server hears of it with the next save. Picking a new picture
    // before that takes it back.
    removePhoto_ = true;
    updateAvatar();
}

// Lets the user choose one picture, checks it, compresses it and makes it the pending avatar.
// Nothing is uploaded here. Cancelling, an invalid file, a success and an exception all run down
// to the setBusy(false) at the end, provided the page still exists.
QCoro::Task<> EditProfilePage::pickImage()
{
    QPointer<EditProfilePage> self(this);
    // Covers the form for the whole pick, so neither a save nor a second pick can start while
    // pickedPhoto_ is about to change.
    setBusy(true);
    try {
        // These texts are used only before the first wait; later messages ask l10n(this) again,
        // since the language may have changed in between.
        const SettingsTexts& texts = l10n(this).settings();
        // A local: g++ 12 mishandles a braced temporary inside a co_await expression.
        FilePickerRequest request{.title = texts.editProfilePhotoSheetTitle(),
                                  .filterName = texts.editProfileImagesFilter(),
                                  .extensions = kPictureExtensions};
        const QStringList chosen = co_await dependencies_.filePicker->pickFiles(this, std::move(request));
        if (!self) {
            co_return;
        }
        // An empty list means that nothing was chosen; the current picture and the removal flag
        // then stay as they were.
        if (!chosen.isEmpty()) {
            const QString original = chosen.front();
            const bool valid = co_await ImageCompressionHelper::validateImageFile(original);
            if (!self) {
                co_return;
            }
            if (!valid) {
                helpers::notifyUser(this, l10n(this).settings().editProfileInvalidPicture(), {.type = FlushBarType::warning});
            } else {
                const QString compressed = co_await ImageCompressionHelper::compressProfileImage(original);
                if (!self) {
                    // With the page gone nobody would own the compressed copy, so it is deleted
                    // here. The comparison covers the case where the compressor hands back the
                    // original path, which must stay on disk.
                    if (compressed != original) {
                        QFile::remove(compressed);
                    }
                    co_return;
                }
                // A second pick replaces the first. If both have the same path nothing is deleted,
                // or the new picture would go with the old one.
                if (pickedPhoto_ && *pickedPhoto_ != compressed
                    && QFileInfo(*pickedPhoto_).fileName().startsWith(QStringLiteral("profile_"))) {
                    QFile::remove(*pickedPhoto_);
                }
                pickedPhoto_ = compressed;
                // A new picture overrides an earlier removal, so the two are not both pending.
                removePhoto_ = false;
                updateAvatar();
                // The figures are for the debug log only; nothing below depends on them.
                const Json stats = ImageCompressionHelper::getCompressionStats(QFileInfo(original).size(),
                                                                              QFileInfo(compressed).size());
                qCDebug(lcEditProfile).noquote() << "📸 Image compression completed:";
                qCDebug(lcEditProfile).noquote() << "   Original: " + fileSize(original);
                qCDebug(lcEditProfile).noquote() << "   Compressed: " + fileSize(compressed);
                qCDebug(lcEditProfile).noquote()
                    << "   Reduction: " + QString::fromStdString(stats.value("reductionFormatted", std::string()));
            }
        }
    } catch (...) {
        // Everything is caught here, so that an exception from the picker or the compressor cannot
        // skip the lines that end the busy state.
        qCWarning(lcEditProfile).noquote() << "❌ Error picking/compressing image: " + errorText(std::current_exception());
        if (self) {
            helpers::notifyUser(this, l10n(this).settings().editProfilePictureError(), {.type = FlushBarType::error});
        }
    }
    if (self) {
        setBusy(false);
    }
}

void EditProfilePage::saveProfile()
{
    // The cheap checks come first, so validation, which shows messages on the fields, does not run
    // while the page is busy or has no profile. This guard serves both Save and the phone field's
    // submit.
    if (busy_ || !profile_ || !form_->validate()) {
        return;
    }
    QCoro::connect(sendProfile(), this, [] {});
}

// Reads the picked picture if there is one, then sends the form as a single update. After add()
// the coroutine ends with the page still busy; saveAnswered() releases it.
QCoro::Task<> EditProfilePage::sendProfile()
{
    QPointer<EditProfilePage> self(this);
    setBusy(true);
    // Stays empty when no picture was picked, which is different from asking for removal.
    std::optional<QString> avatar;
    if (pickedPhoto_) {
        // The file is read on a worker, with the path copied so that the task does not depend on
        // the page. The optional tells a file that would not open from one that is merely empty.
        QFuture<std::optional<QByteArray>> reading = QtConcurrent::run([path = *pickedPhoto_]() -> std::optional<QByteArray> {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly)) {
                return std::nullopt;
            }
            return file.readAll();
        });
        const std::optional<QByteArray> bytes = co_await reading;
        if (!self) {
            co_return;
        }
        // An unreadable picture stops the save before anything is sent; the typed fields stay, so
        // the user can pick again and retry.
        if (!bytes) {
            qCWarning(lcEditProfile).noquote() << "Error saving profile: the picked picture cannot be read";
            helpers::notifyUser(this, l10n(this).settings().editProfilePictureError(), {.type = FlushBarType::error});
            setBusy(false);
            co_return;
        }
        // Base64 is plain ASCII, so the Latin-1 conversion loses nothing. The text is a third
        // longer than the data: 300,000 bytes become 400,000 characters.
        avatar = QString::fromLatin1(bytes->toBase64());
    }
    // Names are trimmed and the phone goes in its E.164 form. Removal is requested only when no
    // picture is sent: removePhoto_ true with no avatar gives true, while an avatar always gives
    // false, so one update cannot ask for both.
    const auto update = std::make_shared<const SettingsUpdateUserProfile>(UpdateUserProfileParams{
        .name = fullName_->text().trimmed(),
        .preferredName = preferredName_->text().trimmed(),
        .phone = phone_->e164(),
        .avatar = avatar,
        .removeAvatar = removePhoto_ && !avatar,
    });
    // Bound before add(), as in getProfile(), so that the answer to this operation finds its
    // handler waiting.
    saveAnswers_ = dependencies_.settings->bindOwn(this, update->operationId(),
                                            [this](const SettingsBloc::StatePtr& state) { saveAnswered(*state); });
    [[maybe_unused]] auto added = dependencies_.settings->add(update);
}

} // namespace velmora

#pragma once

// The text tables: every text a person sees, in English and in French, one table per feature.
//
// Reading a text: a widget asks the table of the window it sits in for its feature's texts,
// `l10n(this).settings().settingsTitle()` (l10n/l10n_helper.h and the feature's interface,
// features/settings/l10n/settings_texts.h), or `AppLocalizations::of(this)` where a missing table is
// a programming error; `core()` holds the texts of core/ and those several features share
// (core/l10n/core_texts.h). The root view hands its window the table of the current language with
// `AppLocalizations::provide` (and again after every language change, then rebuilds); a widget finds
// it by walking up its parents, so dialogs, sheets and overlays parented to the window find it too.
// A widget that is not (yet) inside that window has no table: `of` throws and `l10n` gives English.
// So build views with their parent, or set their texts once they are shown. Read texts when drawing;
// do not keep the table across a language change.
//
// Adding a text: declare it in its feature's interface (`features/<feature>/l10n/<feature>_texts.h`;
// `core/l10n/core_texts.h` for core/ and texts several features show) as a pure virtual entry
// (lowerCamelCase, feature first, `settingsTitle`; parameters as `int` for counts and `const QString&`
// for texts), then write it in both `<feature>_texts_en.cpp` and `<feature>_texts_fr.cpp`. Entries
// are pure virtual and each language's table is a final class that is instantiated: a table that
// misses an entry, or gives it other parameters, does not build. Only the files that show a
// feature's texts include its interface, so a new text rebuilds that feature alone. A word that
// depends on a count takes `plural(count, one, other)` (l10n/text_table.h), which follows the
// table's CLDR plural rule. Numbers inside texts are plain integers (QString::number). Texts that
// stay English in both languages are written in both tables. A feature's first text brings its
// interface and two tables, an accessor below (and its `table<>`) and its tables in
// app_localizations.cpp.

#include <QString>

#include <memory>

class QWidget;

namespace velmora {

class AuthTexts;
class ChatTexts;
class CoreTexts;
class HomeTexts;
class LibraryTexts;
class NotificationTexts;
class ProjectTexts;
class ScholarshipTexts;
class SettingsTexts;

class AppLocalizations final {
public:
    // The tables of one language, one per feature.
    struct Tables {
        std::unique_ptr<const CoreTexts> core;
        std::unique_ptr<const AuthTexts> auth;
        std::unique_ptr<const ChatTexts> chat;
        std::unique_ptr<const HomeTexts> home;
        std::unique_ptr<const LibraryTexts> library;
        std::unique_ptr<const NotificationTexts> notification;
        std::unique_ptr<const ProjectTexts> project;
        std::unique_ptr<const ScholarshipTexts> scholarship;
        std::unique_ptr<const SettingsTexts> settings;
    };

    AppLocalizations(QString localeName, Tables tables);
    ~AppLocalizations();
    AppLocalizations(const AppLocalizations&) = delete;
    AppLocalizations& operator=(const AppLocalizations&) = delete;

    // The table's language: "en" or "fr".
    const QString& localeName() const { return localeName_; }

    // The table of the root window the widget sits in; throws std::logic_error when there is none.
    static const AppLocalizations& of(const QWidget* widget);

    // Makes the table the one every widget inside `root` reads (the root view calls it).
    static void provide(QWidget* root, std::shared_ptr<const AppLocalizations> table);

    // Each feature's texts; `core()` those of core/ and those several features share.
    const CoreTexts& core() const { return *tables_.core; }
    const AuthTexts& auth() const { return *tables_.auth; }
    const ChatTexts& chat() const { return *tables_.chat; }
    const HomeTexts& home() const { return *tables_.home; }
    const LibraryTexts& library() const { return *tables_.library; }
    const NotificationTexts& notification() const { return *tables_.notification; }
    const ProjectTexts& project() const { return *tables_.project; }
    const ScholarshipTexts& scholarship() const { return *tables_.scholarship; }
    const SettingsTexts& settings() const { return *tables_.settings; }

    // A feature's table by its type: `table<SettingsTexts>()` is `settings()`.
    template <class Texts>
    const Texts& table() const;

private:
    QString localeName_;
    Tables tables_;
};

template <>
inline const CoreTexts& AppLocalizations::table<CoreTexts>() const
{
    return core();
}

template <>
inline const AuthTexts& AppLocalizations::table<AuthTexts>() const
{
    return auth();
}

template <>
inline const ChatTexts& AppLocalizations::table<ChatTexts>() const
{
    return chat();
}

template <>
inline const HomeTexts& AppLocalizations::table<HomeTexts>() const
{
    return home();
}

template <>
inline const LibraryTexts& AppLocalizations::table<LibraryTexts>() const
{
    return library();
}

template <>
inline const NotificationTexts& AppLocalizations::table<NotificationTexts>() const
{
    return notification();
}

template <>
inline const ProjectTexts& AppLocalizations::table<ProjectTexts>() const
{
    return project();
}

template <>
inline const ScholarshipTexts& AppLocalizations::table<ScholarshipTexts>() const
{
    return scholarship();
}

template <>
inline const SettingsTexts& AppLocalizations::table<SettingsTexts>() const
{
    return settings();
}

// The table of a language: "en" (or "en_US", ...) gives English, "fr" French. Any other language
// throws std::invalid_argument: callers resolve the language first (AppLocalizationsDelegate).
std::unique_ptr<AppLocalizations> lookupAppLocalizations(QStringView locale);

} // namespace velmora

#pragma once

// The gallery's sample words in English and French: stand-ins for the texts the screens pass to
// the shared views. They are the gallery's own, not the application's tables.

#include <QString>

namespace velmora::gallery {

struct SampleTexts {
    QString emailLabel;
    QString emailHint;
    QString badEmail;
    QString passwordLabel;
    QString notesLabel;
    QString notes;
    QString programLabel;
    QString program;
    QString searchHint;
    QString signIn;
    QString continueLabel;
    QString subscribe;
    QString saving;
    QString viewAll;
    QString back;
    QString forgotPassword;
    QString orWord;
    QString tagResearch;
    QString tagPaid;
    QString tagPending;
    QString tagChanges;
    QString noContentTitle;
    QString noContentSubtitle;
    QString startChat;
    QString alert;
    QString tip;
    QString loaderMessage;
    // A percentage: %1 is the number.
    QString progressDone;
    QString toastSuccess;
    QString toastError;
    QString toastWarning;
    QString toastInfo;
    QString tryAgainMessage;
    // Files: names of documents, where one came from, and a preview's title and lines.
    QString fileReview;
    QString fileTemplate;
    QString fileSlides;
    QString fileNotes;
    QString fileLongName;
    QString fileOrigin;
    QString previewTitle;
    QString previewHeading;
    QString previewBody;

    static const SampleTexts& of(const QString& language);
};

} // namespace velmora::gallery

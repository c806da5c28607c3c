// The French texts of the research chat.

#include "features/chat/l10n/chat_texts.h"

#include <QLocale>

#include <algorithm>
#include <type_traits>

namespace velmora {

namespace {

using namespace Qt::StringLiterals;

// Supplies the chat's wording in French, one override for each text that the ChatTexts interface
// asks for. Most overrides return a fixed literal; the others insert a name, a number or a
// ready-formatted piece of text, and a few return whole lists for menus. The class has no fields
// of its own and every method is const, so the calls need no order and a result depends only on
// the arguments. Callers reach it through frenchChatTexts at the end, as the type itself is local
// to this file. Accented letters stand directly in the literals, so the source must be compiled as
// UTF-8.
class ChatTextsFr final : public ChatTexts {
public:
    // Hands the language code to the base class, which is all that construction does here; the
    // texts are built on demand when a method is called.
    ChatTextsFr() : ChatTexts(QStringLiteral("fr")) {}

    QString chatListTitle() const override { return QStringLiteral("Chat"); }
    QString chatListName() const override { return QStringLiteral("Vos conversations"); }
    QString chatListEmptyTitle() const override { return QStringLiteral("Aucune conversation pour le moment"); }
    QString chatListEmptySubtitle() const override
    {
        return QStringLiteral("Commencez une nouvelle conversation ou attendez que quelqu'un vous envoie un message.");
    }
    QString chatCardTyping() const override { return QStringLiteral("saisie..."); }
    // The leading space in the literal separates it from the name, so the caller passes the bare
    // name: "Marie" becomes "Marie est en train d'écrire...".
    QString chatCardIsTyping(const QString& name) const override { return name + QStringLiteral(" est en train d'écrire..."); }
    QString chatCardNoMessages() const override { return QStringLiteral("Aucun message pour le moment"); }
    // French puts a space before a colon. It is a non-breaking one here, so that the colon can't
    // wrap to the next line away from the author, while the ordinary space after it lets the
    // preview that follows wrap normally.
    QString chatCardAuthorPrefix(const QString& author) const override { return author + QStringLiteral("\u00a0: "); }
    QString chatCardNoContent() const override { return QStringLiteral("Aucun contenu disponible"); }
    QString chatCardAttachments(int count) const override
    {
        // A single attachment shows no number, as the noun alone says it. Any other count goes in
        // brackets after the unchanged singular noun, so 3 gives "Pièce jointe (3)".
        return count == 1 ? QStringLiteral("Pièce jointe") : QStringLiteral("Pièce jointe (%1)").arg(count);
    }
    QString chatCardGroup() const override { return QStringLiteral("Groupe"); }
    QString chatCardSentByYou() const override { return QStringLiteral("Envoyé par vous"); }
    QString chatTimeNow() const override { return QStringLiteral("maintenant"); }
    // The three short ages attach the unit straight to the number: 3 days gives "3j", 5 hours "5h"
    // and 12 minutes "12min". They don't convert between units, so the caller has to pick the
    // fitting one first; 90 minutes would read "90min".
    QString chatTimeDays(int days) const override { return QStringLiteral("%1j").arg(days); }
    QString chatTimeHours(int hours) const override { return QStringLiteral("%1h").arg(hours); }
    QString chatTimeMinutes(int minutes) const override { return QStringLiteral("%1min").arg(minutes); }
    QString chatUsageTitle() const override { return QStringLiteral("Utilisation & Crédits"); }
    QString chatUsageCurrentBalance() const override { return QStringLiteral("Solde actuel"); }
    // The balance arrives as text, so digit grouping and rounding are settled by the caller and
    // kept as they are.
    QString chatUsageBalance(const QString& points) const override { return points + QStringLiteral(" Points"); }
    QString chatUsageProgressTitle() const override { return QStringLiteral("Progression de l'utilisation totale"); }
    QString chatUsageTotalUsage() const override { return QStringLiteral("Utilisation totale"); }
    QString chatUsageTotalEarned() const override { return QStringLiteral("Total gagné"); }
    QString chatUsageTransactions() const override { return QStringLiteral("Transactions"); }
    QString chatUsageHistoryTitle() const override { return QStringLiteral("Historique des transactions"); }
    QString chatUsageHistoryCount(int count) const override { return QStringLiteral("Dernières %1 transactions").arg(count); }
    QString chatUsagePurchased() const override { return QStringLiteral("Acheté"); }
    QString chatUsageChatUsage() const override { return QStringLiteral("Utilisation du chat"); }
    QString chatUsagePoints() const override { return QStringLiteral("points"); }
    QString chatUsageNoTransactions() const override { return QStringLiteral("Aucune transaction pour le moment"); }
    QString chatUsageNoTransactionsHint() const override { return QStringLiteral("Votre historique de transactions apparaîtra ici"); }
    QString chatUsageNoData() const override { return QStringLiteral("Aucune donnée d'utilisation disponible"); }
    QString chatUsageNoDataHint() const override { return QStringLiteral("Commencez à utiliser le chat pour voir vos statistiques d'utilisation"); }
    QString chatUsageRefresh() const override { return QStringLiteral("Actualiser"); }
    // Time is expected ready-formatted and is appended after the literal's trailing space, so
    // "14:05" gives "Aujourd'hui 14:05". Dropping that space would run the two together.
    QString chatUsageToday(const QString& time) const override { return QStringLiteral("Aujourd'hui ") + time; }
    QString chatUsageDaysAgo(int days) const override { return QStringLiteral("Il y a %1 jours").arg(days); }
    // The percent sign belongs to this text, so the argument must be the bare number: "42" gives
    // "42% des points utilisés", while "42%" would show the sign twice.
    QString chatUsagePercentUsed(const QString& percent) const override { return percent + QStringLiteral("% des points utilisés"); }
    QString chatUsageGetPlan(const QString& plan) const override { return QStringLiteral("Obtenir ") + plan; }
    QString chatUsageGetSubscription() const override { return QStringLiteral("Souscrire à l’abonnement"); }

    QString chatRoomTitle() const override { return QStringLiteral("Conversation"); }
    QString chatRoomOpening() const override { return QStringLiteral("Ouverture de la conversation"); }
    QString chatRoomOpenFailed() const override { return QStringLiteral("Impossible d'ouvrir cette conversation."); }
    QString chatRoomNoMessages() const override { return QStringLiteral("Aucun message pour l'instant. Dites bonjour\u00a0!"); }
    QString chatRoomYou() const override { return QStringLiteral("Vous"); }
    QString chatDateToday() const override { return QStringLiteral("Aujourd'hui"); }
    QString chatDateYesterday() const override { return QStringLiteral("Hier"); }
    QString chatRoomSettings() const override { return QStringLiteral("Paramètres du chat"); }

    QString chatSlideshowLoading() const override { return QStringLiteral("Chargement de l’image…"); }
    QString chatSlideshowFailed() const override { return QStringLiteral("Échec du chargement de l’image"); }
    QString chatSlideshowRetry() const override { return QStringLiteral("Appuyez pour réessayer"); }
    QString chatSlideshowSingle() const override { return QStringLiteral("Image"); }
    QString chatSlideshowPosition(int position, int count) const override
    {
        // The first arg call fills the lowest-numbered marker, the second the next one, so the
        // calls must follow the order of the markers: position 3 of 10 gives "3 sur 10". The
        // position is shown as passed, so it has to count from 1.
        return QStringLiteral("%1 sur %2").arg(position).arg(count);
    }
    QString chatSlideshowClose() const override { return QStringLiteral("Fermer les images"); }
    QString chatSlideshowThumbnail(int position) const override { return QStringLiteral("Afficher l’image %1").arg(position); }
    QString chatSlideshowPicture(const QString& name, int position, int count) const override
    {
        return QStringLiteral("%1, image %2 sur %3").arg(name).arg(position).arg(count);
    }
    QString chatSlideshowSize(const QString& amount, int unit) const override
    {
        // French size units count in octets, hence "o" where English has "B". The order is the
        // contract with the caller: index 0 is bytes and each further step is the next larger
        // unit. The names are plain ASCII, which is what lets QLatin1String wrap them below.
        static const char* const units[] = {"o", "Ko", "Mo", "Go"};
        // Clamping keeps the index inside the four-entry table whatever the caller passes: unit 2
        // gives "Mo", 7 falls back to "Go" and -1 to "o". Only the unit name is limited; the
        // amount is not rescaled to match. A new unit in the table needs the upper bound 3 raised
        // as well, or it would never be picked. The non-breaking space keeps number and unit on
        // one line.
        return amount + u'\u00a0' + QLatin1String(units[std::clamp(unit, 0, 3)]);
    }
    QString chatExportFailed(const QString& reason) const override
    {
        // The reason is appended exactly as received, so it appears in whatever language its
        // source used, after a French introduction.
        return QStringLiteral("Échec de l’exportation PDF\u00a0: ") + reason;
    }
    QString chatShareText(const QString& appName, const QString& title) const override
    {
        return QStringLiteral("Découvrez ce rapport généré par ") + appName + QStringLiteral("\u00a0: ") + title;
    }
    // The two leading newlines leave a blank line between this and the text it is appended to,
    // such as the result of chatShareText, which ends without a line break. Used on its own it
    // would start with empty lines.
    QString chatShareFileLine(const QString& path) const override { return QStringLiteral("\n\nFichier PDF\u00a0: ") + path; }
    QString chatShareAllFailed(const QString& reason) const override
    {
        return QStringLiteral("Tous les modes de partage ont échoué. Dernière erreur\u00a0: ") + reason;
    }

    QString chatSources() const override { return QStringLiteral("Sources"); }
    QString chatPapers() const override { return QStringLiteral("Articles"); }
    QString chatSourceNumber(int number) const override { return QStringLiteral("Source ") + QString::number(number); }
    QString chatSourceOpen() const override { return QStringLiteral("Ouvrir dans le navigateur"); }
    QString chatSourceCopy() const override { return QStringLiteral("Copier"); }
    QString chatSourceCopied() const override { return QStringLiteral("URL copiée dans le presse-papiers"); }
    QString chatSourceCount(int count) const override
    {
        // The number is written once in front, and plural receives the count with both noun forms
        // to choose from. Each form carries its own leading non-breaking space, so none is added
        // here and the number stays on the same line as its noun: 3 gives "3 sources".
        return QString::number(count) + plural(count, QStringLiteral("\u00A0source"), QStringLiteral("\u00A0sources"));
    }
    QString chatPaperCount(int count) const override
    {
        return QString::number(count) + plural(count, QStringLiteral("\u00A0article"), QStringLiteral("\u00A0articles"));
    }
    QString chatImageUnavailable() const override { return QStringLiteral("Image indisponible"); }
    QString chatImagePosition(int number, int count) const override
    {
        // Number is printed without any offset, so callers pass a position counted from 1: 2 and 5
        // give "2 sur 5". A zero-based index would show "0 sur 5" for the first image.
        return QString::number(number) + QStringLiteral(" sur ") + QString::number(count);
    }
    QString chatImageOpen(int number, int count) const override
    {
        return QStringLiteral("Image ") + QString::number(number) + QStringLiteral(" sur ") + QString::number(count);
    }
    QString chatImagePrevious() const override { return QStringLiteral("Image précédente"); }
    QString chatImageNext() const override { return QStringLiteral("Image suivante"); }
    QString chatImageClose() const override { return QStringLiteral("Fermer"); }
    QString chatImageCarousel() const override { return QStringLiteral("Images des sources"); }
    QString chatImageViewer() const override { return QStringLiteral("Visionneuse d'images"); }

    QString chatMessagePapers() const override { return QStringLiteral("Articles"); }
    QString chatMessageInProgress() const override { return QStringLiteral("En cours"); }
    QString chatMessageRetry() const override { return QStringLiteral("Réessayer"); }
    QString chatMessageNotSent() const override { return QStringLiteral("Non envoyé"); }
    QString chatMessageEdited() const override { return QStringLiteral("(Modifié)"); }
    QString chatMessageImageFailed() const override { return QStringLiteral("Échec du chargement de l’image"); }
    QString chatMessageMore() const override { return QStringLiteral("plus"); }
    // The application's name is part of this literal, whereas chatShareText receives it as an
    // argument, so renaming the application means editing this line too.
    QString chatMessageFromApp() const override { return QStringLiteral("De Velmora"); }
    QString chatMessageCopy() const override { return QStringLiteral("Copier"); }
    QString chatMessageCopied() const override { return QStringLiteral("Copié"); }
    QString chatMessageExport() const override { return QStringLiteral("Exporter en PDF"); }
    QString chatMessageShare() const override { return QStringLiteral("Partager"); }
    QString chatMessageRelatedQuestions() const override { return QStringLiteral("Questions connexes"); }
    QString chatMessageAskQuestion(const QString& question) const override
    {
        return QStringLiteral("Demander : ") + question;
    }
    QString chatMessageOwnProfile() const override { return QStringLiteral("Modifier votre profil"); }
    QString chatPinnedTitle() const override { return QStringLiteral("Messages épinglés"); }
    QString chatPinnedLoading() const override { return QStringLiteral("Récupération des messages épinglés"); }
    QString chatPinnedEmptyTitle() const override { return QStringLiteral("Aucun message épinglé"); }
    QString chatPinnedEmptySubtitle() const override { return QStringLiteral("Vous n'avez pas encore épinglé de messages."); }
    QString chatReplyNoMessage() const override { return QStringLiteral("Aucun message disponible"); }
    QString chatTyping() const override { return QStringLiteral("En train d'écrire"); }
    QString chatLogsBoard() const override { return QStringLiteral("Progression de la recherche"); }
    QString chatLogsSourcesFound() const override { return QStringLiteral("Sources trouvées"); }
    QString chatLogsSearching() const override { return QStringLiteral("Recherche en cours…"); }
    QString chatCountdownTitle() const override { return QStringLiteral("Votre demande commencera dans\u00A0:"); }
    QString chatCountdownNote() const override
    {
        // The compiler joins the two adjacent literals into one string before QStringLiteral
        // builds it. The space before the first closing quote is the only one between "vous" and
        // "informerons", so keep it when rewrapping the text.
        return QStringLiteral("Vous pouvez prendre un café ☕️ pendant que nous traitons votre demande. Nous vous "
                              "informerons dès que vos résultats seront prêts.");
    }
    QString chatComposerAttachFile() const override { return QStringLiteral("Joindre un fichier"); }
    QString chatComposerSelectAgent() const override { return QStringLiteral("Sélectionner un agent"); }
    QString chatComposerAddEmoji() const override { return QStringLiteral("Ajouter un emoji"); }
    QString chatComposerSend() const override { return QStringLiteral("Envoyer"); }
    QString chatComposerField() const override { return QStringLiteral("Message"); }
    QString chatComposerTypeMessage() const override { return u"Saisissez un message…"_s; }
    QString chatComposerEnterToSend() const override { return QStringLiteral("Entrée pour envoyer"); }
    QString chatAgentHint(const QString& slug) const override
    {
        // Lowercasing first makes the comparisons below ignore case, so "Search" and "SEARCH" both
        // find the search hint. Nothing is trimmed, so a slug with a stray space around it matches
        // none of them.
        const QString agent = slug.toLower();
        if (agent == u"search"_s) {
            return QStringLiteral("Recherchez des faits ou des infos récentes...");
        }
        if (agent == u"research"_s) {
            return QStringLiteral("Décrivez votre tâche ou objectif de recherche...");
        }
        if (agent == u"nerith"_s) {
            return QStringLiteral("Dites-moi quels types d'articles trouver...");
        }
        // Reached for an empty slug and for each one not listed above, so a new agent gets this
        // general hint until it has a branch of its own. The slugs compared above must be written
        // in lower case, or they could never match.
        return QStringLiteral("Demandez n'importe quoi à Ovik...");
    }
    QString chatComposerDisclaimer() const override { return u"Ovik peut se tromper • Vérifiez les informations importantes"_s; }
    QString chatComposerReconnecting() const override { return QStringLiteral("Réconnexion"); }
    // Naming the French locale keeps the decimal comma even when the system runs in another
    // language: 12.34 gives "12,3 Ko". One decimal is always shown, so 12 gives "12,0 Ko". The
    // value must already be in kilobytes, and large ones stay in that unit, unlike
    // chatSlideshowSize, where the caller names the unit.
    QString chatFileSize(double kilobytes) const override { return QLocale(QLocale::French).toString(kilobytes, 'f', 1) + u"\u00a0Ko"_s; }
    QString chatFileRemove(const QString& name) const override { return u"Retirer "_s + name; }
    // The name sits in the middle of the sentence, so both literals carry the space that faces it:
    // "notes.pdf" gives "Envoi de notes.pdf en cours".
    QString chatFileUploading(const QString& name) const override { return u"Envoi de "_s + name + u" en cours"_s; }
    QString chatFilesAttached(int count) const override
    {
        // Noun and participle both change in the plural, so the two whole phrases are written out
        // instead of adding an ending: 1 gives "1 fichier joint" and 3 gives "3 fichiers joints".
        // chatFileDocumentsSelected works the same way.
        return count == 1 ? QStringLiteral("1 fichier joint") : QString::number(count) + u" fichiers joints"_s;
    }
    QString chatFilePhotos() const override { return QStringLiteral("Photos"); }
    QString chatFileViewGallery() const override { return QStringLiteral("Voir la galerie"); }
    QString chatFileUploadFile() const override { return QStringLiteral("Téléverser un fichier"); }
    QString chatFileImagesFilter() const override { return QStringLiteral("Images"); }
    QString chatFileDocumentsFilter() const override { return QStringLiteral("Documents"); }
    QString chatFileDocumentsSelected(int count) const override
    {
        return count == 1 ? QStringLiteral("1 document sélectionné") : QString::number(count) + u" documents sélectionnés"_s;
    }
    // The limit is written into the sentence rather than passed in, so a change to the accepted
    // file size must be repeated here by hand.
    QString chatFileTooLarge() const override { return QStringLiteral("La taille du fichier doit être inférieure à 500KB"); }
    // There is just one arg call, so the inserted name is not searched for markers again: a file
    // called "a%1.pdf" appears under its real name.
    QString chatFileUploaded(const QString& name) const override { return QStringLiteral("%1 téléversé").arg(name); }
    QString chatFilePickFailed() const override
    {
        return QStringLiteral("Erreur lors du traitement des fichiers. Veuillez réessayer.");
    }
    QString chatAgentsHeading() const override { return QStringLiteral("Agents"); }
    QString chatEmojiPanel() const override { return QStringLiteral("Émojis"); }
    QString chatEmojiSearchHint() const override { return QStringLiteral("Rechercher tous les émojis"); }
    // As in English: the panel's own words.
    QString chatEmojiNoRecents() const override { return QStringLiteral("No Recents"); }
    QString chatEmojiNoResults() const override { return QStringLiteral("Aucun émoji trouvé"); }
    QString chatEmojiBackspace() const override { return QStringLiteral("Effacer le dernier caractère"); }
    QString chatEmojiSkinTones(const QString& name) const override { return u"Teintes de peau de "_s + name; }
    QStringList chatEmojiCategories() const override
    {
        // The names come without keys, so a caller can match them to the emoji groups by position
        // alone. Reordering, adding or removing an entry here therefore has to go together with
        // the code that reads the list, and with the tables of other languages.
        return {u"Utilisés récemment"_s, u"Smileys et personnes"_s, u"Animaux et nature"_s, u"Nourriture et boissons"_s,
                u"Activités"_s, u"Voyages et lieux"_s, u"Objets"_s, u"Symboles"_s, u"Drapeaux"_s};
    }

    QString chatFeatureAgents() const override { return QStringLiteral("Agents"); }
    QString chatFeatureReportCustomization() const override { return QStringLiteral("Personnalisation du rapport"); }
    QString chatUpgradeTitle() const override { return QStringLiteral("Oups\u00a0! Fonctionnalité Premium"); }
    QString chatUpgradeText(const QString& features, const QString& tier) const override
    {
        // Passing both values to one arg call replaces the markers in a single pass. With two
        // chained calls, a "%2" inside the features text would be taken for the second marker.
        // "Agents" and "Max" give a sentence that starts "Vous essayez d'utiliser Agents" and asks
        // for "un forfait Max".
        return QStringLiteral("Vous essayez d'utiliser %1, ce qui nécessite au minimum un forfait %2 pour être débloqué.")
            .arg(features, tier);
    }
    QString chatUpgradeButton() const override { return QStringLiteral("Mettre à niveau"); }
    QString chatProjectTitle() const override { return QStringLiteral("Oups\u00a0! Vous n'avez pas encore créé de projet"); }
    QString chatProjectText() const override
    {
        return QStringLiteral("Pour utiliser l'agent Nerith, vous devez d'abord créer un projet.");
    }
    QString chatProjectButton() const override { return QStringLiteral("Créer un projet"); }

    QString chatPapersCount(int count) const override
    {
        // French uses the singular for zero as well as one, hence the test for <= 1: 0 gives "0
        // article", 1 "1 article" and 2 "2 articles".
        return count <= 1 ? QStringLiteral("%1 article").arg(count) : QStringLiteral("%1 articles").arg(count);
    }
    // The bracketed "(s)" serves singular and plural alike, so no branch on the count is needed.
    // The next method returns the same wording as a separate entry, so a change to one does not
    // reach the other.
    QString chatPapersSelectedTitle(int count) const override { return QStringLiteral("%1 sélectionné(s)").arg(count); }
    QString chatPapersSelectedCount(int count) const override { return QStringLiteral("%1 sélectionné(s)").arg(count); }
    QString chatPapersClearSelection() const override { return QStringLiteral("Effacer la sélection"); }
    QString chatPapersActions() const override { return QStringLiteral("Actions"); }
    QString chatPapersChooseAction() const override { return QStringLiteral("Choisir une action"); }
    std::vector<ChatPaperActionText> chatPaperActions() const override
    {
        // The four strings of an entry are told apart by position: short label, description,
        // expected duration, then the full request as a sentence. Entries hold no identifier, so
        // the order of the actions matters to a caller that picks one by index. Keep it the same
        // as in the other languages.
        return {{QStringLiteral("Résumer"), QStringLiteral("Obtenir les idées clés des articles sélectionnés"),
                 QStringLiteral("< 1 min"), QStringLiteral("Résumer les articles sélectionnés")},
                {QStringLiteral("Comparer"), QStringLiteral("Analyse comparative côte à côte"), QStringLiteral("1-3 min"),
                 QStringLiteral("Comparer les articles sélectionnés")},
                {QStringLiteral("Analyser"), QStringLiteral("Analyse critique approfondie et évaluation"),
                 QStringLiteral("1-4 min"), QStringLiteral("Analyser les articles sélectionnés")},
                {QStringLiteral("Ajouter au projet"), QStringLiteral("Enregistrer dans votre collection de recherche"),
                 QStringLiteral("< 15 s"), QStringLiteral("Ajouter les articles sélectionnés à mon projet")}};
    }
    QString chatPapersMaxPlan() const override { return QStringLiteral("Max"); }
    QString chatPapersUnlockTitle() const override { return QStringLiteral("Débloquez toutes les fonctionnalités premium"); }
    QString chatPapersUnlockText() const override { return QStringLiteral("Obtenez un résumé et une analyse avancés"); }
    QString chatPapersUpgrade() const override { return QStringLiteral("Mettre à niveau"); }

    QString chatSettingTitle() const override { return QStringLiteral("Paramètres du chat"); }
    QString chatSettingAdvancedFeatures() const override { return QStringLiteral("Fonctionnalités avancées"); }
    QString chatSettingWebSearch() const override { return QStringLiteral("Recherche sur le Web"); }
    QString chatSettingWebSearchDescription() const override
    {
        return QStringLiteral("Accédez à des informations en temps réel sur le Web");
    }
    QString chatSettingLanguage() const override { return QStringLiteral("Langue"); }
    QString chatSettingLanguageDescription() const override { return QStringLiteral("Sélectionnez la langue de sortie"); }
    QString chatSettingReportCustomization() const override { return QStringLiteral("Personnalisation du rapport"); }
    QString chatSettingReportTone() const override { return QStringLiteral("Ton du rapport"); }
    QString chatSettingReportToneDescription() const override { return QStringLiteral("Sélectionnez le style d'écriture"); }
    QString chatSettingCitationStyle() const override { return QStringLiteral("Style de citation"); }
    QString chatSettingCitationStyleDescription() const override
    {
        return QStringLiteral("Choisissez le format des références");
    }
    std::vector<ChatOptionText> chatOutputLanguages() const override
    {
        // The first string of an entry stays an English word in this French table, and only the
        // second is the label to translate. The empty braces leave the third field at its default,
        // since a language needs no description, unlike the tones below.
        return {{QStringLiteral("english"), QStringLiteral("Anglais"), {}},
                {QStringLiteral("french"), QStringLiteral("Français"), {}}};
    }
    std::vector<ChatOptionText> chatReportTones() const override
    {
        // Each entry holds the key, the label and a one-line description. The lowercase English
        // key is the part that does not depend on the interface language, so translate the other
        // two and leave it alone. The vector is built anew on every call, so a caller that needs
        // it often does better to keep the result.
        return {
            {u"objective"_s, u"Objectif"_s, u"Présentation impartiale et sans biais des faits et résultats"_s},
            {u"formal"_s, u"Formel"_s, u"Respecte les normes académiques avec un langage et une structure soignés"_s},
            {u"analytical"_s, u"Analytique"_s, u"Évaluation critique et examen détaillé des données et des théories"_s},
            {u"persuasive"_s, u"Persuasif"_s, u"Convaincre le lectorat d'un point de vue ou d'un argument particulier"_s},
            {u"informative"_s, u"Informatif"_s, u"Fournit des informations claires et complètes sur un sujet"_s},
            {u"explanatory"_s, u"Explicatif"_s, u"Clarifie des concepts et des processus complexes"_s},
            {u"descriptive"_s, u"Descriptif"_s, u"Description détaillée de phénomènes, d'expériences ou d'études de cas"_s},
            {u"critical"_s, u"Critique"_s, u"Juge la validité et la pertinence de la recherche et de ses conclusions"_s},
            {u"comparative"_s, u"Comparatif"_s,
             u"Met en parallèle des théories, des données ou des méthodes pour en souligner les différences"_s},
            {u"speculative"_s, u"Spéculatif"_s, u"Explore des hypothèses et des implications potentielles ou des pistes futures"_s},
            {u"reflective"_s, u"Réflexif"_s, u"Considère le processus de recherche et des réflexions ou expériences personnelles"_s},
            {u"narrative"_s, u"Narratif"_s, u"Raconte une histoire pour illustrer des résultats ou des méthodologies"_s},
            {u"humorous"_s, u"Humoristique"_s, u"Style léger et engageant pour rendre le contenu plus accessible"_s},
            {u"optimistic"_s, u"Optimiste"_s, u"Met en avant les résultats positifs et les bénéfices potentiels"_s},
            {u"pessimistic"_s, u"Pessimiste"_s, u"Souligne les limites, défis ou résultats négatifs"_s},
            {u"simple"_s, u"Simple"_s, u"Destiné à de jeunes lecteurs, avec un vocabulaire simple et des explications claires"_s},
            {u"casual"_s, u"Décontracté"_s, u"Style conversationnel et détendu pour une lecture quotidienne facile"_s},
        };
    }
    std::vector<ChatOptionText> chatCitationStyles() const override
    {
        // Key and label are equal here because style names are not translated; only the
        // description is French. They remain two separate fields, so a label can be reworded
        // without touching its key. The keys are capitalised, unlike those of the tones and
        // languages, which matters wherever they are compared exactly.
        return {
            {u"APA"_s, u"APA"_s, u"Style de l'American Psychological Association"_s},
            {u"MLA"_s, u"MLA"_s, u"Style de la Modern Language Association"_s},
            {u"Chicago"_s, u"Chicago"_s, u"Chicago Manual of Style (notes et bibliographie)"_s},
            {u"Harvard"_s, u"Harvard"_s, u"Style auteur-date"_s},
            {u"Vancouver"_s, u"Vancouver"_s, u"Style numérique largement utilisé en médecine"_s},
        };
    }
};

// A pure virtual method added to ChatTexts without an override here leaves the class abstract, and
// the build stops with this message instead of an error from inside make_unique. A base method
// that has a default body does not trigger it, so a forgotten translation of that kind would go
// unnoticed.
static_assert(!std::is_abstract_v<ChatTextsFr>, "the French table misses an entry of ChatTexts");

} // namespace

// The one way to obtain the French table from outside, since the class sits in an unnamed
// namespace. Each call creates a new object owned by the caller, who sees only the const
// interface. It is destroyed through a ChatTexts pointer, so that base must keep a virtual
// destructor.
std::unique_ptr<const ChatTexts> frenchChatTexts()
{
    return std::make_unique<ChatTextsFr>();
}

} // namespace velmora

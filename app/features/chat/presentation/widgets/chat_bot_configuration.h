#pragma once

#include "core/common/entity/chat_config.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

namespace velmora {

class AppLocalizations;
class ChatChoiceTile;
class ChatSwitch;
class VClampedText;
class VLabel;
class VTapArea;

// The report settings of an assistant conversation ("Chat Setting"): web search, the output language,
// the report tone and the citation style. It works on a copy of the configuration it is given and
// hands every change on at once as a whole configuration (report type and source always the research
// report from the web, the model passed through); it never saves, and whether a choice stands is
// its receiver's business.
class ChatBotConfiguration final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPreferredWidth = 480;

    ChatBotConfiguration(const ChatConfig& config, std::function<void(const ChatConfig&)> onConfigChanged,
                         QWidget* parent = nullptr);

    bool webSearchEnabled() const { return webSearchEnabled_; }
    const QString& language() const { return language_; }
    const QString& reportTone() const { return reportTone_; }
    const QString& citationStyle() const { return citationStyle_; }

    ChatSwitch* webSearchSwitch() const { return webSearch_; }
    const std::vector<ChatChoiceTile*>& languageTiles() const { return languageTiles_; }
    VTapArea* toneField() const { return toneField_; }
    VTapArea* citationField() const { return citationField_; }

    QSize sizeHint() const override;

private:
    struct Field {
        VTapArea* area;
        VClampedText* label;
        VClampedText* description;
    };

    void initializeFromConfig(const ChatConfig& config);
    // In French with web search off, an English report becomes a French one.
    void setSmartDefaults(const AppLocalizations& texts);
    void emitConfig();
    void retranslate(const AppLocalizations& texts);
    void showValues();
    void showSelectorModal(bool tone);

    QWidget* buildFeatureToggle();
    QWidget* buildLanguageSelector();
    Field buildSelector(VLabel*& title, VLabel*& subtitle, bool tone);

    std::function<void(const ChatConfig&)> onConfigChanged_;
    std::optional<ChatLlm> llm_;
    bool webSearchEnabled_ = true;
    QString language_ = QStringLiteral("english");
    QString reportTone_ = QStringLiteral("objective");
    QString citationStyle_ = QStringLiteral("APA");

    VLabel* heading_ = nullptr;
    VLabel* section_ = nullptr;
    VLabel* webSearchTitle_ = nullptr;
    VLabel* webSearchText_ = nullptr;
    ChatSwitch* webSearch_ = nullptr;
    VLabel* languageTitle_ = nullptr;
    VLabel* languageText_ = nullptr;
    std::vector<ChatChoiceTile*> languageTiles_;
    std::vector<VLabel*> languageLabels_;
    VLabel* customization_ = nullptr;
    VLabel* toneTitle_ = nullptr;
    VLabel* toneText_ = nullptr;
    VLabel* citationTitle_ = nullptr;
    VLabel* citationText_ = nullptr;
    Field tone_{};
    Field citation_{};
    VTapArea* toneField_ = nullptr;
    VTapArea* citationField_ = nullptr;
};

} // namespace velmora

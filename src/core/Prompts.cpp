#include "core/Prompts.h"

#include <QDebug>

#include "core/AppInfo.h"
#include "core/PathText.h"
#include "core/ProgramEnding.h"

namespace {

// Answers without showing anything and logs each prompt as a warning: the box's default answer, no
// input text, and no chosen files or folder.
class LoggingPrompts final : public PromptService {
 public:
  PromptAnswer message(const MessagePrompt& prompt) override {
    qWarning().noquote() << "[prompt]" << prompt.title << ":" << prompt.text;
    return defaultAnswerOf(prompt);
  }
  std::optional<QString> input(const InputPrompt& prompt) override {
    qWarning().noquote() << "[input]" << prompt.title << ":" << prompt.text;
    return std::nullopt;
  }
  QStringList files(const FilePrompt& prompt) override {
    qWarning().noquote() << "[file dialog]" << prompt.title;
    return {};
  }
  QString folder(const FolderPrompt& prompt) override {
    qWarning().noquote() << "[folder dialog]" << prompt.title;
    return {};
  }
};

LoggingPrompts loggingPrompts;
// Not owned; nullptr means the logging default.
PromptService* installed = nullptr;

// Once the program is ended from outside nobody answers: what would have been asked goes to
// the log, and each prompt is answered as a box closed without a choice.
class EndingPrompts final : public PromptService {
 public:
  PromptAnswer message(const MessagePrompt& prompt) override {
    qWarning().noquote() << "[not shown while ending]" << prompt.title << ":" << prompt.text;
    return dismissedAnswerOf(prompt.buttons);
  }
  std::optional<QString> input(const InputPrompt& prompt) override {
    qWarning().noquote() << "[not shown while ending]" << prompt.title << ":" << prompt.text;
    return std::nullopt;
  }
  QStringList files(const FilePrompt&) override { return {}; }
  QString folder(const FolderPrompt&) override { return {}; }
};

EndingPrompts endingPrompts;

}  // namespace

PromptService& prompts() {
  // The ending check comes first, so an installed service is passed over once the program is being
  // ended.
  if (programEndRequested) return endingPrompts;
  return installed ? *installed : loggingPrompts;
}

// std::exchange stores the new service and hands back the old one, so a caller can put it back
// afterwards.
PromptService* installPromptService(PromptService* service) { return std::exchange(installed, service); }

QString promptTitle(TitleSuffix suffix) {
  switch (suffix) {
    case TitleSuffix::None: return AppInfo::kTitle;
    case TitleSuffix::Error: return AppInfo::kTitle + QStringLiteral(" - ERROR");
    case TitleSuffix::Warning: return AppInfo::kTitle + QStringLiteral(" - Warning");
    case TitleSuffix::Info: return AppInfo::kTitle + QStringLiteral(" - Info");
    case TitleSuffix::FileInfo: return AppInfo::kTitle + QStringLiteral(" - File Info");
    case TitleSuffix::ClipboardInfo: return AppInfo::kTitle + QStringLiteral(" - Clipboard Info");
    case TitleSuffix::SaveFile: return AppInfo::kTitle + QStringLiteral(" - Save File");
    case TitleSuffix::Print: return AppInfo::kTitle + QStringLiteral(" - Print");
  }
  // Reached only for a value outside the enum.
  return AppInfo::kTitle;
}

PromptAnswer defaultAnswerOf(const MessagePrompt& prompt) {
  // An explicit default wins. Otherwise the first button is the default: YesNoCancel gives Yes and
  // AbortRetryIgnore gives Abort.
  if (prompt.defaultAnswer != PromptAnswer::None) return prompt.defaultAnswer;
  switch (prompt.buttons) {
    case PromptButtons::Ok:
    case PromptButtons::OkCancel: return PromptAnswer::Ok;
    case PromptButtons::YesNo:
    case PromptButtons::YesNoCancel: return PromptAnswer::Yes;
    case PromptButtons::RetryCancel: return PromptAnswer::Retry;
    case PromptButtons::AbortRetryIgnore: return PromptAnswer::Abort;
  }
  return PromptAnswer::Ok;
}

PromptAnswer dismissedAnswerOf(PromptButtons buttons) {
  switch (buttons) {
    case PromptButtons::Ok: return PromptAnswer::Ok;
    case PromptButtons::YesNo: return PromptAnswer::No;
    case PromptButtons::AbortRetryIgnore: return PromptAnswer::Abort;
    // OkCancel, YesNoCancel and RetryCancel all close as Cancel.
    default: return PromptAnswer::Cancel;
  }
}

PromptAnswer msgBox(const QString& text, PromptButtons buttons, PromptIcon icon, TitleSuffix suffix,
                    PromptAnswer defaultAnswer) {
  MessagePrompt box;
  box.title = promptTitle(suffix);
  box.text = text;
  box.buttons = buttons;
  box.icon = icon;
  box.defaultAnswer = defaultAnswer;
  // prompts() is asked at each call, so the service in force at that moment answers.
  return prompts().message(box);
}

QString filePathLine(const QString& path, int maxLength) {
  // The result is two line breaks, "[File: ", the path as fctShortenText shortens it to maxLength,
  // and "]".
  return QStringLiteral("\n\n[File: ") + fctShortenText(path, maxLength) + QLatin1Char(']');
}

QString folderPathLine(const QString& path, int maxLength) {
  return QStringLiteral("\n\n[Folder: ") + fctShortenText(path, maxLength) + QLatin1Char(']');
}
